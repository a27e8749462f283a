#!/bin/bash
# Settings that cannot be written at the end: Alt+X shows "Fehler beim Schreiben der
# Initialisierungsdatei", the old snibox.ini stays as it was, and Snibox ends with status
# 1 so that a calling script learns that the settings were lost.
#
#   tests/e2e/settings_unwritable_exit_test.sh path/to/snibox path/to/swg
set -u
pane=inistatus
source "$(dirname "$0")/snibox_session.sh" "$@"

printf '[Allgemein]\r\nMinKBDiskFree=500\r\n' > "$work/snibox.ini"
cp "$work/snibox.ini" "$work/expected.ini"
# A directory holds the name of the temporary file, for root as for anybody.
mkdir "$work/~~~~~~~.ini"
start_snibox

await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t "$pane" Escape
sleep 0.3
tm send-keys -t "$pane" M-x
await "Initialisierungsdatei" || exit 1
tm send-keys -t "$pane" Enter
for i in $(seq 1 150); do
    [ -s "$work/status" ] && break
    sleep 0.1
done
status=$(cat "$work/status" 2>/dev/null)
[ "$status" = 1 ] || fail "Snibox ended with status '$status' after the settings could not be written"
cmp -s "$work/snibox.ini" "$work/expected.ini" || fail "the old snibox.ini was changed"

finish "unwritable settings end with status 1 and keep the old file"
