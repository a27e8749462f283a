/*
 * Finds the status line hint for a help context by binary search in a constant table of context
 * and text pairs. One context, 0x0405, is answered ahead of the search because its text depends on
 * the state of the selected entry, which the caller passes in. Nothing is allocated or changed:
 * each result is a view of a string literal or an empty view, so it may be kept for the whole run.
 * The texts are UTF-8, and the main application converts them to the code page before the status
 * line gets them.
 */
#include "shell/hint_texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace snibox::shell {

namespace {

// One row of the table. The text is a view of a literal, which lets the whole table be a
// compile-time constant and lets hintFor hand the text out without copying it. Each context may
// stand in the table once: of two rows with the same number the search would only ever reach the
// first, and the second text would never be shown.
struct Hint {
    std::uint16_t context;
    std::string_view text;
};

// Sorted by context. "►" is the code page's 0x10 once converted.
constexpr Hint kHints[] = {
    {0x0400, "Informationen über dieses umwerfende Programm"},
    {0x0401, "Speichert aktuellen Eintrag als *.PAS-Datei"},
    {0x0402, "Zeigt die Liste aller Einträge der Archivdatei an"},
    {0x0403, "Wechselt zum vorigen ungelöschten Eintrag"},
    {0x0404, "Wechselt zum nächsten ungelöschten Eintrag"},
    {0x0406, "Fügt dem Archiv eine *.PAS-Datei hinzu"},
    {0x0407, "Zeigt die Liste aller Archivdateien an"},
    {0x0408, "Zeigt den ausgewählten Eintrag an"},
    {0x0409, "Löscht die gewünschten speicherbaren Flags"},
    {0x040A, "Übersetzt den aktuellen Eintrag mit dem externen Compiler"},
    {0x040B, "Erzeugt neues SWAG-Archiv + kopiert aktuellen Eintrag hinein"},
    {0x040C, "Kopiert den aktuellen Eintrag in ein anderes SWAG-Archiv"},
    {0x040D, "Verschiebt den aktuellen Eintrag innerhalb des Archives"},
    {0x040E, "Kopiert die markierten Einträge in ein anderes SWG-Archiv"},
    {0x040F, "Editiermöglichkeit für die Archivbeschreibung im Dateikopf"},
    {0x0410, "Speichert alle bisher vorgenommenen Änderungen an der geöffneten Datei"},
    {0x0411, "Verwirft alle bisher vorgenommenen Änderungen an der geöffneten Datei"},
    {0x0413, "Die umfangreiche Text-Suchfunktion..."},
    {0x0414, "Wechselt zum vorigen markierten Eintrag"},
    {0x0415, "Wechselt zum nächsten markierten Eintrag"},
    {0x0416, "Extrahiert alle markierten Einträge in einzelne Dateien"},
    {0x0417, "Editiermöglichkeit für Betreff und Autor"},
    {0x0418, "Überträgt das Wort, auf dem der Cursor steht, in den Suchkey"},
    {0x0421, "Wechselt in den Editormodus für den Text"},
    {0x0422, "Wechselt vom Editor- zurück in den Betrachtermodus"},
    {0x0431, "Zeigt Snibox-Zwischenablage an"},
    {0x0441, "Kopiert markierten Text in die Windows-Zwischenablage"},
    {0x0442, "Fügt gesamten Text aus der Windows-Zwischenablage ein"},
    {0x0501, "Alles auf Programmebene..."},
    {0x0502, "Alles auf Eintragsebene..."},
    {0x0503, "Der integrierte Editor..."},
    {0x0504, "Liste aller vorhandenen Fenster..."},
    {0x0505, "Veränderbare Einstellungen..."},
    {0x0506, "Alles auf Archivebene..."},
    {0x0900, "Auswählen: Kleinbuchstaben - Datei   Großbuchstaben - Pfad"},
    {0x0910, "Angabe des Dateinamens ohne Erweiterung"},
    {0x0911, "Der thematische Schwerpunkt des neuen Archives"},
    {0x0915, "Eingabe einer treffenderen Themenbeschreibung"},
    {0x0920, "Maximal 40 Zeichen Angaben zum Thema des Eintrags"},
    {0x0921, "Maximal 35 Zeichen Angaben zum geistigen Vater des Eintrags"},
    {0x0922, "Maximal 70 Zeichen Suchbegriffe für Schnellsuche, getrennt durch Kommas"},
    {0x1001, "Benehmen von Snibox ändern..."},
    {0x1002, "Alles zum Kommandozeilencompiler..."},
    {0x1010, "Die zu suchende Zeichenkette (groß/klein wird ignoriert)"},
    {0x1020, "So werden sowohl Betreffs als auch Texte durchsucht"},
    {0x1021, "So werden die Betreffs, aber nicht die Texte durchsucht"},
    {0x1022, "So wird nur die aktuelle SWG-Datei durchsucht"},
    {0x1023, "So werden alle SWG-Dateien im Archiv-Verzeichnis durchsucht"},
    {0x1030, "Vorhandene Markierungen (►) werden vor Suchbeginn gelöscht"},
    {0x1031, "Vorhandene Markierungen (►) bleiben bei der Suche bestehen"},
    {0x1032, "Durchsucht markierte Einträge und demarkiert nichtzutreffende"},
    {0x1111, "Einstellen des Standardverzeichnisses für die Archivdateien"},
    {0x1112, "Einstellen des Standardverzeichnisses für extrahierte Dateien"},
    {0x1113, "Einstellen des Standardverzeichnisses für Quelldateien"},
    {0x1114, "Dateiname, falls Eintrag ohne Unit- oder Programmnamen ist"},
    {0x1115, "Falls weniger Platz vorhanden ist, beschwert sich Snibox"},
    {0x1120, "So muß beim nächsten Start erneut ein Archiv gewählt werden"},
    {0x1121, "So wird zum Feierabend der gewählte Archiveintrag gemerkt"},
    {0x1122, "Datei SNIBOX.INI steht im Startverzeichnis des Programmes"},
    {0x1123, "Datei SNIBOX.INI steht im gleichen Verzeichnis wie SNIBOX.EXE"},
    {0x1124, "So werden keine Markierungen mit dem Archiv gespeichert"},
    {0x1125, "So werden die Markierungen ►, X, C und ? gespeichert"},
    {0x1126, "Sicherheitskopien *.BAK von bearbeiteten Archiven erhalten"},
    {0x1127, "Zum Programmende werden *.BAK im SWAG-Verzeichnis gelöscht"},
    {0x1128, "Angaben für Autor, Betreff und Suchkey müssen von Hand eingegeben werden"},
    {0x1129, "Beim Einfügen eines neuen Eintrags wird dieser entsprechend ausgewertet"},
    {0x1220, "So bleibt die Markierung ► (ausgewählt) erhalten"},
    {0x1221, "So wird die Markierung ► (ausgewählt) entfernt"},
    {0x1222, "So bleiben die Markierungen x und X (extrahiert) erhalten"},
    {0x1223, "So werden die Markierungen x und X (extrahiert) entfernt"},
    {0x1224, "So bleibt die Markierung C (erfolgreich compiliert) erhalten"},
    {0x1225, "So wird die Markierung C (erfolgreich compiliert) entfernt"},
    {0x1226, "So bleibt die Markierung ? (erfolglos compiliert) erhalten"},
    {0x1227, "So wird die Markierung ? (erfolglos compiliert) entfernt"},
    {0x1230, "Reset gilt nur für Markierungen des aktuellen Eintrags"},
    {0x1231, "Reset gilt für Markierungen aller Einträge des Archives"},
    {0x1301, "Hier MUSS der komplette Pfad von TPC.EXE oder BPC.EXE stehen"},
    {0x1302, "Löscht alle Pfade der gewählten Option"},
    {0x1303, "Fügt der gewählten Option einen weiteren Pfad hinzu"},
    {0x1304, "Erzeugt TPU-Unit oder Real-Mode-EXE"},
    {0x1305, "Erzeugt TPP-Unit oder Protected-Mode-EXE"},
    {0x1306, "Erzeugt TPW-Unit oder Windows-EXE"},
    {0x1400, "Das 1. Zeichen muß ein \"!\" sein, um doppelte Suchergebnisse zu vermeiden"},
    {0xF000, "Entpacke SWAG-Archiv..."},
    {0xF001, "Erzeuge Sicherheitskopie..."},
    {0xF002, "Lade SWAG-Archiv..."},
    {0xF003, "Komprimiere SWAG-Archiv..."},
    {0xF004, "Ich bitte um etwas Geduld..."},
    {0xF005, "Speichere SWAG-Archiv..."},
    {0xF006, "Entpacke Ziel-Archiv..."},
    {0xF007, "Komprimiere Ziel-Archiv..."},
    {0xF008, "Auswahlbalken an gewünschte Position und ENTER drücken"},
    {0xFF07, "Zwischendurch mal Dos aufrufen"},
    {0xFF08, "Wenn ich keine Lust mehr hab ..."},
    {0xFF10, "Macht letzte Editor-Aktion rückgängig"},
    {0xFF11, "Verschiebt markierten Text in die Snibox-Zwischenablage"},
    {0xFF12, "Kopiert markierten Text in die Snibox-Zwischenablage"},
    {0xFF13, "Fügt markierten Text aus der Snibox-Zwischenablage ein"},
    {0xFF14, "Löscht markierten Text"},
};

}  // namespace

// The flag matters for context 0x0405 alone and is ignored for every other one, which is why it
// can default to false. The main application relies on this: it looks up the selected entry's
// deleted flag only when the context is 0x0405 and passes false otherwise. With no archive open or
// no valid selection it passes false too, so the hint then speaks of deleting.
std::string_view hintFor(std::uint16_t context, bool selectedEntryDeleted) {
    // This context has two texts where a table row holds one, so it is settled here and has no
    // row: the table goes from 0x0404 straight to 0x0406. Without this branch the search would
    // stop at 0x0406, find no match and return an empty hint.
    if (context == 0x0405)
        return selectedEntryDeleted ? "Schaltet Löschmarkierung für den gewählten Eintrag aus"
                                    : "Löscht den gewählten Eintrag";
    // Yields the first row whose context is not less than the one asked for, which need not be an
    // exact match. This holds only while the rows ascend by context; a row added out of order can
    // make its own hint, or those of its neighbours, impossible to find, with no error to show for
    // it. The comparison takes a row and a bare number, so no Hint has to be built for the search.
    const auto it = std::lower_bound(
        std::begin(kHints), std::end(kHints), context, [](const Hint& h, std::uint16_t c) { return h.context < c; });
    // The end test must come first, since a context above the last row, such as 0xFF15, gives the
    // end iterator, which must not be dereferenced. The equality test then sorts out the gaps:
    // 0x0412 has no row, so the search stops at 0x0413, and without the test that row's search
    // hint would appear. Both cases return an empty view.
    return it != std::end(kHints) && it->context == context ? it->text : std::string_view{};
}

}  // namespace snibox::shell
