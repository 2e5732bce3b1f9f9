#!/usr/bin/env bash
# The login needs neither the HTTP library, nor libsodium, nor Qt Multimedia: VORA starts without
# them and loads them when first needed. A missing or unreadable program fails the test.
set -euo pipefail
programa=$1
dependencias=$(readelf -d "$programa")
if ! grep -q 'NEEDED.*libQt6Widgets' <<<"$dependencias"; then
  echo "FALHA: nenhuma biblioteca Qt entre as dependências de $programa" >&2
  exit 1
fi
if grep -E 'NEEDED.*(libcurl|libsodium|Multimedia)' <<<"$dependencias"; then
  echo "FALHA: $programa depende diretamente das bibliotecas acima" >&2
  exit 1
fi
