# Shared by the end-to-end tests of Snibox (sourced, not run): a private tmux server with
# one 94 x 28 pane that runs Snibox in a work directory of its own, and the helpers that
# read and wait for its screen. Set pane before sourcing; it sets snibox, swg and work.
#
#   pane=road; source "$(dirname "$0")/snibox_session.sh" "$1" "$2"

# The checks read the screen as UTF-8 text (grep -E "─+" must repeat a character, not its
# last byte), whatever locale the caller has.
export LC_ALL=C.UTF-8

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed; the terminal end-to-end test did not run"
    exit 77
fi
snibox=$(cd "$(dirname "${1:?snibox binary}")" && pwd)/$(basename "$1")
swg=$(cd "$(dirname "${2:?swg binary}")" && pwd)/$(basename "$2")
work=$(mktemp -d)
socket="snibox-e2e-$$-$pane"
failures=0

tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t "$pane" 2>/dev/null; }
# Waits up to 15 seconds for the text (a fixed string) on the screen: a loaded machine
# running the sanitizer build may be slow.
await() {
    local i
    for i in $(seq 1 150); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $1"
    screen >&2
    return 1
}
# Starts Snibox in the work directory; its exit status goes to $work/status.
start_snibox() {
    tm new-session -d -x 94 -y 28 -s "$pane" -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
    tm set -g remain-on-exit on
    tm set -g status off
    tm respawn-pane -k -t "$pane" -c "$work" "'$snibox'; echo \$? > '$work/status'"
}
# Waits up to 15 seconds for Snibox to end and checks that it ended well.
expect_clean_exit() {
    local i
    for i in $(seq 1 150); do
        [ -s "$work/status" ] && break
        sleep 0.1
    done
    [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "Snibox ended with status $(cat "$work/status" 2>/dev/null)"
}
# The verdict: exit 1 with the count of failed checks, or the passing line.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "FAIL: $failures check(s) failed" >&2
        exit 1
    fi
    echo "PASS: $1"
}
# A copy of the real collection in $work/swag, named as the archive directory in the
# work directory's snibox.ini.
use_collection_copy() {
    local collection=${SNIBOX_FIXTURES_DIR:?fixtures}/swag-collection
    mkdir "$work/swag"
    cp "$collection"/*.SWG "$work/swag/"
    chmod u+w "$work/swag"/*.SWG
    printf '[Verzeichnisse]\r\nSwagDir=%s\r\n' "$work/swag" > "$work/snibox.ini"
}
