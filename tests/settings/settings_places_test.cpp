// Where snibox.ini is read and written: beside the program or in the current directory
// while they can take it, else (and always for an installed program) in the settings
// directory $XDG_CONFIG_HOME/snibox/.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "settings/ini_file.h"
#include "settings/program_places.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using testing::giveToUnprivileged;
using testing::runUnprivileged;
using testing::TempDir;
using testing::writeFileBytes;

// An unset, empty or relative XDG_CONFIG_HOME is passed over in favour of .config in the home
// directory. With neither value there is no settings directory, and the result is empty.
TEST(SettingsPlaces, TheSettingsDirectoryFollowsXdgConfigHome) {
    EXPECT_EQ(configDirectoryFor("/home/u/cfg", "/home/u"), "/home/u/cfg/snibox/");
    EXPECT_EQ(configDirectoryFor(nullptr, "/home/u"), "/home/u/.config/snibox/");
    EXPECT_EQ(configDirectoryFor("", "/home/u"), "/home/u/.config/snibox/");
    EXPECT_EQ(configDirectoryFor("relativ", "/home/u"), "/home/u/.config/snibox/");
    EXPECT_EQ(configDirectoryFor(nullptr, nullptr), "");
}

// Directories the unprivileged part can or cannot write, and the order and place it gets.
TEST(SettingsPlaces, ReadOrderAndWritePlace) {
    TempDir dir;
    // File permissions do not stop root, so the checks run in an unprivileged part, which must own
    // the tree to be able to write into it.
    giveToUnprivileged(dir.path().string());
    for (const char* name : {"here", "program", "locked-here", "locked-program", "config"}) {
        std::filesystem::create_directory(dir.path() / name);
        giveToUnprivileged(dir.file(name));
    }
    ::chmod(dir.file("locked-here").c_str(), 0555);
    ::chmod(dir.file("locked-program").c_str(), 0555);
    // Just "config" is created above; the "snibox" directory below it does not exist until the INI
    // file is written.
    const std::string config = dir.file("config") + "/snibox/";
    const std::string answer = runUnprivileged([&] {
        std::string out;
        auto places = [&](const char* here, const char* program) {
            // The program directory carries a trailing slash and the current one does not, which
            // explains "/here" beside "/program/" in the expected text.
            return ProgramPlaces{dir.file(here), dir.file(program) + "/", config};
        };
        // One line for each combination: the files in reading order, then the directory for
        // writing. The temporary root is cut off, as its name differs from run to run.
        auto describe = [&](const ProgramPlaces& p, std::uint32_t merken) {
            std::string line;
            for (const std::string& path : iniReadOrder(p)) line += path.substr(dir.path().string().size()) + " ";
            return line + "-> " + iniWriteDirectory(merken, p).substr(dir.path().string().size()) + "\n";
        };
        // The second argument is EinstellungenMerken, whose bit 1 (value 2) asks for the program
        // directory. A locked current directory sends the write to the settings directory, not to
        // the program's. A locked program directory marks an installed program: reading and
        // writing then use the settings directory alone, even where the current directory is
        // writable.
        out += describe(places("here", "program"), 0);
        out += describe(places("here", "program"), 2);
        out += describe(places("locked-here", "program"), 0);
        out += describe(places("here", "locked-program"), 0);
        out += describe(places("locked-here", "locked-program"), 2);
        // The work directory goes by the current directory alone: a locked program directory does
        // not move it, a locked current one does.
        out += "work " + places("here", "locked-program").workDirectory().substr(dir.path().string().size()) + " " +
               places("locked-here", "program").workDirectory().substr(dir.path().string().size()) + "\n";
        // Written there, read back from there at the next start.
        const ProgramPlaces installed = places("here", "locked-program");
        IniFile ini;
        ini.setString("Allgemeines", "SwagDir", "/srv/swag");
        const IniWriteResult written = ini.writeIni(iniWriteDirectory(0, installed));
        out += written.ok ? "written " + written.path.substr(dir.path().string().size()) + "\n" : "failed\n";
        // A second object, so the value can come only from the file just written.
        IniFile again;
        again.readIni(installed);
        out += again.getString("Allgemeines", "SwagDir", "-") + "\n";
        return out;
    });
    // The callback hands its findings back as text, and they are compared here in one piece.
    EXPECT_EQ(answer,
              "/here/snibox.ini /program/snibox.ini /config/snibox/snibox.ini -> /here\n"
              "/here/snibox.ini /program/snibox.ini /config/snibox/snibox.ini -> /program/\n"
              "/locked-here/snibox.ini /program/snibox.ini /config/snibox/snibox.ini -> /config/snibox/\n"
              "/config/snibox/snibox.ini -> /config/snibox/\n"
              "/config/snibox/snibox.ini -> /config/snibox/\n"
              "work /here /config/snibox/\n"
              "written /config/snibox/snibox.ini\n"
              "/srv/swag\n");
}

// Even when writing fails, the result carries the path of the file, so that a message can name it.
TEST(SettingsPlaces, AFailedWriteNamesTheSettingsFile) {
    TempDir dir;
    giveToUnprivileged(dir.path().string());
    std::filesystem::create_directory(dir.path() / "locked");
    giveToUnprivileged(dir.file("locked"));
    ::chmod(dir.file("locked").c_str(), 0555);
    const std::string answer = runUnprivileged([&] {
        IniFile ini;
        const IniWriteResult written = ini.writeIni(dir.file("locked"));
        return std::string(written.ok ? "ok " : "failed ") + written.path.substr(dir.path().string().size());
    });
    EXPECT_EQ(answer.substr(0, 7), "failed ") << answer;
    // Checks the directory within the path and leaves the rest of it open.
    EXPECT_NE(answer.find("/locked/"), std::string::npos) << answer;
}

}  // namespace
}  // namespace snibox
