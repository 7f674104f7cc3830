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
# A test whose tools are missing fails here instead of being skipped.
export QV_REQUIRE_TOOLS=1
results=Testing/Temporary/qv-results.xml
if ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --output-junit "$results" --test-output-size-failed 10000000 "$@"; then
    exit 0
fi
# A failed test is its answer and is never run again, with one exception: a test that failed
# because its environment did not come up (the X server, the window manager, Wine, or the
# program's window never appearing) says so in a line "QV-HARNESS-FAILURE:" of its output (see
# tests/harness/with-display.sh). Only such tests run once more, and each is named.
split_failures() {
    python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET

harness, program = [], []
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.get("status") not in ("fail", "failed") and case.find("failure") is None:
        continue
    output = "".join(case.itertext())
    (harness if "QV-HARNESS-FAILURE:" in output else program).append(case.get("name"))
print(" ".join(harness))
print(" ".join(program))
PY
}
{ read -r harness_failed; read -r program_failed; } < <(split_failures "$results")
if [[ -n "$program_failed" ]]; then
    echo "Failed (not run again): $program_failed" >&2
    [[ -z "$harness_failed" ]] || echo "Failed in the harness (not run again either): $harness_failed" >&2
    exit 1
fi
if [[ -z "$harness_failed" ]]; then
    echo "ctest failed, but no test is listed as failed in $results" >&2
    exit 1
fi
echo "Run again, the harness failed (not the program): $harness_failed" >&2
pattern="^($(sed 's/[][().*+?^$|\\]/\\&/g; s/ /|/g' <<<"$harness_failed"))\$"
ctest --output-on-failure -R "$pattern"
