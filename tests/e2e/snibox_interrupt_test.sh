#!/bin/bash
# kill -INT and kill -QUIT while an entry is being edited end Snibox as SIGTERM does: the
# edited text stored, the archive saved without asking, the settings written, the
# terminal as it was. (In raw mode Ctrl+C is a key; the signals come from outside.)
#
#   tests/e2e/snibox_interrupt_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8

snibox=${1:?snibox binary}
swg=${2:?swg binary}
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed; the terminal end-to-end test did not run"
    exit 77
fi
snibox=$(cd "$(dirname "$snibox")" && pwd)/$(basename "$snibox")
swg=$(cd "$(dirname "$swg")" && pwd)/$(basename "$swg")

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

run_case() {
    local sig=$1
    local work socket
    work=$(mktemp -d)
    socket="snibox-int-$$-$sig"
    tm() { tmux -L "$socket" "$@"; }
    screen() { tm capture-pane -p -t term 2>/dev/null; }
    await() {
        local i
        for i in $(seq 1 150); do
            screen | grep -qF -- "$1" && return 0
            sleep 0.1
        done
        fail "$sig: the screen never showed: $1"
        return 1
    }
    printf 'program Eins;\r\nbegin\r\nend.\r\n\032' > "$work/EINS.PAS"
    (cd "$work" && "$swg" create "$work/SIGNAL.SWG" --subject "Signal" EINS.PAS >/dev/null)
    tm new-session -d -x 94 -y 28 -s term -c "$work" "sleep 600"
    tm set -g remain-on-exit on
    tm set -g status off
    tm respawn-pane -k -t term -c "$work" "'$snibox' 2> '$work/err'; echo \$? > '$work/status'"
    if await "Laden einer SWAG-Datei"; then
        tm send-keys -t term Enter
        await "Bedeutung der Flags"
        tm send-keys -t term Enter F3
        await "Alt-F3 Betrachtermodus"
        tm send-keys -t term -l "{vor dem $sig} "
        await "{vor dem $sig}"
        local pid
        # Snibox is the child of the pane's shell (never another test's Snibox).
        pid=$(pgrep -P "$(tm display-message -p -t term '#{pane_pid}')" || true)
        [ -n "$pid" ] && kill "-$sig" "$pid"
        for i in $(seq 1 150); do
            [ -s "$work/status" ] && break
            sleep 0.1
        done
        [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "$sig: Snibox ended with status $(cat "$work/status" 2>/dev/null): $(cat "$work/err")"
        [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && fail "$sig: Snibox is still running"
        [ "$(tm display-message -p -t term '#{alternate_on}')" = 0 ] || fail "$sig: the alternate screen is still on"
        "$swg" show "$work/SIGNAL.SWG" 1 | grep -qa "{vor dem $sig} program Eins;" || fail "$sig: the edit was not saved"
        [ -f "$work/snibox.ini" ] || fail "$sig: no snibox.ini was written"
        [ -e "$work/~neu~.\$\$\$" ] && fail "$sig: the working file was left behind"
        ls "$work"/core* >/dev/null 2>&1 && fail "$sig: a core file was left"
    fi
    tm kill-server >/dev/null 2>&1
    rm -rf "$work"
}

run_case INT
run_case QUIT

if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures check(s) of the interrupt test failed" >&2
    exit 1
fi
echo "PASS: kill -INT and kill -QUIT save the edit and end in order"
