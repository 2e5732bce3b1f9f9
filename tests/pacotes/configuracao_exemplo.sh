#!/usr/bin/env bash
# Every setting the server reads is described in the sample configuration, commented out with
# its default (or set, for the service's data folder and password file).
#   configuracao_exemplo.sh <source root>
set -euo pipefail
raiz=$1
exemplo="$raiz/packaging/vora-server.conf"
mapfile -t chaves < <(
  # Read from the configuration object only: answers written as text use the same verbs.
  grep -rhoE '(\bcfg|\bconfig_?|config\(\))\.(texto|inteiro|booleano)\("[a-z_]+"' "$raiz/backend" --include='*.cpp' |
    sed -E 's/.*\("(.*)"/\1/'
  grep -rhoE '\bsenha\("[a-z]+"\)' "$raiz/backend" --include='*.cpp' | sed -E 's/.*\("(.*)"\)/\1_password/'
  grep -rhoE '\bcomPrefixo\("[a-z_]+\."' "$raiz/backend" --include='*.cpp' | sed -E 's/.*\("(.*)"/\1C/'
)
((${#chaves[@]} > 20)) || { echo "FALHA: chaves não encontradas nas fontes do servidor" >&2; exit 1; }
falhas=0
for chave in $(printf '%s\n' "${chaves[@]}" | sort -u); do
  if ! grep -Eq "^#? ?${chave//./\\.} =" "$exemplo"; then
    echo "FALHA: $chave não está em packaging/vora-server.conf" >&2
    falhas=$((falhas + 1))
  fi
done
for senha in admin support robot demo; do
  grep -Eq "^#?${senha}_password_file =" "$exemplo" || { echo "FALHA: falta ${senha}_password_file" >&2; falhas=$((falhas + 1)); }
done
((falhas == 0)) && echo "ok: ${#chaves[@]} leituras de configuração descritas"
exit $((falhas > 0))
