#!/usr/bin/env bash
# Makes the fuzzers' starting corpora in OUT/TARGET: the committed seeds, every input that
# once found a fault (fuzz/regressions/TARGET), and seeds made from the real archives.
# Whole archives: the three smallest. Streams and texts: all entries of those, and the
# largest entries of the collection, whose texts come near the 64000 bytes an entry holds.
#
#   fuzz/make_seed_corpora.sh OUT MAKE_FUZZ_SEEDS COLLECTION_DIR
set -euo pipefail
out=$1 make_seeds=$2 collection=$3
fuzz=$(cd "$(dirname "$0")" && pwd)

rm -rf "$out"
for target in "$fuzz"/fuzz_*.cpp; do
  name=$(basename "$target" .cpp)
  mkdir -p "$out/$name"
  for folder in seeds regressions; do
    [ -d "$fuzz/$folder/$name" ] && cp "$fuzz/$folder/$name"/* "$out/$name/" 2>/dev/null || true
  done
done
if [ -d "$collection" ]; then
  mapfile -t small < <(find "$collection" -maxdepth 1 -name '*.SWG' -printf '%s %p\n' | sort -n | head -n 3 | cut -d' ' -f2-)
  cp "${small[@]}" "$out/fuzz_open_archive/"
  "$make_seeds" "$out/fuzz_lzhuf_decode" 0 "${small[@]}" >/dev/null
  "$make_seeds" "$out/fuzz_lzhuf_decode" 60000 "$collection"/*.SWG >/dev/null
  # The reference encoder's inputs are texts of any kind; the codec's seeds serve.
  cp "$out/fuzz_lzhuf_decode"/* "$out/fuzz_lzhuf_reference/"
else
  echo "note: $collection is missing; the corpora hold the committed seeds only"
fi
