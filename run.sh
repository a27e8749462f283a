#!/usr/bin/env bash
# Builds Snibox and its demo archives, then starts it in the demo directory, where it keeps
# its snibox.ini and working file.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --run-only
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNIBOX_TESTS=OFF >/dev/null
cmake --build build/release
cd build/release/demo
exec ../snibox "$@"
