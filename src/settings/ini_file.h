#pragma once
// The settings file "snibox.ini": sections of key=value lines, read into memory once at
// start, looked up and changed there, and written back as a whole at the end. Lines it
// cannot take are kept and written back as they stood, so that a faulty start loses
// nothing. The file knows nothing of what its keys mean.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage437.h"
#include "platform/io_error.h"
#include "settings/program_places.h"

namespace snibox {

inline constexpr std::size_t kIniNameCapacity = 30;     // section and key names
inline constexpr std::size_t kIniValueCapacity = 130;   // values
inline constexpr std::size_t kIniLineCapacity = 255;    // characters read of one line
inline constexpr std::size_t kIniStringCapacity = 255;  // result of getString
inline constexpr std::size_t kIniBracketLimit = 30;     // last position of "]" and "="
inline constexpr std::size_t kIniTableLimit = 16380;    // records of either table

inline constexpr std::string_view kIniFileName = "snibox.ini";
inline constexpr std::string_view kIniTemporaryName = "~~~~~~~.ini";
inline constexpr std::string_view kIniOldName = "sniboxni.old";
// The file as it was before the first write after a read that was not clean.
inline constexpr std::string_view kIniBackupName = "snibox.ini.bak";

struct IniSection {
    std::string name;  // as read or first asked for
    std::uint16_t number = 0;
};

struct IniKey {
    std::string name;
    std::uint16_t section = 0;  // number of the section it belongs to
    std::string value;
    bool valueWasCut = false;  // the value was longer than the capacity and was cut
    std::string readValue;     // the whole value as read when it was cut; written back
                               // as long as nothing sets the key
};

// A line of the file the program could not take (or takes no meaning from), kept to be
// written back as it stood, in its section and after the key line it followed.
struct IniKeptLine {
    std::uint16_t section = 0;            // 0: before the first section line
    std::optional<std::string> afterKey;  // none: right after the section line
    bool behindKeys = false;              // part of an unreadable section: after all keys
    std::string text;                     // the bytes of the line, without its line end
};

// The first faulty line of a file. Every other line was still taken, and the faulty
// ones are kept for writing back.
struct IniLineError {
    long line = 0;        // 1-based
    std::string excerpt;  // the first 30 characters of the line, leading blanks removed
};

struct IniReadResult {
    std::string path;                       // the file read; empty when none was found
    std::optional<IniLineError> lineError;  // the first line that could not be taken
    std::optional<IoError> ioError;         // the file could not be opened or read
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

    // Writes both tables and the kept lines to directory + "snibox.ini" through
    // "~~~~~~~.ini"; an empty directory means the current one. The old file stays
    // untouched when writing fails. Unless the read was clean, the old file stays as
    // "snibox.ini.bak".
    IniWriteResult writeIni(const std::string& directory) const;
    // The whole file as writeIni writes it.
    std::string formatIni() const;
    void releaseIni();

    const std::vector<IniSection>& sections() const { return sections_; }
    const std::vector<IniKey>& keys() const { return keys_; }
    const std::vector<IniKeptLine>& keptLines() const { return keptLines_; }
    // False after a read that met a faulty line or an input/output error, or had to cut
    // a value: the file read holds more than the tables.
    bool readWasClean() const { return readWasClean_; }

private:
    const IniSection* findSection(std::string_view name) const;
    // The number of the section of that name, made when it does not exist; 0 when it
    // does not exist and the table is full.
    std::uint16_t sectionFor(std::string_view name);
    const IniKey* findKey(std::uint16_t section, std::string_view name) const;
    enum class KeyAddition { added, exists, tableFull };
    KeyAddition addKey(IniKey key);
    // Where reading stands: the current section (0 before the first one), the last key
    // line taken in it, and whether the lines belong to a section line that was faulty.
    struct LineContext {
        std::uint16_t section = 0;
        std::optional<std::string> lastKey;
        bool unreadableSection = false;
        bool valueCut = false;  // a value so far was cut to the capacity
    };
    // Takes one line of the file (as read, leading blanks included); a faulty line is
    // kept and, when it is the first, noted in the result.
    void takeLine(const std::string& raw, long number, LineContext& context, IniReadResult& result);

    std::vector<IniSection> sections_;    // sorted by name, case of a-z ignored
    std::vector<IniKey> keys_;            // sorted by name length, upper-cased name, section
    std::vector<IniKeptLine> keptLines_;  // in the order of the file
    std::uint16_t sectionCounter_ = 0;
    bool readWasClean_ = true;
};

// The files readIni looks for, in order: for an installed program (see ProgramPlaces)
// only the settings directory's; else the current directory's, the program directory's
// and last the settings directory's.
std::vector<std::string> iniReadOrder(const ProgramPlaces& places);

// Where writeIni writes: the settings directory for an installed program; else the
// program's directory when bit 1 of EinstellungenMerken is set, otherwise the current
// directory, and the settings directory when the chosen one cannot be written. The
// settings directory is made when it is the answer.
std::string iniWriteDirectory(std::uint32_t einstellungenMerken, const ProgramPlaces& places);

// After the settings were written into the program's directory: a "snibox.ini" left in
// the current directory would be read first at the next start and bring the old
// settings back, so it goes (only when the two directories differ). With keepAsBackup
// (the read was not clean) it stays as "snibox.ini.bak" there, or where it was when no
// copy can be made.
void removeShadowingIni(const ProgramPlaces& places, bool keepAsBackup = false);

// The two lines of the error box for a faulty line (the line's excerpt as the file holds it).
std::vector<Cp437Text> iniLineErrorText(const IniLineError& error);
// The error text for a failed write (UTF-8: for the box and for standard error).
std::string iniWriteErrorText();

}  // namespace snibox
