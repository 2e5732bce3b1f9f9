#!/usr/bin/env bash
# Load benchmark of vora-server: wrk against handShake, authenticated getMensagensPaginadas with
# 100,000 messages for one user, and getNotificacao; then the same wrk against nginx serving a
# small static JSON file on loopback, as this machine's ceiling. Prints requests/s, latency
# percentiles and the server's resident memory. Then the same server over HTTPS (a certificate from
# --generate-certificate) for handShake and the authenticated page, against nginx serving the
# static file over HTTPS with the same certificate, in the same run. Not part of the tests.
#   bench/server_load.sh [seconds per run (10)] [connections (16)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
duracao=${1:-10}
conexoes=${2:-16}
threads=2

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
faltam=()
command -v wrk >/dev/null || faltam+=(wrk)
command -v curl >/dev/null || faltam+=(curl)
command -v nginx >/dev/null || [[ -x /usr/sbin/nginx ]] || faltam+=(nginx-light)
if ((${#faltam[@]})); then
  echo "server_load: installing ${faltam[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null
fi
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

build=${VORA_BUILD_DIR:-$root/build}
servidor=$build/backend/vora-server
if [[ ! -x "$servidor" ]]; then
  "$root/scripts/build" --target vora-server >/dev/null
fi

tmp=$(mktemp -d /tmp/vora-bench.XXXXXX)
chmod 755 "$tmp"  # nginx workers read the static file as another user
pids=()
limpar() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpar EXIT

porta_livre() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Passwords only through the environment, generated for this run.
export VORA_ADMIN_PASSWORD="bench-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
export VORA_DEMO_PASSWORD="$VORA_ADMIN_PASSWORD"
porta=$(porta_livre)

iniciar() {
  "$servidor" --data-dir "$tmp/dados" --port "$porta" "$@" >"$tmp/servidor.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 1 200); do
    curl -s -o /dev/null "http://127.0.0.1:$porta/datasnap/rest/TLogMetodos/handShake/" && return 0
    curl -s -o /dev/null --cacert "$tmp/tls/vora-server.crt" \
      "https://127.0.0.1:$porta/datasnap/rest/TLogMetodos/handShake/" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "server_load: the server did not start"; cat "$tmp/servidor.log"; exit 1
}

echo "== preparing: demo data + 100,000 messages for user 10004 (operador)"
iniciar --demo
kill "$pid"; wait "$pid" 2>/dev/null || true
python3 - "$tmp/dados/vora.sqlite" <<'PY'
import sqlite3, sys, random
db = sqlite3.connect(sys.argv[1])
random.seed(1)
linhas = []
for i in range(100000):
    dia = 1 + i % 28
    linhas.append((10004, 10007, random.choice([10001, 10002, 10003, 10004, 10005]), "", f"2025-11-{dia:02d}",
                   "10:%02d:%02d" % (i % 60, (i // 60) % 60), 10001 + i % 8, f"Mensagem de carga {i}",
                   "Corpo da mensagem\ncom duas linhas", str(i), 1, 1))
db.executemany("INSERT INTO messages (user_id, origin_system_id, target_system_id, tax_number, msg_date, msg_time, "
               "type, title, body, identifier, viewed, notified) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", linhas)
db.commit()
PY
iniciar
auth="Authorization: Basic $(printf '%s' "operador:$VORA_DEMO_PASSWORD" | base64 -w0)"
base="http://127.0.0.1:$porta/datasnap/rest"

resultados=()
medir() {  # name url [header]
  local nome=$1 url=$2; shift 2
  local saida
  saida=$(wrk -t"$threads" -c"$conexoes" -d"${duracao}s" --latency "$@" "$url")
  local rps p50 p90 p99
  rps=$(awk '/^Requests\/sec/ {print $2}' <<<"$saida")
  p50=$(awk '$1=="50%" {print $2}' <<<"$saida")
  p90=$(awk '$1=="90%" {print $2}' <<<"$saida")
  p99=$(awk '$1=="99%" {print $2}' <<<"$saida")
  if grep -q "Non-2xx" <<<"$saida"; then echo "server_load: $nome had errors:"; grep "Non-2xx" <<<"$saida"; fi
  printf '%-38s %12s req/s   p50 %9s   p90 %9s   p99 %9s\n' "$nome" "$rps" "$p50" "$p90" "$p99"
  resultados+=("$nome=$rps")
}

echo "== vora-server (port $porta, $conexoes connections, ${duracao}s each)"
curl -s -H "$auth" "$base/TMensagemMetodos/getMensagensPaginadas/10004/1//" | head -c 200; echo
medir "handShake" "$base/TLogMetodos/handShake/"
medir "getMensagensPaginadas (100k, auth)" "$base/TMensagemMetodos/getMensagensPaginadas/10004/2//" -H "$auth"
medir "getNotificacao (auth)" "$base/TMensagemMetodos/getNotificacao/10004/" -H "$auth"
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")

echo "== nginx, static JSON"
mkdir -p "$tmp/nginx/html" "$tmp/nginx/logs"
printf '{"result":[{"servidor":"VORA","versao":"2.82.0"}]}' >"$tmp/nginx/html/handShake.json"
# nginx serving the static file: a name for its files, then the lines of its server block (listen, TLS).
nginx_servir() {
  local nome=$1 extra=$2
  cat >"$tmp/nginx/$nome.conf" <<CONF
worker_processes auto;
daemon off;
pid $tmp/nginx/$nome.pid;
error_log $tmp/nginx/logs/$nome-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $tmp/nginx/body;
  proxy_temp_path $tmp/nginx/proxy;
  fastcgi_temp_path $tmp/nginx/fastcgi;
  uwsgi_temp_path $tmp/nginx/uwsgi;
  scgi_temp_path $tmp/nginx/scgi;
  keepalive_requests 1000000;
  server {
    $extra
    root $tmp/nginx/html;
    default_type application/json;
  }
}
CONF
  "$nginx_bin" -p "$tmp/nginx" -c "$tmp/nginx/$nome.conf" &
  pids+=("$!")
  sleep 0.5
}
porta_nginx=$(porta_livre)
nginx_servir nginx "listen 127.0.0.1:$porta_nginx;"
medir "nginx static JSON" "http://127.0.0.1:$porta_nginx/handShake.json"

echo "== over HTTPS: vora-server and nginx with the same certificate (ECDSA P-256, TLS 1.3)"
"$servidor" --generate-certificate "$tmp/tls" --name 127.0.0.1 >/dev/null
kill "$pid"; wait "$pid" 2>/dev/null || true
iniciar --tls-cert "$tmp/tls/vora-server.crt" --tls-key "$tmp/tls/vora-server.key"
sbase="https://127.0.0.1:$porta/datasnap/rest"
curl -s --cacert "$tmp/tls/vora-server.crt" "$sbase/TLogMetodos/handShake/" | head -c 120; echo
medir "handShake (HTTPS)" "$sbase/TLogMetodos/handShake/"
medir "getMensagensPaginadas (HTTPS, auth)" "$sbase/TMensagemMetodos/getMensagensPaginadas/10004/2//" -H "$auth"
rss_tls=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
porta_nginx_tls=$(porta_livre)
nginx_servir nginx-tls "listen 127.0.0.1:$porta_nginx_tls ssl;
    ssl_certificate $tmp/tls/vora-server.crt;
    ssl_certificate_key $tmp/tls/vora-server.key;
    ssl_protocols TLSv1.2 TLSv1.3;"
medir "nginx static JSON (HTTPS)" "https://127.0.0.1:$porta_nginx_tls/handShake.json"

echo "== summary"
declare -A r
for x in "${resultados[@]}"; do r[${x%%=*}]=${x#*=}; done
razao() {  # name, figure, reference figure, what the reference is
  awk -v a="$2" -v b="$3" -v k="$1" -v o="$4" 'BEGIN {printf "%-38s %5.1f%% of %s\n", k, 100*a/b, o}'
}
for k in "handShake" "getMensagensPaginadas (100k, auth)" "getNotificacao (auth)"; do
  razao "$k" "${r[$k]}" "${r["nginx static JSON"]}" "nginx"
done
for k in "handShake (HTTPS)" "getMensagensPaginadas (HTTPS, auth)"; do
  razao "$k" "${r[$k]}" "${r["nginx static JSON (HTTPS)"]}" "nginx over HTTPS"
done
razao "handShake (HTTPS)" "${r["handShake (HTTPS)"]}" "${r["handShake"]}" "HTTP"
razao "getMensagensPaginadas (HTTPS, auth)" "${r["getMensagensPaginadas (HTTPS, auth)"]}" \
  "${r["getMensagensPaginadas (100k, auth)"]}" "HTTP"
razao "nginx static JSON (HTTPS)" "${r["nginx static JSON (HTTPS)"]}" "${r["nginx static JSON"]}" "HTTP"
echo "vora-server resident memory: now $((rss / 1024)) MiB, peak $((hwm / 1024)) MiB; over HTTPS $((rss_tls / 1024)) MiB"
