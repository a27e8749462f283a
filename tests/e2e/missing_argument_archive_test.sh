#!/bin/bash
# "snibox ARCHIVE" with a name that does not exist (a typo): Snibox shows the load dialog;
# after Esc and Alt+X the remembered archive and entry of snibox.ini must stay as they
# were, since no archive was opened in the run. The next plain start would otherwise
# forget the archive the user worked on.
#
#   tests/e2e/missing_argument_archive_test.sh path/to/snibox path/to/swg
set -u
pane=missing
source "$(dirname "$0")/snibox_session.sh" "$@"

printf 'program Eins;\r\nbegin\r\nend.\r\n\032' > "$work/EINS.PAS"
printf 'program Zwei;\r\nbegin\r\nend.\r\n\032' > "$work/ZWEI.PAS"
(cd "$work" && "$swg" create "$work/ECHT.SWG" --subject "Echt" EINS.PAS ZWEI.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }
printf '[Allgemein]\r\nEinstellungenMerken=5\r\n\r\n[zuletzt]\r\nArchiv=%s\r\nEintrag=1\r\n' "$work/ECHT.SWG" > "$work/snibox.ini"

tm new-session -d -x 94 -y 28 -s "$pane" -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm respawn-pane -k -t "$pane" -c "$work" "'$snibox' NIXDA.SWG; echo \$? > '$work/status'"

await "gibt es nicht." || exit 1
tm send-keys -t "$pane" Enter
await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t "$pane" Escape
sleep 0.5
tm send-keys -t "$pane" M-x
expect_clean_exit

ini=$(tr -d '\r' < "$work/snibox.ini")
grep -qxF "Archiv=$work/ECHT.SWG" <<<"$ini" || fail "the remembered archive was replaced: $(grep '^Archiv=' <<<"$ini")"
grep -qxF "Eintrag=1" <<<"$ini" || fail "the remembered entry was replaced: $(grep '^Eintrag=' <<<"$ini")"

finish "a missing archive on the command line leaves the remembered one alone"
