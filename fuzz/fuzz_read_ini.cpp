// Feeds arbitrary bytes to the settings-file reader as "snibox.ini", then looks up, sets
// and writes the result back. The file and what is written live in memory, so that an
// input costs no file on disk.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/binary_file.h"
#include "settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    snibox::BinaryFile file = snibox::BinaryFile::inMemory("snibox.ini");
    file.write(data, size);
    snibox::IniFile ini;
    const snibox::IniReadResult result = ini.readIniFrom(file.path());
    if (result.lineError) {
        if (result.lineError->excerpt.size() > 30) ::abort();
        (void)snibox::iniLineErrorText(*result.lineError);
    }
    for (const auto& key : ini.keys()) {
        if (key.value.size() > snibox::kIniValueCapacity || key.name.size() > snibox::kIniNameCapacity) ::abort();
    }
    // Look up and change what was read, and what the program asks for.
    if (!ini.keys().empty()) {
        const snibox::IniKey first = ini.keys().front();
        std::string sectionName;
        for (const auto& s : ini.sections())
            if (s.number == first.section) sectionName = s.name;
        if (ini.getString(sectionName, first.name, "\x01") != first.value) ::abort();
        (void)ini.getInteger(sectionName, first.name, 5);
        ini.setString(sectionName, first.name + "x", first.value);
    }
    (void)ini.getInteger("Allgemein", "EinstellungenMerken", 5);
    ini.setInteger("Allgemein", "MinKBDiskFree", 2000);

    // What is written reads back to the same tables, the lines the reader could not take
    // among them (so a faulty file stays faulty, and a clean one clean).
    const std::string written = ini.formatIni();  // what writeIni writes
    snibox::BinaryFile writtenFile = snibox::BinaryFile::inMemory("snibox.ini");
    writtenFile.write(written.data(), written.size());
    snibox::IniFile again;
    const snibox::IniReadResult back = again.readIniFrom(writtenFile.path());
    if (again.formatIni() != written) ::abort();
    if (result.ok() && !back.ok()) ::abort();
    return 0;
}
