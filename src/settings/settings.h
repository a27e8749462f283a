#pragma once
// The user's settings: the working directories, the name base for extracted files, the
// five switches and the external compiler's configuration, with their INI keys and
// defaults, loaded at start-up and stored back at the end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_messages.h"
#include "settings/ini_file.h"
#include "settings/program_places.h"

namespace snibox {

class ArchiveState;

// Room of every path held in the settings and of the remembered archive: the capacity of
// an INI value. A longer value is refused, never cut.
inline constexpr std::size_t kPathCapacity = 130;
inline constexpr std::size_t kExpandNameCapacity = 8;
inline constexpr std::string_view kDefaultExpandName = "SWAG0000";

// The bits of EinstellungenMerken, in the order of their check boxes.
enum : std::uint32_t {
    kRememberArchive = 0x01,  // reopen the last archive and entry at the next start
    kIniInProgramDir = 0x02,  // write the INI file into the program's directory
    kStoreMarks = 0x04,       // changes of the storable marks count as archive changes
    kDeleteBackups = 0x08,    // delete "*.bak" in SwagDir at exit
    kAutomaticHeader = 0x10,  // derive a new entry's header from its text
};
inline constexpr std::uint32_t kDefaultEinstellungenMerken = kRememberArchive | kStoreMarks;
inline constexpr std::int32_t kDefaultMinKBDiskFree = 2000;

// Sections and keys, written exactly so.
namespace ini {
inline constexpr std::string_view kDirectories = "Verzeichnisse";
inline constexpr std::string_view kGeneral = "Allgemein";
inline constexpr std::string_view kLast = "zuletzt";
inline constexpr std::string_view kCompilerSection = "Compiler";

inline constexpr std::string_view kSwagDir = "SwagDir";
inline constexpr std::string_view kImportDir = "ImportDir";
inline constexpr std::string_view kExportDir = "ExportDir";
inline constexpr std::string_view kEinstellungenMerken = "EinstellungenMerken";
inline constexpr std::string_view kMinKBDiskFree = "MinKBDiskFree";
inline constexpr std::string_view kArchiv = "Archiv";
inline constexpr std::string_view kEintrag = "Eintrag";
inline constexpr std::string_view kNextExpandName = "NextExpandName";
inline constexpr std::string_view kZielumgebung = "Zielumgebung";
inline constexpr std::string_view kCompiler = "Compiler";
inline constexpr std::string_view kTplUndCfgPfad = "TPL_und_CFG-Pfad";
inline constexpr std::string_view kIncludePfad = "Include-Pfad";
inline constexpr std::string_view kObjectPfad = "Object-Pfad";
inline constexpr std::string_view kUnitPfad = "Unit-Pfad";
}  // namespace ini

// Field names follow the INI keys ("-" becomes "_"). The general options dialog works
// on the first six fields, the compiler options dialog on the last six. MinKBDiskFree
// itself lives in ArchiveState::minKBDiskFree, where checkDiskSpace uses it, and the
// remembered archive is ArchiveState::archivePath.
struct Settings {
    std::string SwagDir;                             // directory of the archives
    std::string ImportDir;                           // source files offered for a new entry
    std::string ExportDir;                           // where entries are extracted
    std::string NextExpandName{kDefaultExpandName};  // up to 8 characters, no extension
    std::string MinKBDiskFreeText;                   // working copy of the general options dialog
    std::uint32_t EinstellungenMerken = kDefaultEinstellungenMerken;
    std::string Compiler;          // full path of the command-line compiler
    std::string TPL_und_CFG_Pfad;  // directories, each followed by ";"
    std::string Include_Pfad;
    std::string Unit_Pfad;
    std::string Object_Pfad;
    std::uint16_t Zielumgebung = 0;  // 0 DOS real mode, 1 DOS protected mode, 2 Windows

    bool has(std::uint32_t bit) const { return (EinstellungenMerken & bit) != 0; }
};

// The directory stored under section/key; when it is missing, longer than a path may be,
// or names no existing directory, the current directory, which is stored back at once.
std::string readDirectorySetting(IniFile& ini, std::string_view section, std::string_view key,
                                 const ProgramPlaces& places);

// Whether the last archive was reopened, and what opening it had to say (a refusal, or
// the remembered entry's problems), for the caller to show.
struct SettingsLoaded {
    bool reopened = false;
    std::vector<ArchiveMessage> messages;
};

// Fills the settings from the INI data and, when bit 0 asks for it, reopens the last
// archive at the remembered entry. The next free extraction name and the directories
// that had to be replaced are stored back at once.
[[nodiscard]] SettingsLoaded loadSettings(Settings& settings, IniFile& ini, ArchiveState& archive,
                                          const ProgramPlaces& places);

// Stores all settings into the INI data. selectedPlace is the entry list's selected
// place (0-based) when an entry list exists, i.e. an archive was opened during the run.
void saveSettings(const Settings& settings, IniFile& ini, const ArchiveState& archive,
                  std::optional<std::uint16_t> selectedPlace);

// Makes the next free extraction name from NextExpandName and ExportDir, stores it in
// NextExpandName and returns it.
std::string nextDefaultName(Settings& settings);

}  // namespace snibox
