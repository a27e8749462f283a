/*
 * Works out the directories the program reads and writes, from its surroundings and from write
 * access. fromSystem passes two environment values to configDirectoryFor; when that yields an
 * empty string, workDirectory stays with the current directory and installed answers false.
 */
#include "settings/program_places.h"

#include <cstdlib>
#include <filesystem>

#include "platform/file_helpers.h"
#include "platform/writable_directory.h"

namespace snibox {

std::string configDirectoryFor(const char* xdgConfigHome, const char* home) {
    // The base directory rules: a relative XDG_CONFIG_HOME is ignored.
    if (xdgConfigHome && xdgConfigHome[0] == '/') return addBackslash(xdgConfigHome) + "snibox/";
    if (home && home[0] == '/') return addBackslash(home) + ".config/snibox/";
    return {};
}

ProgramPlaces ProgramPlaces::fromSystem() {
    return ProgramPlaces{snibox::currentDirectory(),
                         snibox::programDirectory(),
                         configDirectoryFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))};
}

std::string ProgramPlaces::workDirectory() const {
    // Without a settings directory there is nothing to fall back on, so the current one is
    // returned even when it cannot be written.
    if (configDirectory.empty() || isWritableDirectory(currentDirectory)) return currentDirectory;
    std::error_code error;
    // The error_code overload keeps a failed creation from throwing; the path is returned either
    // way.
    std::filesystem::create_directories(configDirectory, error);
    return configDirectory;
}

bool ProgramPlaces::installed() const { return !configDirectory.empty() && !isWritableDirectory(programDirectory); }

}  // namespace snibox
