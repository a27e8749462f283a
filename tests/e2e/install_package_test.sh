#!/bin/bash
# Snibox as installed software: builds a Release folder of its own, installs it into a
# scratch prefix, makes the Debian package with cpack, checks its files and control
# fields, unpacks it with dpkg -x and runs what it holds: both programs, the manual pages
# through man and groff, and the bash and zsh completions of swg.
#
#   tests/e2e/install_package_test.sh [path/to/snibox path/to/swg]
#
# The programs given (the test build's) are not used: the package is built afresh.
# SNIBOX_SOURCE_DIR and SNIBOX_BINARY_DIR name the sources and the folder to work in
# (default: this checkout and its build/package-test).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${SNIBOX_SOURCE_DIR:-$here/../..}
work=${SNIBOX_BINARY_DIR:-$source_dir/build}/package-test
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Stops at once: what follows needs this step.
die() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in cmake ninja cpack dpkg dpkg-deb dpkg-shlibdeps file gzip man groff mandoc zsh; do
  command -v "$tool" >/dev/null 2>&1 ||
    die "$tool is missing (tools/install-deps.sh installs the packages this test needs)"
done

# --- build and install into a scratch prefix, as "sudo cmake --install" does into /usr/local
build=$work/build
mkdir -p "$work"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNIBOX_TESTS=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; die "the Release build does not configure"; }
cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; die "the Release build fails"; }

prefix=$work/prefix
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; die "cmake --install fails"; }

# Every file the installation and the package must hold, relative to the prefix.
expected_files=(
  bin/snibox
  bin/swg
  share/man/man1/snibox.1.gz
  share/man/man1/swg.1.gz
  share/bash-completion/completions/swg
  share/zsh/vendor-completions/_swg
  share/doc/snibox/README.md
  share/doc/snibox/LICENSE
  share/doc/snibox/GRUNDLAGEN.SWG
  share/doc/snibox/WERKZEUGE.SWG
)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' "${expected_files[@]}" | sort)" ] ||
  fail "cmake --install put other files than expected:"$'\n'"$installed"
[ -x "$prefix/bin/snibox" ] && [ -x "$prefix/bin/swg" ] || fail "the installed programs are not executable"

# --- the Debian package
rm -f "$build"/snibox_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; die "cpack -G DEB fails"; }
architecture=$(dpkg --print-architecture)
packages=("$build"/snibox_*_"$architecture".deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || die "cpack made no snibox_VERSION_$architecture.deb"
deb=${packages[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "snibox_${version}_$architecture.deb" ] || fail "the package is named $(basename "$deb")"
[[ $version =~ ^[0-9]+\.[0-9]+ ]] || fail "the version is '$version'"

listing=$(dpkg-deb -c "$deb") || die "dpkg-deb -c cannot read the package"
for file in "${expected_files[@]}"; do
  grep -qE " \./usr/$file\$" <<<"$listing" || fail "the package lacks /usr/$file"
done
[ "$(grep -c '^-' <<<"$listing")" -eq ${#expected_files[@]} ] ||
  fail "the package holds other files than expected:"$'\n'"$listing"
grep -E '^-' <<<"$listing" | grep -vqE '^-rw[x-]r-[x-]r-[x-] root/root ' &&
  fail "files of the package are not root's, or not readable by all:"$'\n'"$listing"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = snibox ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[ "$(field Recommends)" = "fp-compiler, xclip | wl-clipboard" ] || fail "Recommends is '$(field Recommends)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
for library in libc6 libstdc++6; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks $library with its version: '$depends'"
done
[ "$(field Description | wc -l)" -ge 3 ] || fail "the Description has no long text"

# --- unpacked, the programs run from where the package puts them
root=$work/root
rm -rf "$root"
dpkg -x "$deb" "$root" || die "dpkg -x fails"
snibox=$root/usr/bin/snibox
swg=$root/usr/bin/swg
file -b "$snibox" | grep -q "stripped" && ! file -b "$snibox" | grep -q "not stripped" ||
  fail "snibox is not stripped: $(file -b "$snibox")"

out=$("$snibox" --version) || fail "snibox --version exits with $?"
[[ $out =~ ^Snibox\ [0-9] ]] || fail "snibox --version prints '$out'"
"$snibox" --help | grep -q "Usage: snibox" || fail "snibox --help prints no usage"

usage=$("$swg" --help) || fail "swg --help exits with $?"
grep -q "Usage: swg" <<<"$usage" || fail "swg --help prints no usage"
scratch=$work/scratch
rm -rf "$scratch"
mkdir -p "$scratch"
for demo in GRUNDLAGEN WERKZEUGE; do
  archive=$root/usr/share/doc/snibox/$demo.SWG
  "$swg" verify "$archive" >"$scratch/verify.txt" || fail "the packaged $demo.SWG does not verify"
  [ "$("$swg" list "$archive" | wc -l)" -gt 1 ] || fail "the packaged $demo.SWG holds no entries"
done
(cd "$scratch" && "$swg" extract "$root/usr/share/doc/snibox/GRUNDLAGEN.SWG" --all >/dev/null) &&
  [ -n "$(find "$scratch" -name '*.pas')" ] || fail "the packaged swg extracts nothing"

# --- the manual pages: man and groff read them without a word of complaint
man_dir=$root/usr/share/man/man1
for page in snibox swg; do
  text=$(MANWIDTH=80 man -l "$man_dir/$page.1.gz" 2>"$scratch/man.err")
  [ -s "$scratch/man.err" ] && fail "man -l $page.1 warns: $(cat "$scratch/man.err")"
  [ -n "$text" ] || fail "man -l $page.1 shows nothing"
  zcat "$man_dir/$page.1.gz" | groff -man -Tutf8 -ww -z 2>"$scratch/groff.err" || fail "groff fails on $page.1"
  [ -s "$scratch/groff.err" ] && fail "groff warns on $page.1: $(cat "$scratch/groff.err")"
  zcat "$man_dir/$page.1.gz" | mandoc -Tlint -Wwarning >"$scratch/lint.txt" 2>&1 ||
    fail "mandoc -Tlint finds faults in $page.1: $(cat "$scratch/lint.txt")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS EXAMPLES "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
    grep -q "^$section\$" <<<"$text" || fail "$page.1 has no $section section"
  done
  printf '%s\n' "$text" >"$scratch/$page.txt"
done
for section in KEYS; do
  grep -q "^$section\$" "$scratch/snibox.txt" || fail "snibox.1 has no $section section"
done
grep -q "^COMMANDS\$" "$scratch/swg.txt" || fail "swg.1 has no COMMANDS section"
# What the programs' own help names, the pages document: swg's commands and options.
mapfile -t commands < <(sed -n 's/^  \([a-z]\+\) .*/\1/p' <<<"$usage" | sort -u)
[ ${#commands[@]} -ge 10 ] || fail "swg --help names only ${#commands[@]} commands"
mapfile -t options < <(grep -o -- '--[a-z][a-z0-9-]*' <<<"$usage" | sort -u)
for command in "${commands[@]}"; do
  grep -qE "^       $command( |\$)" "$scratch/swg.txt" || fail "swg.1 does not document the command $command"
done
for option in "${options[@]}"; do
  grep -q -- "$option" "$scratch/swg.txt" || fail "swg.1 does not document $option"
done
for option in ARCHIVE --help --version; do
  grep -q -- "$option" "$scratch/snibox.txt" || fail "snibox.1 does not document $option"
done
for name in snibox.ini '~neu~.$$$' NAME.bak 'NAME.$$$' NAME-gerettet.SWG snibox-Eintrag-N.txt \
            SNIBOX_COLORS SHELL TERM COLORTERM; do
  grep -qF -- "$name" "$scratch/snibox.txt" || fail "snibox.1 does not name $name"
done

# --- bash completion: commands, each command's options, archives, directories
completion_dir=$scratch/completion
mkdir -p "$completion_dir/sub.d"
touch "$completion_dir/A.SWG" "$completion_dir/b.swg" "$completion_dir/note.txt" "$completion_dir/NOTE.PAS"
# Prints the completions bash offers for the words given; the last is the one completed.
bash_complete() {
  (cd "$completion_dir" && bash --norc --noprofile -c '
    source "$0"
    COMP_WORDS=(swg "$@")
    COMP_CWORD=$#
    _swg
    printf "%s\n" "${COMPREPLY[@]}" | sort' "$root/usr/share/bash-completion/completions/swg" "$@")
}
offered=$(bash_complete "")
for command in "${commands[@]}"; do
  grep -qx "$command" <<<"$offered" || fail "bash does not complete the command $command"
done
for command in "${commands[@]}"; do
  [ "$command" = codec ] && continue
  command_options=$(sed -n "s/^  $command \(.*\)/\1/p" <<<"$usage" | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
  offered=$(bash_complete "$command" "--")
  for option in $command_options; do
    grep -qx -- "$option" <<<"$offered" || fail "bash does not complete $option after swg $command"
  done
done
[ "$(bash_complete list "")" = $'A.SWG\nb.swg\nsub.d' ] ||
  fail "bash offers other names than the archives and directories for swg list: $(bash_complete list "" | tr '\n' ' ')"
[ "$(bash_complete extract A.SWG --dir "")" = "sub.d" ] ||
  fail "bash offers other names than directories after --dir: $(bash_complete extract A.SWG --dir "" | tr '\n' ' ')"
[ "$(bash_complete codec "")" = $'decode\nencode' ] || fail "bash does not complete codec's encode and decode"
grep -qx NOTE.PAS <<<"$(bash_complete add A.SWG "")" || fail "bash offers no source files for swg add"

# --- zsh completion: the function loads in zsh's completion system and offers the same
zsh_complete() {
  (cd "$completion_dir" && HOME=$scratch zsh -f -c '
    zmodload zsh/zpty || exit 3
    zpty -b complete "zsh -f -i"
    zpty -w complete "fpath=($0 \$fpath); autoload -U compinit; compinit -u -D"
    zpty -w complete "zstyle \":completion:*\" list-separator \"\"; zstyle \":completion:*\" format \"\""
    zpty -w complete "PS1=; PROMPT_EOL_MARK=; setopt nobeep; LISTMAX=0"
    zpty -w -n complete "$1"$'"'"'\t'"'"'
    sleep 1
    zpty -w complete $'"'"'\C-u'"'"'"; print -r -- ZPTY_DONE"
    zpty -r -m complete out "*ZPTY_DONE*"
    print -r -- "$out"
    zpty -d complete' "$root/usr/share/zsh/vendor-completions" "$1") 2>&1 |
    tr -d '\r' | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g'
}
# The list zsh shows holds a line per choice, the word and its description.
offered=$(zsh_complete "swg ")
for command in "${commands[@]}"; do
  grep -qE "^$command +[a-zA-Z]" <<<"$offered" || fail "zsh does not complete the command $command"
done
for command in "${commands[@]}"; do
  [ "$command" = codec ] && continue
  command_options=$(sed -n "s/^  $command \(.*\)/\1/p" <<<"$usage" | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
  offered=$(zsh_complete "swg $command --")
  for option in $command_options; do
    grep -qE -- "^$option +[a-zA-Z]" <<<"$offered" || fail "zsh does not complete $option after swg $command"
  done
done
offered=$(zsh_complete "swg list ")
grep -qE "^A\.SWG +b\.swg +sub\.d/" <<<"$offered" && ! grep -q "note.txt" <<<"$offered" ||
  fail "zsh offers other names than the archives and directories for swg list: $offered"
grep -q "dir sub\.d/" <<<"$(zsh_complete "swg extract A.SWG --dir ")" ||
  fail "zsh does not complete the only directory after --dir"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "$(basename "$deb"): $(grep -c '^-' <<<"$listing") files, installs and runs"
