#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# tests: unit, screen (headless), end-to-end (tmux), swg, and a short run of each fuzzer.
# Both compilers build with the strict warnings (SNIBOX_STRICT: every warning an error):
# clang for the tests, g++ (build/gcc) only to compile everything, since each compiler
# sees faults the other misses; clang-tidy checks src/ against .clang-tidy, and every
# tracked C++ file must be laid out as .clang-format says.
# Works as root and as a normal user, from any environment: everything started here runs
# in a UTF-8 locale (C.UTF-8 comes with the C library), whatever the caller has set.
set -euo pipefail
cd "$(dirname "$0")"
export LC_ALL=C.UTF-8
unset LANGUAGE
tools/install-deps.sh

jobs=${SNIBOX_JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSNIBOX_SANITIZE=ON \
  -DSNIBOX_STRICT=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" | tee build/test/ctest.log
# Everything a test needs was installed above, so a skipped test is a fault here.
if grep -q '(Skipped)' build/test/ctest.log; then
  echo "tests were skipped although ./test.sh installed what they need:"; grep '(Skipped)' build/test/ctest.log; exit 1
fi

# While the fuzzers run: the g++ build (tests and benchmarks too, unoptimised: only the
# warnings matter) and clang-tidy on src/, each into a log that is shown when it fails.
checks=build/checks
mkdir -p "$checks"
cmake -S . -B build/gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DSNIBOX_STRICT=ON -DSNIBOX_BENCH=ON >/dev/null
nice cmake --build build/gcc -j "$jobs" >"$checks/gcc.log" 2>&1 &
gcc_build=$!
nice run-clang-tidy -quiet -j "$jobs" -p build/test "$PWD/src/" >"$checks/clang-tidy.log" 2>&1 &
tidy=$!
# A failure further down leaves neither running.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

# Fuzzers: each target runs for a short while, from the committed seeds, the inputs that
# once found a fault, and seeds made afresh out of the real archives. They run inside build/fuzz with their temporary directory there too, so that
# nothing they write (scratch files, crash inputs) lands anywhere else.
fuzz_seconds=${SNIBOX_FUZZ_SECONDS:-20}
collection=../shared/fixtures/swag-collection
fuzz=$PWD/build/fuzz
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSNIBOX_FUZZ=ON -DSNIBOX_SANITIZE=ON -DSNIBOX_STRICT=ON -DSNIBOX_TESTS=OFF >/dev/null
cmake --build "$fuzz" -j "$jobs" --target fuzzers

rm -rf "$fuzz/tmp"
mkdir -p "$fuzz/tmp"
fuzz/make_seed_corpora.sh "$fuzz/corpus" "$fuzz/make_fuzz_seeds" "$collection"

# A fault found is kept where every test build replays it from then on.
keep_fault() {
  mkdir -p "fuzz/regressions/$1"
  for artifact in "$fuzz/$1"-*; do
    [ -f "$artifact" ] || continue
    cp "$artifact" "fuzz/regressions/$1/"
    echo "$1 found a fault; the input is kept as fuzz/regressions/$1/$(basename "$artifact") (commit it with the fix)"
  done
}

for target in "$fuzz"/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$fuzz/corpus/$name
  mkdir -p "$corpus"
  rm -f "$fuzz/$name"-*
  options=(-max_total_time="$fuzz_seconds" -print_final_stats=0 -artifact_prefix="$fuzz/$name-")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="$PWD/fuzz/$name.dict")
  # The codec's inputs reach a full entry of 64000 bytes, plus the two length bytes.
  [ "$name" = fuzz_lzhuf_decode ] && options+=(-max_len=64002)
  [ "$name" = fuzz_lzhuf_reference ] && options+=(-max_len=65535)
  echo "== $name for ${fuzz_seconds}s, $(find "$corpus" -type f | wc -l) seeds"
  (cd "$fuzz" && TMPDIR="$fuzz/tmp" "$target" "${options[@]}" "$corpus" 2>"$fuzz/$name.log") \
    || { tail -n 60 "$fuzz/$name.log"; keep_fault "$name"; exit 1; }
done
if [ -n "$(ls -A "$fuzz/tmp")" ]; then
  echo "the fuzzers left scratch files behind in $fuzz/tmp:"; ls -A "$fuzz/tmp"; exit 1
fi
echo "fuzzers: no faults found"

if ! wait "$gcc_build"; then
  grep -E -A3 'error|warning' "$checks/gcc.log" | head -n 80; echo "the g++ build failed (all of it: $checks/gcc.log)"; exit 1
fi
echo "g++: built without warnings"
if ! wait "$tidy"; then
  grep -E -A3 'warning:|error:' "$checks/clang-tidy.log" | head -n 80
  echo "clang-tidy found something (all of it: $checks/clang-tidy.log)"; exit 1
fi
echo "clang-tidy: no findings"
tools/format.sh --check
