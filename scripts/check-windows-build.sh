#!/usr/bin/env bash
# Two promises of the Windows build that the tests cannot see from inside:
#  - on a machine without the GoogleTest sources (as on Windows) the Windows configuration still
#    configures, says that it leaves the tests out, and builds the program;
#  - the download made by the "package" target of build/win holds exactly Quorvindale.exe and
#    the user's read-me README.txt (docs/download-readme.txt), not the developers' README.md.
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
python3 - "$zip" "$root/docs/download-readme.txt" <<'PY'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
names = sorted(archive.namelist())
if names != ["Quorvindale.exe", "README.txt"]:
    sys.exit(f"FAIL: {sys.argv[1]} holds {names}")
readme = archive.read("README.txt")
if readme != open(sys.argv[2], "rb").read():
    sys.exit(f"FAIL: the README.txt in {sys.argv[1]} is not {sys.argv[2]}")
print(f"{sys.argv[1]}: {', '.join(names)}")
PY
