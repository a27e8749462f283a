#!/usr/bin/env bash
# Installs the Debian packages Snibox needs to build, run and test, when any is missing.
# Needs nothing when all are there; otherwise runs apt-get as root directly, through sudo
# for a user who has it, and without either prints the command to run once as root.
# apt's output goes to a log that is shown only when a step fails.
#
#   tools/install-deps.sh              everything for ./test.sh
#   tools/install-deps.sh --run-only   what ./run.sh needs
set -euo pipefail

run_packages=(cmake ninja-build g++)
test_packages=(clang clang-tidy clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev tmux fp-compiler xclip xvfb zsh
               dpkg-dev file man-db groff-base mandoc ripgrep)
packages=("${run_packages[@]}" "${test_packages[@]}")
[ "${1:-}" = "--run-only" ] && packages=("${run_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command_for_root="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
cannot_install() {
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "$1 Run this once as root (for example after 'su -'), then start again:" >&2
  echo "  $command_for_root" >&2
  exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || cannot_install "They need root to install, and sudo is not there."
  # Asks for the password here, on the terminal, not inside the quiet steps.
  sudo -v || cannot_install "sudo did not give root rights."
  as_root=(sudo)
fi

log=$(mktemp "${TMPDIR:-/tmp}/snibox-install-deps.XXXXXX")
trap 'rm -f "$log"' EXIT
# dpkg wants the sbin directories on the PATH, which a bare environment lacks.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
     apt-get -q -y -o Dpkg::Use-Pty=0)

# Runs one step with its output in the log; on failure shows the log and stops.
step() {
  local title=$1
  shift
  echo "$title"
  if ! "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "Failed: $title" >&2
    exit 1
  fi
}

step "Updating the package lists" "${apt[@]}" update
step "Installing: ${missing[*]}" "${apt[@]}" install --no-install-recommends "${missing[@]}"
