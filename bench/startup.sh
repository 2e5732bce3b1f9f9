#!/usr/bin/env bash
# Time from starting VORA to its login dialog on screen, beside a minimal Qt Widgets program
# that shows one dialog, in the same run. Offscreen, with settings and runtime folders of its
# own. Prints both ratios: as measured, and without the 100 ms the main window waits before the
# login.
#   bench/startup.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${VORA_BUILD_DIR:-$root/build}}
cmake --build "$build" --target VORA startup_minimo >/dev/null
command -v hyperfine >/dev/null || { echo "startup: hyperfine is not installed (apt-get install hyperfine)"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Stored values without auto-login, so every run stops at the dialog.
mkdir -p "$tmp/config/VA Redovizud"
printf '[General]\nservidor=127.0.0.1\nporta=50000\nusuario=\nsenha=\nauto_iniciar=0\n' \
  >"$tmp/config/VA Redovizud/ZeradovVORA.conf"

hyperfine -N --warmup 3 --runs "${RUNS:-30}" --export-json "$tmp/r.json" \
  -n minimo "$build/bench/startup_minimo" \
  -n VORA "env VORA_SAIR_NO_LOGIN=1 $build/client/VORA"
python3 - "$tmp/r.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"VORA / minimal = {r['VORA'] / r['minimo']:.2f}")
# The main window waits 100 ms before it opens the login: that wait is required, the rest is ours.
print(f"(VORA - 100 ms) / minimal = {(r['VORA'] - 0.100) / r['minimo']:.2f} (aim: at most 1.5)")
PY
