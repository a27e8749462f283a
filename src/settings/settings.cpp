#include "settings/settings.h"

#include <algorithm>
#include <limits>

#include "archive/open_archive.h"
#include "platform/file_helpers.h"
#include "settings/next_default_name.h"

namespace snibox {

namespace {

bool holdsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// A path value from the file that cannot be taken as it stands: cut on reading (it was
// longer than a path may be) or holding a NUL byte, which would end it early for the
// system.
bool refusedPath(const IniFile& ini, std::string_view section, std::string_view key, const std::string& value) {
    return ini.valueWasCut(section, key) || value.size() > kPathCapacity || holdsNul(value);
}

// A path too long for the file is stored empty, so that its default applies at the next
// start, instead of a cut path naming something else.
void storePath(IniFile& ini, std::string_view section, std::string_view key, const std::string& path) {
    ini.setString(section, key, path.size() > kPathCapacity ? std::string_view{} : std::string_view{path});
}

// A path setting that needs no checking beyond its length (the compiler's).
std::string readPathSetting(IniFile& ini, std::string_view section, std::string_view key) {
    std::string value = ini.getString(section, key, "");
    if (refusedPath(ini, section, key, value)) {
        value.clear();
        ini.setString(section, key, value);
    }
    return value;
}

std::string readExpandName(const IniFile& ini) {
    std::string name = ini.getString(ini::kLast, ini::kNextExpandName, kDefaultExpandName);
    name.resize(std::min(name.size(), kExpandNameCapacity));
    if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    // The name becomes part of a path: a "/" or NUL in it would lead elsewhere.
    if (name.find('/') != std::string::npos || holdsNul(name)) name = kDefaultExpandName;
    return name;
}

}  // namespace

std::string readDirectorySetting(IniFile& ini, std::string_view section, std::string_view key,
                                 const ProgramPlaces& places) {
    std::string value = ini.getString(section, key, "");
    if (refusedPath(ini, section, key, value) || !isDirectory(value)) {
        value = places.currentDirectory;
        storePath(ini, section, key, value);
    }
    return value;
}

SettingsLoaded loadSettings(Settings& settings, IniFile& ini, ArchiveState& archive, const ProgramPlaces& places) {
    settings.SwagDir = readDirectorySetting(ini, ini::kDirectories, ini::kSwagDir, places);
    settings.ImportDir = readDirectorySetting(ini, ini::kDirectories, ini::kImportDir, places);
    settings.ExportDir = readDirectorySetting(ini, ini::kDirectories, ini::kExportDir, places);

    settings.EinstellungenMerken = static_cast<std::uint32_t>(ini.getInteger(
        ini::kGeneral, ini::kEinstellungenMerken, static_cast<std::int32_t>(kDefaultEinstellungenMerken)));

    SettingsLoaded loaded;
    if (settings.has(kRememberArchive)) {
        std::string path = ini.getString(ini::kLast, ini::kArchiv, "");
        if (refusedPath(ini, ini::kLast, ini::kArchiv, path)) {
            path.clear();
            ini.setString(ini::kLast, ini::kArchiv, path);
        }
        const std::int32_t place = ini.getInteger(ini::kLast, ini::kEintrag, 0);
        if (!path.empty()) {
            // The remembered name ends in ".SWG"; the file on disk may differ in case.
            path.resize(path.size() - std::min<std::size_t>(3, path.size()));
            path += "SWG";
            if (const auto found = findIgnoringCase(path)) path = *found;
            archive.setArchivePath(path);
            if (fileExists(path)) {
                const auto entry = static_cast<std::uint16_t>(place >= 0 && place <= 0xFFFF ? place : 0);
                // A remembered archive that cannot be read is no error here: the
                // start-up goes on to the load dialog.
                const ArchiveOutcome opened = openArchive(archive, entry);
                loaded.reopened = opened.ok();
                loaded.messages = opened.messages;
            }
        }
    }

    settings.NextExpandName = nextDefaultName(readExpandName(ini), settings.ExportDir);
    ini.setString(ini::kLast, ini::kNextExpandName, settings.NextExpandName);

    // checkDiskSpace compares without sign: a negative threshold, which never warns,
    // becomes 0, which never warns either.
    archive.setMinKBDiskFree(static_cast<std::uint32_t>(
        std::max(0, ini.getInteger(ini::kGeneral, ini::kMinKBDiskFree, kDefaultMinKBDiskFree))));

    settings.Zielumgebung = static_cast<std::uint16_t>(ini.getInteger(ini::kCompilerSection, ini::kZielumgebung, 0));
    settings.Compiler = readPathSetting(ini, ini::kCompilerSection, ini::kCompiler);
    settings.TPL_und_CFG_Pfad = readPathSetting(ini, ini::kCompilerSection, ini::kTplUndCfgPfad);
    settings.Include_Pfad = readPathSetting(ini, ini::kCompilerSection, ini::kIncludePfad);
    settings.Object_Pfad = readPathSetting(ini, ini::kCompilerSection, ini::kObjectPfad);
    settings.Unit_Pfad = readPathSetting(ini, ini::kCompilerSection, ini::kUnitPfad);
    return loaded;
}

void saveSettings(const Settings& settings, IniFile& ini, const ArchiveState& archive,
                  std::optional<std::uint16_t> selectedPlace) {
    storePath(ini, ini::kDirectories, ini::kSwagDir, settings.SwagDir);
    storePath(ini, ini::kDirectories, ini::kImportDir, settings.ImportDir);
    storePath(ini, ini::kDirectories, ini::kExportDir, settings.ExportDir);
    ini.setInteger(ini::kGeneral, ini::kEinstellungenMerken, static_cast<std::int32_t>(settings.EinstellungenMerken));
    if (settings.has(kRememberArchive)) {
        storePath(ini, ini::kLast, ini::kArchiv, archive.archivePath);
        if (selectedPlace) ini.setInteger(ini::kLast, ini::kEintrag, *selectedPlace);
    }
    ini.setString(ini::kLast, ini::kNextExpandName, settings.NextExpandName);
    ini.setInteger(ini::kGeneral,
                   ini::kMinKBDiskFree,
                   static_cast<std::int32_t>(
                       std::min<std::uint32_t>(archive.minKBDiskFree, std::numeric_limits<std::int32_t>::max())));
    ini.setInteger(ini::kCompilerSection, ini::kZielumgebung, settings.Zielumgebung);
    storePath(ini, ini::kCompilerSection, ini::kCompiler, settings.Compiler);
    storePath(ini, ini::kCompilerSection, ini::kTplUndCfgPfad, settings.TPL_und_CFG_Pfad);
    storePath(ini, ini::kCompilerSection, ini::kIncludePfad, settings.Include_Pfad);
    storePath(ini, ini::kCompilerSection, ini::kObjectPfad, settings.Object_Pfad);
    storePath(ini, ini::kCompilerSection, ini::kUnitPfad, settings.Unit_Pfad);
}

std::string nextDefaultName(Settings& settings) {
    settings.NextExpandName = nextDefaultName(settings.NextExpandName, settings.ExportDir);
    return settings.NextExpandName;
}

}  // namespace snibox
