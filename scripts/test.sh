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
if ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"; then
    exit 0
fi
# Native and in-process Windows tests are never run again: their failure is the answer. An
# end-to-end test drives a whole desktop with real input and timing; one that failed gets one more
# run, and its name is printed, so that a retry never goes unseen.
failed=$(cut -d: -f2- Testing/Temporary/LastTestsFailed.log)
if grep -qv '^e2e\.' <<<"$failed"; then
    echo "Failed (not run again): $(grep -v '^e2e\.' <<<"$failed" | tr '\n' ' ')" >&2
    exit 1
fi
echo "End-to-end tests that failed once and run again: $(tr '\n' ' ' <<<"$failed")" >&2
ctest --output-on-failure --rerun-failed
