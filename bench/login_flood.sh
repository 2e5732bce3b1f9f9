#!/usr/bin/env bash
# Wrong passwords against a verified caller: 16 loopback addresses (127.0.10.1 ... 16) each send 20
# guesses at once, each for another login (320 failures, every one a full Argon2id check at the
# production cost, none locking a login), while the administrator, verified before, keeps calling
# getUsuarios. Prints the
# administrator's latency (median, p90, max) during the flood and how long the flood took. Not part
# of the tests.
#   bench/login_flood.sh [server binary (build/backend/vora-server)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
servidor=${1:-${VORA_BUILD_DIR:-$root/build}/backend/vora-server}
[[ -x "$servidor" ]] || { echo "login_flood: $servidor not built"; exit 1; }

tmp=$(mktemp -d /tmp/vora-flood.XXXXXX)
pid=""
limpar() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpar EXIT

porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
export VORA_ADMIN_PASSWORD="flood-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
"$servidor" --data-dir "$tmp/dados" --port "$porta" >"$tmp/servidor.log" 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  curl -s -o /dev/null "http://127.0.0.1:$porta/datasnap/rest/TLogMetodos/handShake/" && break
  sleep 0.1
done

python3 - "$porta" <<'PY'
import base64, http.client, os, statistics, sys, threading, time
porta = int(sys.argv[1])
senha = os.environ["VORA_ADMIN_PASSWORD"]
def basic(u, s):
    return "Basic " + base64.b64encode(f"{u}:{s}".encode()).decode()
caminho = "/datasnap/rest/TCadastroMetodos/getUsuarios/"

def pedir(con, auth):
    con.request("GET", caminho, headers={"Authorization": auth})
    r = con.getresponse()
    r.read()
    return r.status

admin = http.client.HTTPConnection("127.0.0.1", porta, timeout=600)
assert pedir(admin, basic("admin", senha)) == 200  # verified before the flood

fim = threading.Event()
def estranho(i):
    con = http.client.HTTPConnection("127.0.0.1", porta, timeout=600, source_address=(f"127.0.10.{i}", 0))
    for k in range(20):
        pedir(con, basic(f"usuario{i}x{k}", "chute"))

inicio = time.monotonic()
ts = [threading.Thread(target=estranho, args=(i,)) for i in range(1, 17)]
for t in ts:
    t.start()
def esperar():
    for t in ts:
        t.join()
    fim.set()
threading.Thread(target=esperar).start()
latencias = []
while not fim.is_set():
    t0 = time.monotonic()
    if pedir(admin, basic("admin", senha)) != 200:
        print("administrator refused during the flood")
        break
    latencias.append(time.monotonic() - t0)
duracao = time.monotonic() - inicio
latencias.sort()
p90 = latencias[int(0.9 * (len(latencias) - 1))]
print(f"flood of 320 wrong passwords from 16 addresses: {duracao:.1f} s")
print(f"administrator during the flood: {len(latencias)} calls, median {statistics.median(latencias) * 1000:.1f} ms, "
      f"p90 {p90 * 1000:.1f} ms, max {latencias[-1] * 1000:.1f} ms")
PY
