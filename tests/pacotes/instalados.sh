#!/usr/bin/env bash
# Installs the programs as a user would get them, then checks and runs them from there:
#   instalados.sh instalacao <build>   cmake --install into a temporary root (quick)
#   instalados.sh deb <build>          both Debian packages built with CPack, each unpacked with
#                                      dpkg-deb into a temporary root
# Checked: the file layout, the desktop entry (desktop-file-validate), the AppStream metadata
# (appstreamcli validate), the icons, the systemd unit (systemd-analyze verify and security; the
# unit is skipped only where systemd-analyze is not installed), the manual pages, the package
# fields; run: --version of the three programs, the server started with the packaged sample
# configuration answering handShake to the installed vora-cli, VORA offscreen up to its login.
set -euo pipefail
modo=$1
build=$(cd "$2" && pwd)
versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

tmp=$(mktemp -d)
servidor=""
limpar() {
  [[ -n "$servidor" ]] && kill "$servidor" 2>/dev/null && wait "$servidor" 2>/dev/null
  rm -rf "$tmp"
}
trap limpar EXIT
falhas=0
falha() {
  echo "FALHA: $*" >&2
  falhas=$((falhas + 1))
}
existe() {
  for f in "$@"; do [[ -e "$f" ]] || falha "falta $f"; done
}
# Runs a command that must succeed and print nothing on its error output.
limpo() {
  local saida
  if ! saida=$("$@" 2>&1 >/dev/null); then
    falha "$* terminou com erro: $saida"
  elif [[ -n "$saida" ]]; then
    falha "$*: $saida"
  fi
}

cliente="$tmp/cliente"
serv="$tmp/servidor"
if [[ "$modo" == instalacao ]]; then
  DESTDIR="$cliente" cmake --install "$build" --prefix /usr --component cliente >/dev/null
  DESTDIR="$serv" cmake --install "$build" --prefix /usr --component servidor >/dev/null
else
  if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    exit 1
  fi
  deb_cliente=$(echo "$tmp"/deb/vora_*.deb)
  deb_servidor=$(echo "$tmp"/deb/vora-server_*.deb)
  existe "$deb_cliente" "$deb_servidor"
  dpkg-deb -x "$deb_cliente" "$cliente"
  dpkg-deb -x "$deb_servidor" "$serv"

  # Fields: names, version, dependencies computed from the binaries, the maintainer scripts.
  campo() { dpkg-deb -f "$1" "$2"; }
  [[ $(campo "$deb_cliente" Package) == vora ]] || falha "nome do pacote do cliente"
  [[ $(campo "$deb_servidor" Package) == vora-server ]] || falha "nome do pacote do servidor"
  [[ $(campo "$deb_cliente" Version) == "$versao"-* ]] || falha "versão do pacote do cliente"
  # libcurl and libsodium are loaded by name when first needed: declared all the same.
  for d in libqt6widgets6 libqt6multimedia6 libcurl4 libsodium23 libc6 qt6-translations-l10n libsimdjson14; do
    campo "$deb_cliente" Depends | grep -q "\b$d\b" || falha "vora não depende de $d"
  done
  for d in libsqlite3-0 libsodium23 adduser init-system-helpers; do
    campo "$deb_servidor" Depends | grep -q "\b$d\b" || falha "vora-server não depende de $d"
  done
  dpkg-deb -e "$deb_servidor" "$tmp/controle"
  for s in postinst prerm postrm; do
    [[ -x "$tmp/controle/$s" ]] || falha "vora-server sem $s executável"
    sh -n "$tmp/controle/$s" || falha "$s com erro de sintaxe"
  done
  grep -q "adduser --system" "$tmp/controle/postinst" || falha "postinst não cria o usuário do serviço"
  if grep -Eq 'rm .*(/var/lib/vora|-r)' "$tmp/controle/postrm"; then falha "postrm apaga dados"; fi
  # No file in both packages, and nothing outside /usr.
  comm -12 <(dpkg-deb -c "$deb_cliente" | awk '$1 !~ /^d/ {print $NF}' | sort) \
    <(dpkg-deb -c "$deb_servidor" | awk '$1 !~ /^d/ {print $NF}' | sort) | grep . && falha "arquivo nos dois pacotes"
  for d in "$deb_cliente" "$deb_servidor"; do
    dpkg-deb -c "$d" | awk '{print $NF}' | grep -Ev '^\./(usr/.*)?$' && falha "$d instala fora de /usr"
  done
  ls -l "$tmp"/deb/*.deb | awk '{print "pacote:", $NF, $5, "bytes"}'
fi

# --- layout ---
u="$cliente/usr"
id=br.com.varedovizud.vora
existe "$u/bin/VORA" "$u/bin/vora-cli" "$u/share/vora/help/1.html" "$u/share/vora/templates/mensagem.rtf" \
  "$u/share/vora/sons/notificacao.wav" "$u/share/applications/$id.desktop" "$u/share/metainfo/$id.metainfo.xml" \
  "$u/share/icons/hicolor/scalable/apps/$id.svg" "$u/share/man/man1/vora-cli.1.gz"
[[ -n $(find "$u/lib" -name libvora-som.so 2>/dev/null) ]] || falha "falta o módulo de som libvora-som.so"
for t in 16 22 24 32 48 64 128 256; do
  png="$u/share/icons/hicolor/${t}x${t}/apps/$id.png"
  existe "$png"
  [[ -e "$png" ]] && { file "$png" | grep -q "PNG image data, $t x $t" || falha "$png não tem $t x $t"; }
done
s="$serv/usr"
existe "$s/bin/vora-server" "$s/lib/systemd/system/vora-server.service" "$s/share/vora-server/vora-server.conf" \
  "$s/share/man/man8/vora-server.8.gz"

# --- validations ---
limpo desktop-file-validate "$u/share/applications/$id.desktop"
appstreamcli validate --no-net "$u/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  falha "appstreamcli: $(cat "$tmp/as.log")"
grep -q "^Icon=$id$" "$u/share/applications/$id.desktop" || falha "ícone do menu"
for m in "$u/share/man/man1/vora-cli.1.gz" "$s/share/man/man8/vora-server.8.gz"; do
  saida=$(zcat "$m" | groff -k -man -Tutf8 -ww -z 2>&1) || falha "$m: groff falhou"
  [[ -z "$saida" ]] || falha "$m: $saida"
done
unidade="$s/lib/systemd/system/vora-server.service"
grep -q "^ExecStart=/usr/bin/vora-server " "$unidade" || falha "ExecStart não aponta /usr/bin/vora-server"
if command -v systemd-analyze >/dev/null; then
  # The unit as installed, with its program found in this temporary root.
  mkdir -p "$tmp/unidade"
  sed "s|^ExecStart=/usr/bin/|ExecStart=$s/bin/|" "$unidade" >"$tmp/unidade/vora-server.service"
  limpo systemd-analyze verify --man=no "$tmp/unidade/vora-server.service"
  # Exposure at most 2.0 of 10 ("OK").
  systemd-analyze security --offline=true --threshold=20 --no-pager "$tmp/unidade/vora-server.service" \
    >"$tmp/seg.log" 2>&1 || falha "exposição da unidade: $(tail -1 "$tmp/seg.log")"
else
  echo "systemd-analyze não está instalado: a unidade não foi verificada"
fi

# --- the installed programs ---
[[ $("$u/bin/VORA" --version) == "VORA $versao" ]] || falha "VORA --version"
[[ $("$u/bin/vora-cli" --version) == "vora-cli $versao" ]] || falha "vora-cli --version"
[[ $("$s/bin/vora-server" --version) == "vora-server $versao".* ]] || falha "vora-server --version"

# The packaged sample configuration, with a temporary data folder and any free port, over HTTPS
# with a certificate made by the server itself (the sample's paths are the service's).
"$s/bin/vora-server" --generate-certificate "$tmp/tls" --name 127.0.0.1 >"$tmp/certificado.log" 2>&1 ||
  falha "--generate-certificate: $(cat "$tmp/certificado.log")"
[[ $(stat -c %a "$tmp/tls/vora-server.key") == 600 ]] || falha "a chave gerada é legível por outros"
impressao=$(sed -n 's|^Certificado TLS (SHA-256): ||p' "$tmp/certificado.log")
dados="$tmp/dados"
mkdir -m 700 "$dados"
VORA_ADMIN_PASSWORD=senha-do-teste-123 VORA_PASSWORD_HASH_MEMORY_KIB=64 VORA_PASSWORD_HASH_PASSES=1 \
  "$s/bin/vora-server" --config "$s/share/vora-server/vora-server.conf" --data-dir "$dados" --port 0 \
  --tls-cert "$tmp/tls/vora-server.crt" --tls-key "$tmp/tls/vora-server.key" >"$tmp/servidor.log" 2>&1 &
servidor=$!
porta=""
for _ in $(seq 1 200); do
  porta=$(sed -n 's|.*ouvindo em https://127.0.0.1:\([0-9]*\)/.*|\1|p' "$tmp/servidor.log")
  [[ -n "$porta" ]] && break
  kill -0 "$servidor" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$porta" ]]; then
  falha "o servidor instalado não iniciou: $(cat "$tmp/servidor.log")"
else
  grep -qF "Certificado TLS (SHA-256): $impressao" "$tmp/servidor.log" || falha "o início não mostrou a impressão digital"
  resposta=$("$u/bin/vora-cli" --https --cacert "$tmp/tls/vora-server.crt" --port "$porta" TLogMetodos.handShake 2>&1) ||
    falha "handShake: $resposta"
  grep -q "\"servidor\":\"VORA\"" <<<"$resposta" || falha "handShake respondeu '$resposta'"
  if command -v curl >/dev/null; then
    curl -sf --cacert "$tmp/tls/vora-server.crt" "https://127.0.0.1:$porta/datasnap/rest/TLogMetodos/handShake/" |
      grep -q '"servidor":"VORA"' || falha "curl --cacert não obteve o handShake por HTTPS"
  fi
  # Without trust, and in plain HTTP: refused with the reason, exit code 1.
  set +e
  semConfianca=$("$u/bin/vora-cli" --https --port "$porta" TLogMetodos.handShake 2>&1)
  codigo=$?
  simples=$("$u/bin/vora-cli" --port "$porta" TLogMetodos.handShake 2>&1)
  codigoSimples=$?
  set -e
  ((codigo == 1)) || falha "vora-cli --https sem confiança terminou com $codigo: $semConfianca"
  grep -q "não é reconhecido" <<<"$semConfianca" || falha "vora-cli --https sem confiança: '$semConfianca'"
  ((codigoSimples == 1)) || falha "vora-cli em HTTP simples na porta HTTPS terminou com $codigoSimples"
  grep -q "aceita só conexão segura" <<<"$simples" || falha "vora-cli em HTTP simples: '$simples'"
  kill -TERM "$servidor"
  wait "$servidor" || falha "o servidor não parou limpo com SIGTERM"
  servidor=""
  existe "$dados/vora.sqlite"
fi

mkdir -m 700 "$tmp/run"
login=$(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" \
  XDG_DATA_HOME="$tmp/data" QT_QPA_PLATFORM=offscreen VORA_SAIR_NO_LOGIN=1 timeout 60 "$u/bin/VORA" 2>&1) ||
  falha "VORA instalado: $login"
grep -q "VORA: login" <<<"$login" || falha "VORA instalado não chegou ao login: $login"

if ((falhas)); then
  echo "$falhas falha(s)" >&2
  exit 1
fi
echo "ok ($modo)"
