#!/bin/bash
# The road of one typical edit in a real terminal: start Snibox in a private tmux server
# (94 x 28) on a fresh directory holding one archive, choose it in the load dialog, view
# an entry, edit it, leave the editor, save, and end; then check the archive with swg.
#
#   tests/e2e/snibox_road_test.sh path/to/snibox path/to/swg
#
# Without tmux the test is skipped (exit 0 with a message).
set -u

snibox=${1:?snibox binary}
swg=${2:?swg binary}
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed; the terminal end-to-end test did not run"
    exit 0
fi
snibox=$(cd "$(dirname "$snibox")" && pwd)/$(basename "$snibox")
swg=$(cd "$(dirname "$swg")" && pwd)/$(basename "$swg")

work=$(mktemp -d)
socket="snibox-road-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

printf 'program Erster;\r\nbegin\r\n  WriteLn(%s);\r\nend.\r\n\032' "'eins'" > "$work/ERSTER.PAS"
printf 'program Zweiter;\r\nbegin\r\nend.\r\n\032' > "$work/ZWEITER.PAS"
(cd "$work" && "$swg" create "$work/STRASSE.SWG" --subject "Die Strasse" ERSTER.PAS ZWEITER.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t road; }
await() {
    local i
    for i in $(seq 1 50); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $1"
    screen >&2
    return 1
}

tm new-session -d -x 94 -y 28 -s road -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm respawn-pane -k -t road -c "$work" "'$snibox'; echo \$? > '$work/status'"

await "Laden einer SWAG-Datei" || exit 1
await "STRASSE.SWG"
tm send-keys -t road Enter
await "Die Strasse - Übersicht aller Einträge"
await "Bedeutung der Flags"
tm send-keys -t road Enter
await "Eintrag:  1"
await "program Erster;"
tm send-keys -t road F3
await "Alt-F3 Betrachtermodus"
tm send-keys -t road -l "{geändert} "
tm send-keys -t road M-F3
await "Flags: E"
await "Quelle: bearbeitet"
tm send-keys -t road F11
await "speichern?"
tm send-keys -t road M-j
await "{geändert} program Erster;"
tm send-keys -t road M-x
for i in $(seq 1 50); do
    [ -s "$work/status" ] && break
    sleep 0.1
done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "Snibox ended with status $(cat "$work/status" 2>/dev/null)"
[ "$(tm display-message -p -t road '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"

[ -f "$work/STRASSE.bak" ] || fail "no backup STRASSE.bak was kept"
[ -f "$work/snibox.ini" ] || fail "no snibox.ini was written"
[ -e "$work/~neu~.\$\$\$" ] && fail "the working file was left behind"
"$swg" verify "$work/STRASSE.SWG" >/dev/null || fail "the saved archive does not verify"
"$swg" show "$work/STRASSE.SWG" 1 | LC_ALL=C grep -qa "{ge.ndert} program Erster;" || fail "the saved entry lacks the edit"
"$swg" show "$work/STRASSE.SWG" 1 | grep -qa "Quelle:    bearbeitet" || fail "the saved entry's source is not bearbeitet"

if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures check(s) of the road test failed" >&2
    exit 1
fi
echo "PASS: the road of one typical edit works in tmux"
