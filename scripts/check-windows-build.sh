#!/usr/bin/env bash
# Two promises of the Windows build that the tests cannot see from inside:
#  - on a machine without the GoogleTest sources (as on Windows) the Windows configuration still
#    configures, says that it leaves the tests out, and builds the program;
#  - the download made by the "package" target of build/win holds exactly Quorvindale.exe and
#    README.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

fresh="$root/build/win-without-googletest"
rm -rf "$fresh"
cmake -S "$root" -B "$fresh" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQV_GTEST_SOURCE="$fresh/no-googletest-here" >"$fresh.configure.log" 2>&1 ||
    { cat "$fresh.configure.log"; echo "FAIL: the Windows configuration does not configure without GoogleTest"; exit 1; }
grep "GoogleTest sources not found" "$fresh.configure.log" ||
    { echo "FAIL: no message that the Windows tests are left out"; exit 1; }
cmake --build "$fresh" -j "$jobs" --target Quorvindale >/dev/null
test -s "$fresh/bin/Quorvindale.exe"
echo "Without GoogleTest: built $fresh/bin/Quorvindale.exe"

cmake --build "$root/build/win" --target package >/dev/null
zip="$root/build/win/Quorvindale-8.0.0-win64.zip"
python3 - "$zip" <<'PY'
import sys, zipfile
names = sorted(zipfile.ZipFile(sys.argv[1]).namelist())
if names != ["Quorvindale.exe", "README.md"]:
    sys.exit(f"FAIL: {sys.argv[1]} holds {names}")
print(f"{sys.argv[1]}: {', '.join(names)}")
PY
