#pragma once
// The settings file "snibox.ini": sections of key=value lines, read into memory once at
// start, looked up and changed there, and written back as a whole at the end. The file
// knows nothing of what its keys mean.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_error.h"
#include "settings/program_places.h"

namespace snibox {

inline constexpr std::size_t kIniNameCapacity = 30;      // section and key names
inline constexpr std::size_t kIniValueCapacity = 130;    // values
inline constexpr std::size_t kIniLineCapacity = 255;     // characters read of one line
inline constexpr std::size_t kIniStringCapacity = 255;   // result of getString
inline constexpr std::size_t kIniBracketLimit = 30;      // last position of "]" and "="
inline constexpr std::size_t kIniTableLimit = 16380;     // records of either table

inline constexpr std::string_view kIniFileName = "snibox.ini";
inline constexpr std::string_view kIniTemporaryName = "~~~~~~~.ini";
inline constexpr std::string_view kIniOldName = "sniboxni.old";

struct IniSection {
    std::string name;        // as read or first asked for
    std::uint16_t number = 0;
};

struct IniKey {
    std::string name;
    std::uint16_t section = 0;  // number of the section it belongs to
    std::string value;
    bool valueWasCut = false;   // the value was longer than the capacity and was cut
};

// The first faulty line of a file; everything before it was taken.
struct IniLineError {
    long line = 0;          // 1-based
    std::string excerpt;    // the first 30 characters of the line, leading blanks removed
};

struct IniReadResult {
    std::string path;                      // the file read; empty when none was found
    std::optional<IniLineError> lineError; // reading stopped at this line
    std::optional<IoError> ioError;        // the file could not be opened or read
    bool ok() const { return !lineError && !ioError; }
};

struct IniWriteResult {
    bool ok = true;
    std::string path;        // the file concerned
    std::string systemText;  // the system's reason for a failure
};

// A number in the form "getInteger" accepts: leading blanks, an optional sign, decimal
// digits or "$" and hexadecimal digits, nothing after; nullopt for anything else.
std::optional<std::int32_t> parseIniInteger(std::string_view text);

class IniFile {
public:
    // Looks for "snibox.ini" in the current directory, else in the program's directory,
    // and reads it; with neither the tables stay empty.
    IniReadResult readIni(const ProgramPlaces& places);
    // Reads the given file (the tables are emptied first).
    IniReadResult readIniFrom(const std::string& path);

    std::string getString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::int32_t getInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // True when the key exists and its value had to be cut to the capacity.
    bool valueWasCut(std::string_view section, std::string_view key) const;
    void setString(std::string_view section, std::string_view key, std::string_view value);
    void setInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Writes both tables to directory + "snibox.ini" through "~~~~~~~.ini"; an empty
    // directory means the current one. The old file stays untouched when writing fails.
    IniWriteResult writeIni(const std::string& directory) const;
    // The whole file as writeIni writes it.
    std::string formatIni() const;
    void releaseIni();

    const std::vector<IniSection>& sections() const { return sections_; }
    const std::vector<IniKey>& keys() const { return keys_; }

private:
    const IniSection* findSection(std::string_view name) const;
    // The number of the section of that name, made when it does not exist; 0 when it
    // does not exist and the table is full.
    std::uint16_t sectionFor(std::string_view name);
    const IniKey* findKey(std::uint16_t section, std::string_view name) const;
    // Adds a key; false when one of the same name and section exists or the table is full.
    bool addKey(IniKey key);
    // Takes one line of the file; false (with the error) when the line is faulty.
    // currentSection is the number of the current section, 0 before the first one.
    bool takeLine(std::string_view line, long number, std::uint16_t& currentSection, IniReadResult& result);

    std::vector<IniSection> sections_;  // sorted by name, case of a-z ignored
    std::vector<IniKey> keys_;          // sorted by name length, upper-cased name, section
    std::uint16_t sectionCounter_ = 0;
};

// Where writeIni writes: the program's directory when bit 1 of EinstellungenMerken is
// set, else the current directory.
std::string iniWriteDirectory(std::uint32_t einstellungenMerken, const ProgramPlaces& places);

// After the settings were written into the program's directory: a "snibox.ini" left in
// the current directory would be read first at the next start and bring the old
// settings back, so it goes (only when the two directories differ).
void removeShadowingIni(const ProgramPlaces& places);

// The two lines of the error box for a faulty line, in code page 437.
std::vector<std::string> iniLineErrorText(const IniLineError& error);
// The error box text for a failed write, in code page 437.
std::string iniWriteErrorText();

}  // namespace snibox
