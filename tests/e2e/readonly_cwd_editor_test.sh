#!/bin/bash
# Editor mode in a directory that cannot be written: storing the edit needs a file in the
# current directory, so Alt+F3 fails with "Fehler beim Erzeugen der Datei ...". The user
# must still have a way back to the viewer (a second Alt+F3 that gives up the edit, or a
# box that asks); Alt+X is off in editor mode, so without one the only exit is a kill.
#
#   tests/e2e/readonly_cwd_editor_test.sh path/to/snibox path/to/swg
set -u
pane=rocwd
source "$(dirname "$0")/snibox_session.sh" "$@"

printf 'program Nur;\r\nbegin\r\nend.\r\n\032' > "$work/NUR.PAS"
mkdir "$work/ro"
(cd "$work" && "$swg" create "$work/ro/LESEN.SWG" --subject "Nur lesen" NUR.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }
chmod 755 "$work"
chmod 644 "$work/ro/LESEN.SWG"
chmod 555 "$work/ro"
# The shared cleanup removes the work directory; it needs the write bit back first.
trap 'chmod 755 "$work/ro" 2>/dev/null; cleanup' EXIT

# As root a directory's mode keeps nobody out; the program then runs as nobody.
run_as=""
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv is missing"; exit 77; }
    run_as="setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent"
fi

tm new-session -d -x 94 -y 28 -s "$pane" -c "$work/ro" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm respawn-pane -k -t "$pane" -c "$work/ro" "$run_as '$snibox' LESEN.SWG 2>/dev/null; echo \$? > '$work/status'"

await "Nur lesen - Übersicht aller Einträge" || exit 1
tm send-keys -t "$pane" Enter
await "program Nur;"
tm send-keys -t "$pane" F3
await "Alt-F3 Betrachtermodus" || exit 1
tm send-keys -t "$pane" -l "x"
tm send-keys -t "$pane" M-F3
await "Fehler beim Erzeugen" || exit 1
tm send-keys -t "$pane" Enter
sleep 0.5
tm send-keys -t "$pane" M-F3
way_out=0
for i in $(seq 1 30); do
    if screen | grep -qF "F3 Editormodus" || screen | grep -qF "Bestätigung"; then
        way_out=1
        break
    fi
    sleep 0.1
done
[ "$way_out" = 1 ] || { fail "after a failed store, Alt+X is off and Alt+F3 fails again: no way out of editor mode"; screen >&2; }

pid=$(pgrep -P "$(tm display-message -p -t "$pane" '#{pane_pid}')" || true)
[ -n "$pid" ] && kill -TERM "$pid"
sleep 1
finish "editor mode can be left in a directory that cannot be written"
