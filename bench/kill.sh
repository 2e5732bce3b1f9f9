#!/usr/bin/env bash
# Durability under kill -9: writers add groups and messages through the API while the server is
# killed at a random moment, several rounds. After each kill every acknowledged write must be in
# the database and PRAGMA integrity_check must answer "ok"; then the server starts again on the
# same data. Loopback only; stops by itself. Not part of the tests.
#   bench/kill.sh [rounds (5)] [writers (4)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rodadas=${1:-5}
escritores=${2:-4}

build=${VORA_BUILD_DIR:-$root/build}
servidor=$build/backend/vora-server
[[ -x "$servidor" ]] || "$root/scripts/build" vora-server >/dev/null

tmp=$(mktemp -d /tmp/vora-kill.XXXXXX)
pid=""
limpar() {
  # Only the servers of this run: the data folder is this run's own temporary one.
  for p in $(pgrep -f -- "--data-dir $tmp/dados" || true); do kill -9 "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpar EXIT

porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
export VORA_ADMIN_PASSWORD="kill-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
export VORA_DEMO_PASSWORD="$VORA_ADMIN_PASSWORD"

iniciar() {
  "$servidor" --data-dir "$tmp/dados" --port "$porta" "$@" >>"$tmp/servidor.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    curl -s -o /dev/null "http://127.0.0.1:$porta/datasnap/rest/TLogMetodos/handShake/" && return 0
    sleep 0.05
  done
  echo "kill: the server did not start"; cat "$tmp/servidor.log"; exit 1
}

iniciar --demo
python3 - "$porta" "$rodadas" "$escritores" "$tmp" "$VORA_ADMIN_PASSWORD" "$servidor" <<'PY'
import base64, http.client, json, os, random, signal, sqlite3, subprocess, sys, threading, time, urllib.request

porta, rodadas, n, tmp, senha, servidor = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5], sys.argv[6]
auth = {"Authorization": "Basic " + base64.b64encode(f"admin:{senha}".encode()).decode(),
        "Content-Type": "text/plain;charset=UTF-8"}
banco = os.path.join(tmp, "dados", "vora.sqlite")

def pid_servidor():
    saida = subprocess.run(["pgrep", "-f", f"{servidor} --data-dir {tmp}/dados"], capture_output=True, text=True).stdout.split()
    return int(saida[0])

def iniciar():
    log = open(os.path.join(tmp, "servidor.log"), "a")
    subprocess.Popen([servidor, "--data-dir", os.path.join(tmp, "dados"), "--port", str(porta)], stdout=log, stderr=log)
    for _ in range(400):
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{porta}/datasnap/rest/TLogMetodos/handShake/", timeout=1).read()
            return
        except OSError:
            time.sleep(0.05)
    raise SystemExit("kill: the server did not start again")

total_grupos = total_msgs = 0
def rodar(rodada):
    global total_grupos, total_msgs
    grupos, msgs = [], []
    trava = threading.Lock()
    parar = threading.Event()
    def escritor(k):
        i = 0
        c = None
        while not parar.is_set():
            i += 1
            try:
                if c is None:
                    c = http.client.HTTPConnection("127.0.0.1", porta, timeout=5)
                if i % 2:
                    nome = f"kill-{rodada}-{k}-{i}"
                    c.request("POST", "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/",
                              json.dumps({"id": 0, "descricao": nome, "permissoes": []}), auth)
                    r = c.getresponse(); corpo = r.read()
                    if r.status == 200 and json.loads(corpo)["result"][0].get("resultado", -1) > 0:
                        with trava: grupos.append(nome)
                else:
                    titulo = f"kill-{rodada}-{k}-{i}"
                    c.request("POST", "/datasnap/rest/TMensagemMetodos/%22inserirMensagem%22/",
                              json.dumps({"tipo": 10004, "titulo": titulo, "sistemaDestino": {"id": 10003}}), auth)
                    r = c.getresponse(); corpo = r.read()
                    if r.status == 200 and json.loads(corpo) == {"result": [True]}:
                        with trava: msgs.append(titulo)
            except (OSError, http.client.HTTPException, ValueError):
                c = None
                time.sleep(0.01)
    ts = [threading.Thread(target=escritor, args=(k,)) for k in range(n)]
    for t in ts: t.start()
    time.sleep(random.uniform(1.0, 3.0))
    os.kill(pid_servidor(), signal.SIGKILL)
    time.sleep(0.2)
    parar.set()
    for t in ts: t.join()
    db = sqlite3.connect(banco)
    integridade = db.execute("PRAGMA integrity_check").fetchone()[0]
    existentes = {r[0] for r in db.execute("SELECT description FROM groups WHERE description LIKE ?", (f"kill-{rodada}-%",))}
    titulos = {r[0] for r in db.execute("SELECT title FROM messages WHERE title LIKE ?", (f"kill-{rodada}-%",))}
    db.close()
    perdidos = [g for g in grupos if g not in existentes] + [m for m in msgs if m not in titulos]
    total_grupos += len(grupos); total_msgs += len(msgs)
    print(f"round {rodada}: acknowledged {len(grupos)} groups + {len(msgs)} messages, "
          f"lost {len(perdidos)}, integrity_check {integridade}")
    if perdidos or integridade != "ok":
        raise SystemExit(f"kill: lost {perdidos[:5]} / integrity {integridade}")
    iniciar()

try:
    for rodada in range(1, rodadas + 1):
        rodar(rodada)
finally:
    try:
        os.kill(pid_servidor(), signal.SIGTERM)
    except (IndexError, OSError):
        pass
print(f"kill: {rodadas} rounds, {total_grupos + total_msgs} acknowledged writes, none lost, database intact")
PY
