/*
 * Puts together the German messages of the search from counts, names and reasons, and leaves
 * showing them to the callers. Paths are cut down to name and extension first, so the directory
 * does not appear in a box.
 */
#include "search/ui/search_texts.h"

#include "archive/swag_format.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"

namespace snibox {

namespace {
constexpr std::size_t kSkippedNamesShown = 3;

std::string fileName(const std::string& path) {
    const PathParts parts = splitPath(path);
    return parts.name + parts.extension;
}
}  // namespace

std::string foundEntriesText(std::uint32_t count) {
    return "Es wurden " + std::to_string(count) + " passende Einträge gefunden.";
}

std::string skippedArchivesText(const std::vector<SkippedArchive>& skipped) {
    std::string names;
    // With five skipped archives the loop takes the first three and the line after it adds the
    // dots, giving "A.SWG, B.SWG, C.SWG, ..." after the full count of 5.
    for (std::size_t i = 0; i < skipped.size() && i < kSkippedNamesShown; ++i)
        names += (i ? ", " : "") + fileName(skipped[i].path);
    if (skipped.size() > kSkippedNamesShown) names += ", ...";
    // The count is that of the whole list, not of the names shown; exactly one gives the singular
    // "Archiv".
    return std::to_string(skipped.size()) + (skipped.size() == 1 ? " Archiv" : " Archive") +
           " übergangen (nicht lesbar oder kein SWAG-Archiv):\n" + names;
}

std::string leftOutText(std::uint32_t leftOut) {
    return "Das Suchergebnis ist auf " + std::to_string(kMaxEntries) + " Einträge begrenzt; " +
           std::to_string(leftOut) + (leftOut == 1 ? " Treffer wurde" : " Treffer wurden") + " nicht übernommen.";
}

std::string resultNotOpenedText(const std::string& path, const std::string& why) {
    return "Das Suchergebnis " + fileName(path) + " konnte nicht geöffnet werden:\n" + why;
}

std::string notSwagTargetText(const std::string& path) {
    return fileName(path) + " ist kein SWAG-Archiv.\nEs wurde nicht erweitert.";
}

std::string targetFailureText(const std::string& path, const std::string& systemText) {
    return "Fehler bei " + fileName(path) + ":\n" + systemText;
}

// Takes a bare file name, not a path, and puts it in the text unchanged.
std::string resultNameRefusedText(const std::string& name, const std::string& systemText) {
    return "Der Name " + name + " geht nicht:\n" + systemText;
}

}  // namespace snibox
