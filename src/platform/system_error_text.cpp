/*
 * Turns a system error number or the program's own IoProblem into a short German text for the
 * user; the two functions are independent and keep no state.
 */
#include "platform/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace snibox {

std::string systemErrorText(int errorNumber) {
    switch (errorNumber) {
        case EACCES:
        case EPERM: return "Keine Berechtigung";
        case ENOENT: return "Nicht gefunden";
        case ENOSPC:
        case EDQUOT: return "Datenträger voll";
        case EROFS: return "Schreibgeschütztes Dateisystem";
        case EIO: return "Ein-/Ausgabefehler";
        case EMFILE:
        case ENFILE: return "Zu viele offene Dateien";
        case ENAMETOOLONG: return "Name zu lang";
        case EEXIST: return "Die Datei existiert bereits";
        case EISDIR: return "Ist ein Verzeichnis";
        default: break;
    }
    // The returned std::string copies the text, so it does not depend on this local buffer after
    // the return.
    char buffer[256];
    // The GNU strerror_r returns the text, which need not be in the buffer.
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

std::string ioProblemText(IoProblem problem) {
    switch (problem) {
        case IoProblem::UnexpectedEnd: return "Unerwartetes Dateiende";
        case IoProblem::NotOpen: return "Die Datei ist nicht geöffnet";
        case IoProblem::TooLarge: return "Die Datei ist zu groß";
        // No error number reaches this function, so a System problem gets only the general text;
        // systemErrorText is the one that takes the number.
        case IoProblem::System:
        case IoProblem::Other: break;
    }
    return "Unbekannter Fehler";
}

}  // namespace snibox
