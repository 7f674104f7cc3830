#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: native unit tests (plain and
# sanitized), Windows test programs under Wine, end-to-end tests of the real program. Each Wine
# test gets its own virtual X display; nothing else on the machine is touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"$root/scripts/check-windows-build.sh"
cd "$root/build/native"
# A failed test gets one more try: Wine on a bare X server has rare start-up races (seen once in
# about thirty starts); a real fault fails both tries.
ctest --output-on-failure --repeat until-pass:2 -j "$(nproc 2>/dev/null || echo 2)" "$@"
