#!/bin/bash
# SIGTERM, SIGINT, SIGQUIT and a closed terminal while an entry is being edited: Snibox
# ends as after its own quit command, stores the edited text, saves the archive without
# asking, writes its settings and leaves the terminal as it found it, without a core file.
# (In raw mode Ctrl+C is a key; the signals come from outside.) When the archive cannot be saved, the
# complete new archive goes under a recovery name, named on standard error, exit code 1.
#
#   tests/e2e/snibox_terminate_test.sh path/to/snibox path/to/swg
set -u
# The checks read the screen as UTF-8 text (grep -E "─+" must repeat a character, not its
# last byte), whatever locale the caller has.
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

# One run: edit entry 1 in editor mode, then end the program with the given action.
run_case() {
    local how=$1
    local work socket
    work=$(mktemp -d)
    socket="snibox-term-$$-$how"
    tm() { tmux -L "$socket" "$@"; }
    screen() { tm capture-pane -p -t term 2>/dev/null; }
    await() {
        local i
        for i in $(seq 1 150); do
            screen | grep -qF -- "$1" && return 0
            sleep 0.1
        done
        fail "$how: the screen never showed: $1"
        return 1
    }
    printf 'program Eins;\r\nbegin\r\nend.\r\n\032' > "$work/EINS.PAS"
    (cd "$work" && "$swg" create "$work/SIGNAL.SWG" --subject "Signal" EINS.PAS >/dev/null)
    # blocked: the archive cannot be saved (a directory holds the name of its new file).
    [ "$how" = blocked ] && mkdir "$work/SIGNAL.\$\$\$"
    tm new-session -d -x 94 -y 28 -s term -c "$work" "sleep 600"
    tm set -g remain-on-exit on
    tm set -g status off
    tm respawn-pane -k -t term -c "$work" "'$snibox' 2> '$work/err'; echo \$? > '$work/status'"
    if await "Laden einer SWAG-Datei"; then
        tm send-keys -t term Enter
        await "Bedeutung der Flags"
        tm send-keys -t term Enter F3
        await "Alt-F3 Betrachtermodus"
        tm send-keys -t term -l "{vor dem Ende} "
        await "{vor dem Ende}"
        local pid
        # Snibox is the child of the pane's shell (never another test's Snibox).
        pid=$(pgrep -P "$(tm display-message -p -t term '#{pane_pid}')" || true)
        case "$how" in
            sigterm | blocked) [ -n "$pid" ] && kill -TERM "$pid" ;;
            sigint) [ -n "$pid" ] && kill -INT "$pid" ;;
            sigquit) [ -n "$pid" ] && kill -QUIT "$pid" ;;
            hangup) tm kill-server ;;  # the terminal goes away
        esac
        for i in $(seq 1 150); do
            [ -s "$work/status" ] && break
            [ "$how" = hangup ] && [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && break
            sleep 0.1
        done
        if [ "$how" != hangup ] && [ "$how" != blocked ]; then
            [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "$how: Snibox ended with status $(cat "$work/status" 2>/dev/null)"
            [ "$(tm display-message -p -t term '#{alternate_on}')" = 0 ] || fail "$how: the alternate screen is still on"
        fi
        [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && fail "$how: Snibox is still running"
        if [ "$how" = blocked ]; then
            # What could not be saved is named after the terminal is restored; the end is not 0.
            [ "$(cat "$work/status" 2>/dev/null)" = 1 ] || fail "$how: Snibox ended with status $(cat "$work/status" 2>/dev/null)"
            [ "$(tm display-message -p -t term '#{alternate_on}')" = 0 ] || fail "$how: the alternate screen is still on"
            grep -qF "$work/SIGNAL-gerettet.SWG" "$work/err" || fail "$how: standard error does not name the recovery archive: $(cat "$work/err")"
            grep -q "$(printf '\033')" "$work/err" && fail "$how: terminal output is mixed into the note"
            "$swg" show "$work/SIGNAL-gerettet.SWG" 1 | grep -qa "{vor dem Ende} program Eins;" || fail "$how: the recovery archive lacks the edit"
            tm kill-server >/dev/null 2>&1
            rm -rf "$work"
            return
        fi
        "$swg" show "$work/SIGNAL.SWG" 1 | grep -qa "{vor dem Ende} program Eins;" || fail "$how: the edit was not saved"
        [ -f "$work/snibox.ini" ] || fail "$how: no snibox.ini was written"
        [ -e "$work/~neu~.\$\$\$" ] && fail "$how: the working file was left behind"
        ls "$work"/core* >/dev/null 2>&1 && fail "$how: a core file was left"
    fi
    tm kill-server >/dev/null 2>&1
    rm -rf "$work"
}

run_case sigterm
run_case sigint
run_case sigquit
run_case hangup
run_case blocked

if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures check(s) of the termination test failed" >&2
    exit 1
fi
echo "PASS: SIGTERM, SIGINT, SIGQUIT and a closed terminal save the edit and end in order; an unsavable archive is recovered and named"
