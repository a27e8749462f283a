/*
 * Turns the archive core's failures and refusals into text for the user. An IoError first becomes
 * an ArchiveMessage of plain values, which can outlive the catch block; messageText later gives
 * any message its German wording and severity.
 */
#include "archive/archive_messages.h"

namespace snibox {

ArchiveMessage ioFailureMessage(const IoError& error, std::uint32_t entry) {
    ArchiveMessage message{ArchiveMessageKind::IoFailure, error.fileName(), entry, error.systemText()};
    // The constructor takes neither the problem nor the errno value, so both are set afterwards;
    // otherwise they would stay at Other and 0.
    message.problem = error.problem();
    message.errorNumber = error.errorNumber();
    return message;
}

// Only a damaged entry and a nearly full disk are warnings; the other kinds are errors. What
// number means depends on the kind: ArchiveFull prints it as a count of entries, the two entry
// kinds as the number of one entry.
MessageText messageText(const ArchiveMessage& m) {
    switch (m.kind) {
        case ArchiveMessageKind::OldFormat:
            return {"Das ist eine Datei im alten Format! Benutzen Sie convert.exe!", MessageSeverity::Error};
        case ArchiveMessageKind::TooShort:
            return {m.path + "\nist zu kurz für ein SWAG-Archiv.", MessageSeverity::Error};
        case ArchiveMessageKind::Truncated:
            return {m.path + "\nist unvollständig: die Archivbeschreibung am Dateiende fehlt.", MessageSeverity::Error};
        case ArchiveMessageKind::NoEntries: return {m.path + "\nenthält keine Einträge.", MessageSeverity::Error};
        case ArchiveMessageKind::TooManyEntries:
            return {m.path + "\nenthält mehr als 65535 Einträge.", MessageSeverity::Error};
        case ArchiveMessageKind::TooLarge:
            return {m.path + "\nist zu groß für ein SWAG-Archiv.", MessageSeverity::Error};
        case ArchiveMessageKind::DescriptionNotAtEnd:
            return {m.path + "\nist beschädigt: die Einträge enden\nnicht vor der Archivbeschreibung\nam Dateiende.",
                    MessageSeverity::Error};
        case ArchiveMessageKind::ArchiveFull:
            return {m.path + "\nenthält bereits " + std::to_string(m.number) +
                        " Einträge;\nein Archiv fasst höchstens 65535.",
                    MessageSeverity::Error};
        case ArchiveMessageKind::EntryTooLarge:
            return {
                "Eintrag " + std::to_string(m.number) + " ist größer als 64000 Bytes\nund kann nicht geladen werden.",
                MessageSeverity::Error};
        case ArchiveMessageKind::EntryDamaged:
            return {
                "Eintrag " + std::to_string(m.number) + " ist beschädigt: sein Text\npasst nicht zu seiner Prüfsumme.",
                MessageSeverity::Warning};
        case ArchiveMessageKind::DiskAlmostFull:
            return {
                "Die Festplatte ist bald voll!\nBeenden Sie das Programm, ansonsten ist Datenverlust unvermeidlich!",
                MessageSeverity::Warning};
        case ArchiveMessageKind::IoFailure: return {"Fehler bei " + m.path + ":\n" + m.detail, MessageSeverity::Error};
    }
    // Reached only by a value that is none of the enumerators. As the switch has no default label,
    // compilers can warn when a new kind gets no case.
    return {"", MessageSeverity::Error};
}

}  // namespace snibox
