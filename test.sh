#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# tests: unit, screen (headless), end-to-end (tmux), swg, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSNIBOX_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

# Fuzzers: each target runs for a short while on a fresh corpus of its own.
fuzz_seconds=${SNIBOX_FUZZ_SECONDS:-20}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSNIBOX_FUZZ=ON -DSNIBOX_SANITIZE=ON -DSNIBOX_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzzers
for target in build/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=build/fuzz/corpus-$name
  mkdir -p "$corpus"
  echo "== $name for ${fuzz_seconds}s"
  "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" 2>build/fuzz/$name.log \
    || { tail -n 60 build/fuzz/$name.log; echo "$name found a fault"; exit 1; }
done
echo "fuzzers: no faults found"
