#!/usr/bin/env bash
# Builds Snibox and its demo archives, then starts it in the examples directory, where the
# demo archives are put (once; your changes to them stay) and where Snibox keeps its
# snibox.ini and working file.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --run-only
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNIBOX_TESTS=OFF >/dev/null
cmake --build build/release
for archive in build/release/demo/*.SWG; do
  [ -e "examples/$(basename "$archive")" ] || cp "$archive" examples/
done
cd examples
exec ../build/release/snibox "$@"
