#!/bin/bash
# An archive changed with F6 while the viewer shows an entry, then the all-archives
# search: the result archive is opened and shown as any archive opened (its entry list
# on the screen, the status line offering its keys), not an empty desktop with the
# archive open behind it (seen: only F5 brought the list back).
#
#   tests/e2e/search_after_archive_change_in_viewer_test.sh path/to/snibox path/to/swg
set -u
pane=f6viewer
source "$(dirname "$0")/snibox_session.sh" "$@"

use_collection_copy

start_snibox
await "Laden einer SWAG-Datei" || exit 1
await "ANSI.SWG"
tm send-keys -t f6viewer Enter
await "Übersicht aller Einträge" || exit 1
# The first entry in the viewer, then F6 opens ARCHIVES.SWG, the viewer still shown.
tm send-keys -t f6viewer Enter
await "gesamt:" || exit 1
tm send-keys -t f6viewer F6
await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t f6viewer Down
sleep 0.3
tm send-keys -t f6viewer Enter
await "ARCHIVE HANDLING" || exit 1

tm send-keys -t f6viewer F7
await "Archiveinträge suchen" || exit 1
tm send-keys -t f6viewer -l "bresenham"
tm send-keys -t f6viewer M-d
sleep 0.3
tm send-keys -t f6viewer Enter
await "Datei mit Suchergebnis benennen" || exit 1
tm send-keys -t f6viewer Enter
await "Suche nach: \"BRESENHAM\"" || fail "the result archive is not shown"
screen | tail -1 | grep -qF "F3 Editormodus" || fail "the status line offers no keys of the open result archive"

tm send-keys -t f6viewer M-x
expect_clean_exit
[ -f "$work/swag/!grepswg.SWG" ] || fail "the result archive !grepswg.SWG is missing"
finish "after F6 in the viewer the all-archives search shows its result archive"
