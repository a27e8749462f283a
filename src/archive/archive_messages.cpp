#include "archive/archive_messages.h"

namespace snibox {

MessageText messageText(const ArchiveMessage& m) {
    switch (m.kind) {
        case ArchiveMessageKind::OldFormat:
            return {"Das ist eine Datei im alten Format! Benutzen Sie convert.exe!", mfError | mfOKButton};
        case ArchiveMessageKind::TooShort:
            return {m.path + "\nist zu kurz für ein SWAG-Archiv.", mfError | mfOKButton};
        case ArchiveMessageKind::Truncated:
            return {m.path + "\nist unvollständig: die Archivbeschreibung am Dateiende fehlt.", mfError | mfOKButton};
        case ArchiveMessageKind::NoEntries:
            return {m.path + "\nenthält keine Einträge.", mfError | mfOKButton};
        case ArchiveMessageKind::TooManyEntries:
            return {m.path + "\nenthält mehr als 65535 Einträge.", mfError | mfOKButton};
        case ArchiveMessageKind::EntryTooLarge:
            return {"Eintrag " + std::to_string(m.number) + " ist größer als 64000 Bytes\nund kann nicht geladen werden.",
                    mfError | mfOKButton};
        case ArchiveMessageKind::SaveFailed:
            return {"Die Änderungen konnten leider nicht gespeichert werden", mfError | mfOKButton};
        case ArchiveMessageKind::DiskAlmostFull:
            return {"Die Festplatte ist bald voll!\nBeenden Sie das Programm, ansonsten ist Datenverlust unvermeidlich!",
                    mfWarning | mfOKButton};
        case ArchiveMessageKind::IoFailure:
            return {"Fehler bei " + m.path + ":\n" + m.detail, mfError | mfOKButton};
    }
    return {"", mfError | mfOKButton};
}

}  // namespace snibox
