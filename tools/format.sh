#!/usr/bin/env bash
# Formats the tracked C++ sources with .clang-format, in place; with --check changes
# nothing, lists the files that would change and fails when there are any.
#
#   tools/format.sh [--check] [FILE...]      (default: every tracked *.h and *.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
if [ "${1:-}" = "--check" ]; then check=true; shift; fi
command -v clang-format >/dev/null || { echo "clang-format is missing (apt-get install clang-format)" >&2; exit 1; }
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.h' '*.cpp'); fi

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 50 -P "$(nproc)" clang-format -i --style=file
  exit 0
fi
changed=$(printf '%s\0' "${files[@]}" |
  xargs -0 -r -n 1 -P "$(nproc)" sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' _ | sort)
if [ -n "$changed" ]; then
  echo "$changed"
  echo "$(echo "$changed" | wc -l) of ${#files[@]} files are not formatted (tools/format.sh formats them)" >&2
  exit 1
fi
echo "all ${#files[@]} files are formatted"
