#!/bin/bash
# A compiler that takes its time, in a real terminal: while it runs a window counts the
# seconds; Esc stops it (the compiler and what it started end, the entry is not marked,
# the private directory is gone). SIGTERM to Snibox during a run stops the compiler too
# and ends the program as usual at once, saving the edit it holds, not after the time
# limit.
#
#   tests/e2e/compile_stop_road_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8
pane=compilestop
source "$(dirname "$0")/snibox_session.sh" "$@"

printf 'program Lang;\r\nbegin\r\nend.\r\n' > "$work/LANG.PAS"
(cd "$work" && "$swg" create "$work/LANG.SWG" --subject "Dauert" LANG.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }
# A stand-in of the Free Pascal dialect that never finishes by itself.
cat > "$work/fpc" <<SCRIPT
#!/bin/sh
pwd > '$work/where'
stat -c %a . > '$work/mode'
sleep 300 &
echo \$! > '$work/grandchild'
echo \$\$ > '$work/pid'
wait
SCRIPT
chmod 755 "$work/fpc"
printf '[Compiler]\r\nCompiler=%s\r\n' "$work/fpc" > "$work/snibox.ini"
# Snibox inherits it from the tmux server.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

# Waits up to 15 seconds for a file to be written.
await_file() {
    local i
    for i in $(seq 1 150); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "$1 was never written"
    return 1
}
# A process that ended (a zombie not yet reaped by init has ended too), within 5 seconds.
expect_gone() {
    local pid i
    pid=$(cat "$work/$1" 2>/dev/null) || { fail "no $1"; return; }
    for i in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        grep -q ') Z' "/proc/$pid/stat" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$2: the process $1 ($pid) is still running"
    kill -KILL "$pid" 2>/dev/null
}
expect_private_directory_gone() {
    [ -z "$(ls -A "$work/tmp")" ] || fail "$1: the private directory is still there: $(ls -A "$work/tmp")"
    local scratch
    for scratch in '~' '~.pas'; do
        [ -e "$work/$scratch" ] && fail "$1: the scratch file $scratch is in the working directory"
    done
}

start_snibox
await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t "$pane" Enter
await "Übersicht aller Einträge" || exit 1

# Esc during the run.
tm send-keys -t "$pane" F9
await "Compiler läuft ... 0 s   (Esc bricht ab)"
await_file "$work/pid"
await "Compiler läuft ... 2 s"
case "$(cat "$work/where")" in
    "$work/tmp/snibox-compile-"*) ;;
    *) fail "the compiler ran in $(cat "$work/where"), not in a private directory under \$TMPDIR" ;;
esac
[ "$(cat "$work/mode")" = 700 ] || fail "the private directory has the mode $(cat "$work/mode")"
tm send-keys -t "$pane" Escape
await "Übersetzung abgebrochen"
expect_gone pid "after Esc"
expect_gone grandchild "after Esc"
expect_private_directory_gone "after Esc"
tm send-keys -t "$pane" Enter
sleep 0.3
screen | grep -qE '^.{8}[C?] +1 ' && fail "a stopped run marked the entry"

# SIGTERM during a run from the editor.
rm -f "$work/pid" "$work/grandchild"
tm send-keys -t "$pane" Enter
await "program Lang;"
tm send-keys -t "$pane" F3
await "Alt-F3 Betrachtermodus"
tm send-keys -t "$pane" -l "{vor dem Ende} "
tm send-keys -t "$pane" F9
await "Compiler läuft"
await_file "$work/pid"
# Snibox is the child of the pane's shell (never another test's Snibox).
snibox_pid=$(pgrep -P "$(tm display-message -p -t "$pane" '#{pane_pid}')" || true)
if [ -n "$snibox_pid" ]; then
    kill -TERM "$snibox_pid"
    expect_clean_exit
    kill -0 "$snibox_pid" 2>/dev/null && fail "Snibox is still running after SIGTERM"
else
    fail "Snibox was not found"
fi
expect_gone pid "after SIGTERM"
expect_gone grandchild "after SIGTERM"
expect_private_directory_gone "after SIGTERM"
[ "$(tm display-message -p -t "$pane" '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"
"$swg" show "$work/LANG.SWG" 1 | grep -qa "{vor dem Ende} program Lang;" || fail "the edit was not saved at the end"
# The flags column of the list holds neither C nor ?.
flags=$("$swg" list "$work/LANG.SWG" | sed -n 2p | cut -c6-12)
case "$flags" in *C* | *'?'*) fail "a stopped run marked the entry: $flags" ;; esac

finish "the run counts its seconds, Esc stops it, SIGTERM during a run ends Snibox in order at once"
