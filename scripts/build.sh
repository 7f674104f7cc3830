#!/usr/bin/env bash
# Builds both configurations: build/win (Quorvindale.exe, Windows tests, benchmark) with the
# MinGW-w64 toolchain, then build/native (core tests, end-to-end tests) pointing at it.
#   --windows-only  only build/win
#   --program       only Quorvindale.exe of build/win (what running it needs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$root/build/win" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
if [[ "${1:-}" == "--program" ]]; then
    cmake --build "$root/build/win" -j "$jobs" --target Quorvindale
    exit 0
fi
cmake --build "$root/build/win" -j "$jobs"

if [[ "${1:-}" != "--windows-only" ]]; then
    cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQV_WINDOWS_BUILD_DIR="$root/build/win" >/dev/null
    cmake --build "$root/build/native" -j "$jobs"
fi
