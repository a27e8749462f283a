#!/bin/bash
# Unsaved work survives a crash: stored texts, a deletion and the archive's subject, the
# program killed with SIGKILL after each, restarted, the changes taken up with "Ja", and
# at the end F11. The saved archive must be byte for byte the one a run without the crash
# saves.
#
#   tests/e2e/crash_recovery_test.sh path/to/snibox path/to/swg
set -u
pane=crash
source "$(dirname "$0")/snibox_session.sh" "$1" "$2"
top=$work
# The runs below move $work into their own directories; the whole tree goes at the end.
trap 'tm kill-server >/dev/null 2>&1; rm -rf "$top"' EXIT

# The same archive for both runs, byte for byte.
printf 'program Eins;\r\nbegin\r\nend.\r\n\032' > "$top/EINS.PAS"
printf 'program Zwei;\r\nbegin\r\nend.\r\n\032' > "$top/ZWEI.PAS"
printf 'program Drei;\r\nbegin\r\nend.\r\n\032' > "$top/DREI.PAS"
(cd "$top" && "$swg" create "$top/CRASH.SWG" --subject "Absturz" EINS.PAS ZWEI.PAS DREI.PAS >/dev/null)
for run in reference crashed; do
    mkdir "$top/$run"
    cp "$top/CRASH.SWG" "$top/$run/"
done
tm new-session -d -x 94 -y 28 -s crash -c "$top" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off

# Starts Snibox in the run's directory and opens the archive from the load dialog.
start() {
    rm -f "$work/status"
    tm respawn-pane -k -t crash -c "$work" "'$snibox'; echo \$? > '$work/status'"
    await "Laden einer SWAG-Datei" && tm send-keys -t crash Enter
}
# The program dies as under the out-of-memory killer: no signal handler, nothing saved.
crash() {
    sleep 0.5
    local pid
    pid=$(pgrep -P "$(tm display-message -p -t crash '#{pane_pid}')" || true)
    [ -n "$pid" ] && kill -KILL "$pid"
    for i in $(seq 1 50); do [ -s "$work/status" ] && break; sleep 0.1; done
    [ -e "$work/~neu~.jnl" ] || fail "no journal after the crash"
}
# After a crash: the question, and "Ja" (Enter, the default).
recover() {
    start
    await "wiederherstellen?" && tm send-keys -t crash Enter
    sleep 0.3
    screen | grep -qF "wiederherstellen?" && fail "the question stayed"
    tm send-keys -t crash F5
    await "Bedeutung der Flags"
}

# Edits the entry the keys select (Home: the first, End: the last).
edit() {
    tm send-keys -t crash "$1" Enter F3
    await "Alt-F3 Betrachtermodus"
    tm send-keys -t crash -l "{nach dem Absturz} "
    tm send-keys -t crash M-F3
    await "Quelle: bearbeitet"
    tm send-keys -t crash F5
    await "Bedeutung der Flags"
}
delete_second() { tm send-keys -t crash Home Down DC; sleep 0.3; }
# The archive's subject, through the menu (F10, Archiv, "Archivbeschreibung ändern").
subject() {
    tm send-keys -t crash F10
    sleep 0.2
    tm send-keys -t crash Right Enter
    await "Archivbeschreibung"
    tm send-keys -t crash a
    await "Archivbeschreibung der Datei"
    tm send-keys -t crash -l "Neuer Titel"
    tm send-keys -t crash Enter
    await "Neuer Titel"
}
save_and_end() {
    tm send-keys -t crash F11
    await "speichern?" && tm send-keys -t crash M-j
    sleep 0.5
    tm send-keys -t crash M-x
    for i in $(seq 1 150); do [ -s "$work/status" ] && break; sleep 0.1; done
    [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "$work: Snibox ended with status $(cat "$work/status" 2>/dev/null)"
}

# Without a crash.
work=$top/reference
start
await "Bedeutung der Flags"
edit Home
subject
delete_second
edit End
save_and_end

# With a crash after each change.
work=$top/crashed
start
await "Bedeutung der Flags"
edit Home
crash
cmp -s "$top/CRASH.SWG" "$work/CRASH.SWG" || fail "the archive changed before saving"
recover
subject
crash
recover
delete_second
crash
recover
edit End
crash
recover
save_and_end

cmp "$top/reference/CRASH.SWG" "$top/crashed/CRASH.SWG" || fail "the archive saved after the crashes differs from the one saved without"
"$swg" show "$top/crashed/CRASH.SWG" 1 | grep -qa "{nach dem Absturz} program Eins;" || fail "the edit is not in the saved archive"
"$swg" list "$top/crashed/CRASH.SWG" | grep -q "Zwei\|ZWEI" && fail "the deleted entry is still in the saved archive"
"$swg" list "$top/crashed/CRASH.SWG" | head -1 | grep -q "Neuer Titel" || fail "the subject is not in the saved archive"
for left in "~neu~.jnl" "~neu~.\$\$\$"; do
    [ -e "$top/crashed/$left" ] && fail "$left was left behind after saving"
done

finish "after SIGKILL following each change the recovered archive saves as the one without the crash"
