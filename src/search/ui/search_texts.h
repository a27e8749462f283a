#pragma once
// The search's words on the screen (UTF-8; the boxes convert them).
#include <cstdint>
#include <string>
#include <vector>

#include "search/collection_search.h"

namespace snibox {

// "Es wurden %d passende Einträge gefunden."
std::string foundEntriesText(std::uint32_t count);
inline constexpr const char* kNoneInArchiveText = "In diesem Archiv ist kein passender Eintrag vorhanden.";
inline constexpr const char* kNoMarkedMatchedText =
    "Keiner der markierten Einträge entsprach dem Suchmuster.\nAlle Markierungen wurden gelöscht.";
inline constexpr const char* kNoneInAnyArchiveText =
    "In keinem Archiv des eingestellten Pfades wurde ein passender Eintrag gefunden.";
inline constexpr const char* kExtendTargetTitle = "Zu erweiternde Ziel-Datei";
inline constexpr const char* kSearchOutOfMemoryText = "Für die Suche ist nicht genug Speicher frei.";

inline constexpr const char* kReplaceKeptResultText =
    "Das Suchergebnis ~.SWG ist noch vorhanden.\nSoll es überschrieben werden?";
inline constexpr const char* kResultMissingText = "Die Datei ist nicht mehr da.";

// The box after a run that found more than a result archive can hold.
std::string leftOutText(std::uint32_t leftOut);
// A result archive that could not be opened after the run.
std::string resultNotOpenedText(const std::string& path, const std::string& why);
// The box after a run that skipped archives: the first few by name, and how many.
std::string skippedArchivesText(const std::vector<SkippedArchive>& skipped);
// An extend target that is no SWAG archive of this kind.
std::string notSwagTargetText(const std::string& path);
// A failure while writing or reading the target.
std::string targetFailureText(const std::string& path, const std::string& systemText);
// A result name the file system refused.
std::string resultNameRefusedText(const std::string& name, const std::string& systemText);

}  // namespace snibox
