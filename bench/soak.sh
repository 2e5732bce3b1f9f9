#!/usr/bin/env bash
# Soak of vora-server: authenticated pollers on keep-alive connections for a bounded time, while a
# new client connects every 200 ms. Prints errors and timeouts, poll latency percentiles, the
# fewest polls any poller got (none may starve), new-client latency, and the server's resident
# memory at start, during and at the end. Loopback only; stops by itself. Not part of the tests.
#   bench/soak.sh [seconds (300)] [pollers (50)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
duracao=${1:-300}
pollers=${2:-50}

build=${VORA_BUILD_DIR:-$root/build}
servidor=$build/backend/vora-server
[[ -x "$servidor" ]] || "$root/scripts/build" vora-server >/dev/null

tmp=$(mktemp -d /tmp/vora-soak.XXXXXX)
pid=""
limpar() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpar EXIT

porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
export VORA_ADMIN_PASSWORD="soak-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
export VORA_DEMO_PASSWORD="$VORA_ADMIN_PASSWORD"
"$servidor" --data-dir "$tmp/dados" --port "$porta" --demo >"$tmp/servidor.log" 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  curl -s -o /dev/null "http://127.0.0.1:$porta/datasnap/rest/TLogMetodos/handShake/" && break
  sleep 0.1
done

echo "== soak: $pollers pollers for ${duracao}s against port $porta (pid $pid)"
python3 - "$porta" "$duracao" "$pollers" "$pid" "$VORA_DEMO_PASSWORD" <<'PY'
import base64, http.client, random, socket, sys, threading, time

porta, duracao, n, pid, senha = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
auth = {"Authorization": "Basic " + base64.b64encode(f"operador:{senha}".encode()).decode()}
LIMITE = 10.0  # seconds: an answer slower than this counts as a timeout

def rss():
    with open(f"/proc/{pid}/status") as f:
        for l in f:
            if l.startswith("VmRSS"):
                return int(l.split()[1]) // 1024
    return -1

def pct(xs, p):
    xs = sorted(xs)
    return xs[min(len(xs) - 1, int(p / 100 * len(xs)))] * 1000 if xs else float("nan")

fim = time.monotonic() + duracao
lat, erros, timeouts, contagem = [], [0], [0], [0] * n
trava = threading.Lock()

def poller(i):
    rnd = random.Random(i)
    c = None
    caminhos = ["/datasnap/rest/TMensagemMetodos/getNotificacao/10004/",
                "/datasnap/rest/TMensagemMetodos/getResumoMensagensPorUsuario/10004/",
                "/datasnap/rest/TMensagemMetodos/getMensagensPaginadas/10004/1//"]
    while time.monotonic() < fim:
        t0 = time.monotonic()
        try:
            if c is None:
                c = http.client.HTTPConnection("127.0.0.1", porta, timeout=LIMITE)
            c.request("GET", rnd.choice(caminhos), headers=auth)
            r = c.getresponse()
            r.read()
            dt = time.monotonic() - t0
            with trava:
                lat.append(dt)
                contagem[i] += 1
                if r.status != 200:
                    erros[0] += 1
        except socket.timeout:
            with trava:
                timeouts[0] += 1
            c = None
        except (http.client.HTTPException, OSError):
            # A keep-alive connection the server closed while idle is reopened, as libcurl does.
            c = None
            if time.monotonic() - t0 > 0.5:
                with trava:
                    erros[0] += 1
        time.sleep(rnd.uniform(0.0, 0.2))

novos = []
def sonda():
    while time.monotonic() < fim:
        t0 = time.monotonic()
        try:
            c = http.client.HTTPConnection("127.0.0.1", porta, timeout=LIMITE)
            c.request("GET", "/datasnap/rest/TCadastroMetodos/getSistemas/", headers=auth)
            r = c.getresponse()
            r.read()
            c.close()
            with trava:
                novos.append(time.monotonic() - t0)
                if r.status != 200:
                    erros[0] += 1
        except socket.timeout:
            with trava:
                timeouts[0] += 1
        except OSError:
            with trava:
                erros[0] += 1
        time.sleep(0.2)

inicio = rss()
ts = [threading.Thread(target=poller, args=(i,)) for i in range(n)] + [threading.Thread(target=sonda)]
for t in ts:
    t.start()
amostras = []
while time.monotonic() < fim:
    time.sleep(min(10, max(0.1, fim - time.monotonic())))
    amostras.append(rss())
for t in ts:
    t.join()
final = rss()
print(f"requests        {len(lat)} polls + {len(novos)} new clients")
print(f"errors          {erros[0]}   timeouts (>{LIMITE:.0f}s) {timeouts[0]}")
print(f"poll latency    p50 {pct(lat, 50):.2f} ms   p99 {pct(lat, 99):.2f} ms   max {pct(lat, 100):.2f} ms")
print(f"polls/poller    min {min(contagem)}   max {max(contagem)}")
print(f"new client      p50 {pct(novos, 50):.2f} ms   p99 {pct(novos, 99):.2f} ms   max {pct(novos, 100):.2f} ms")
print(f"RSS (MiB)       start {inicio}   end {final}   samples {amostras}")
PY
