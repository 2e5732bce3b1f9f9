#!/usr/bin/env bash
# --help and --version of the three programs, with no display at all; wrong usage exits 2.
#   linha_comando.sh <VORA> <vora-cli> <vora-server> <version>
set -uo pipefail
vora=$1 cli=$2 servidor=$3 versao=$4
falhas=0
# espera <code> <text the output must contain> <command...>
espera() {
  local codigo=$1 texto=$2 saida rc
  shift 2
  saida=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1)
  rc=$?
  if [[ $rc -ne $codigo ]]; then
    echo "FALHA: $* terminou com $rc, esperado $codigo: $saida" >&2
    falhas=$((falhas + 1))
  elif [[ "$saida" != *"$texto"* ]]; then
    echo "FALHA: $* não escreveu '$texto': $saida" >&2
    falhas=$((falhas + 1))
  fi
}
espera 0 "VORA $versao" "$vora" --version
espera 0 "uso: VORA [minimizado]" "$vora" --help
espera 0 "Códigos de saída" "$vora" -h
espera 0 "vora-cli $versao" "$cli" --version
espera 0 "uso: vora-cli" "$cli" --help
espera 0 "código 0 sucesso, 1 falha, 2 uso incorreto" "$cli" --help
espera 2 "opção inválida '--nada'" "$cli" --nada
espera 0 "vora-server $versao" "$servidor" --version
espera 0 "uso: vora-server" "$servidor" --help
espera 0 "Códigos de saída" "$servidor" --help
espera 2 "uso: vora-server" "$servidor" --nada
espera 2 "Falta o valor de --port" "$servidor" --port
((falhas == 0)) && echo ok
exit $((falhas > 0))
