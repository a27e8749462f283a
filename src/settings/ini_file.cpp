#include "settings/ini_file.h"

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/binary_file.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/safe_replace.h"
#include "platform/text_case.h"
#include "platform/writable_directory.h"

namespace snibox {

namespace {

// Key order: name length, then the name upper-cased by the ASCII rule, then section
// number. Names that differ only in case are different keys; their exact bytes settle
// the order among them so that every key has one place.
int compareKeys(std::string_view nameA, std::uint16_t sectionA, std::string_view nameB, std::uint16_t sectionB) {
    // Length decides first, so "Zeta" stands before "Alpha".
    if (nameA.size() != nameB.size()) return nameA.size() < nameB.size() ? -1 : 1;
    if (const int c = compareIgnoringAsciiCase(nameA, nameB); c != 0) return c;
    if (sectionA != sectionB) return sectionA < sectionB ? -1 : 1;
    const int c = nameA.compare(nameB);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string cut(std::string_view text, std::size_t capacity) {
    return std::string(text.substr(0, std::min(text.size(), capacity)));
}

bool holdsLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Names that come back as the same section or key when the written line is read again.
// Only names given to setString can break these rules; such records are not written.
bool writableSectionName(std::string_view name) {
    // The "]" stands at position size + 2, and takeLine accepts it up to position 30: a name of 28
    // characters is written, one of 29 is not.
    return name.size() + 2 <= kIniBracketLimit && name.find(']') == std::string_view::npos && !holdsLineEnd(name);
}

bool writableKeyName(std::string_view name) {
    // The "=" stands at position size + 1, so 29 characters fit. A leading blank would be stripped
    // on reading, and a leading ";" or "[" would turn the line into a comment or a section.
    return name.size() + 1 <= kIniBracketLimit && name.find('=') == std::string_view::npos && !holdsLineEnd(name) &&
           (name.empty() || (name.front() != ' ' && name.front() != ';' && name.front() != '['));
}

// A byte below the blank other than the tab: no text editor's line holds it.
bool holdsBinaryByte(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t';
    });
}

std::string joinPath(const std::string& directory, std::string_view name) {
    return directory.empty() ? std::string(name) : addBackslash(directory) + std::string(name);
}

}  // namespace

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    if (i < text.size() && text[i] == '$') {
        ++i;
        for (; i < text.size(); ++i, ++digits) {
            const char c = asciiUpper(text[i]);
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFull) return std::nullopt;
        }
        if (digits == 0 || i != text.size()) return std::nullopt;
        // Hexadecimal digits give the 32 bits of the number as they stand.
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > 2147483648ull) return std::nullopt;
    }
    if (digits == 0 || i != text.size()) return std::nullopt;
    if (!negative && value > 2147483647ull) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

std::vector<std::string> iniReadOrder(const ProgramPlaces& places) {
    // An installed program keeps its settings where Linux keeps them; one run from its
    // build looks beside itself too, and in the settings directory last, where it wrote
    // when neither of the others could take the file.
    if (places.installed()) return {joinPath(places.configDirectory, kIniFileName)};
    std::vector<std::string> order{joinPath(places.currentDirectory, kIniFileName),
                                   joinPath(places.programDirectory, kIniFileName)};
    if (!places.configDirectory.empty()) order.push_back(joinPath(places.configDirectory, kIniFileName));
    return order;
}

IniReadResult IniFile::readIni(const ProgramPlaces& places) {
    releaseIni();
    for (const std::string& path : iniReadOrder(places))
        if (fileExists(path)) return readIniFrom(path);
    return IniReadResult{};
}

IniReadResult IniFile::readIniFrom(const std::string& path) {
    releaseIni();
    IniReadResult result;
    result.path = path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.ioError = IoError::fromErrno(path);
        readWasClean_ = false;
        return result;
    }
    // Lines end at CR LF, LF or CR. Each line is kept whole: one the program cannot
    // take goes back into the file as it stood.
    std::string line;
    bool lineStarted = false;
    bool afterCR = false;
    long number = 0;
    LineContext context;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.ioError = IoError::fromErrno(path);
            break;
        }
        if (n == 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (afterCR && c == '\n') {
                afterCR = false;
                continue;
            }
            afterCR = false;
            if (c == '\r' || c == '\n') {
                afterCR = c == '\r';
                takeLine(line, ++number, context, result);
                line.clear();
                lineStarted = false;
                continue;
            }
            lineStarted = true;
            line.push_back(c);
        }
    }
    // A line cut short by a read error is not taken; the old file keeps it.
    if (lineStarted && !result.ioError) takeLine(line, ++number, context, result);
    ::close(fd);
    readWasClean_ = result.ok() && !context.valueCut;
    return result;
}

void IniFile::takeLine(const std::string& raw, long number, LineContext& context, IniReadResult& result) {
    std::string_view line = raw;
    const auto start = line.find_first_not_of(' ');
    // Blank lines are never kept: the writer puts its own before every section line.
    if (start == std::string_view::npos) return;
    line.remove_prefix(start);
    const auto keep = [&](bool behindKeys) {
        keptLines_.push_back(IniKeptLine{context.section, context.lastKey, behindKeys, raw});
    };
    const auto refuse = [&](bool behindKeys) {
        keep(behindKeys);
        if (!result.lineError) result.lineError = IniLineError{number, cut(line, 30)};
    };
    // The capacity counts the whole line, leading blanks included.
    const bool readable = raw.size() <= kIniLineCapacity && !holdsBinaryByte(line);
    if (line.front() == '[') {
        const auto at = line.find(']');
        const std::uint16_t section = readable && at != std::string_view::npos && at + 1 <= kIniBracketLimit
                                          ? sectionFor(line.substr(1, at - 1))
                                          : 0;
        if (section == 0) {
            // What follows belongs to a section the program cannot name: it all stays
            // together, behind the keys of the section before.
            refuse(true);
            context.unreadableSection = true;
            return;
        }
        context = LineContext{section, std::nullopt, false, context.valueCut};
        return;
    }
    if (context.unreadableSection) {
        keep(true);
        return;
    }
    if (line.front() == ';') return;
    const auto at = line.find('=');
    if (!readable || at == std::string_view::npos || at + 1 > kIniBracketLimit) {
        refuse(false);
        return;
    }
    // A key before the first section line belongs to no section: it is not used, only
    // kept.
    if (context.section == 0) {
        keep(false);
        return;
    }
    const std::string_view value = line.substr(at + 1);
    IniKey key{std::string(line.substr(0, at)),
               context.section,
               cut(value, kIniValueCapacity),
               value.size() > kIniValueCapacity,
               {}};
    if (key.valueWasCut) key.readValue = std::string(value);
    const std::string name = key.name;
    switch (addKey(std::move(key))) {
        case KeyAddition::added: context.valueCut = context.valueCut || value.size() > kIniValueCapacity; break;
        case KeyAddition::exists: break;  // the first of two equal keys counts
        case KeyAddition::tableFull: refuse(false); return;
    }
    context.lastKey = name;
}

const IniSection* IniFile::findSection(std::string_view name) const {
    const auto it =
        std::lower_bound(sections_.begin(), sections_.end(), name, [](const IniSection& s, std::string_view n) {
            return compareIgnoringAsciiCase(s.name, n) < 0;
        });
    if (it == sections_.end() || compareIgnoringAsciiCase(it->name, name) != 0) return nullptr;
    return &*it;
}

std::uint16_t IniFile::sectionFor(std::string_view name) {
    const std::string wanted = cut(name, kIniNameCapacity);
    if (const IniSection* existing = findSection(wanted)) return existing->number;
    if (sections_.size() >= kIniTableLimit) return 0;
    const auto it =
        std::lower_bound(sections_.begin(), sections_.end(), wanted, [](const IniSection& s, std::string_view n) {
            return compareIgnoringAsciiCase(s.name, n) < 0;
        });
    const auto inserted = sections_.insert(it, IniSection{wanted, ++sectionCounter_});
    return inserted->number;
}

const IniKey* IniFile::findKey(std::uint16_t section, std::string_view name) const {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), name, [section](const IniKey& k, std::string_view n) {
        return compareKeys(k.name, k.section, n, section) < 0;
    });
    // Key names must match byte for byte, whereas section names match without regard to ASCII
    // case.
    if (it == keys_.end() || it->section != section || it->name != name) return nullptr;
    return &*it;
}

IniFile::KeyAddition IniFile::addKey(IniKey key) {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key, [](const IniKey& a, const IniKey& b) {
        return compareKeys(a.name, a.section, b.name, b.section) < 0;
    });
    if (it != keys_.end() && it->section == key.section && it->name == key.name) return KeyAddition::exists;
    if (keys_.size() >= kIniTableLimit) return KeyAddition::tableFull;
    keys_.insert(it, std::move(key));
    return KeyAddition::added;
}

std::string IniFile::getString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    if (const IniSection* s = findSection(section)) {
        // A key stored with an empty value returns that empty text, not the default.
        if (const IniKey* k = findKey(s->number, key)) return k->value;
    }
    return cut(defaultValue, kIniStringCapacity);
}

std::int32_t IniFile::getInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    // The default takes the same way as text. It applies only when the key is missing; a stored
    // "12x" gives 0.
    return parseIniInteger(getString(section, key, std::to_string(defaultValue))).value_or(0);
}

bool IniFile::valueWasCut(std::string_view section, std::string_view key) const {
    if (const IniSection* s = findSection(section)) {
        if (const IniKey* k = findKey(s->number, key)) return k->valueWasCut;
    }
    return false;
}

void IniFile::setString(std::string_view section, std::string_view key, std::string_view value) {
    const std::uint16_t number = sectionFor(section);
    if (number == 0) return;
    const std::string name = cut(key, kIniNameCapacity);
    if (const IniKey* existing = findKey(number, name)) {
        auto& k = keys_[static_cast<std::size_t>(existing - keys_.data())];
        k.value = cut(value, kIniValueCapacity);
        k.valueWasCut = value.size() > kIniValueCapacity;
        k.readValue.clear();
        return;
    }
    addKey(IniKey{name, number, cut(value, kIniValueCapacity), value.size() > kIniValueCapacity, {}});
}

void IniFile::setInteger(std::string_view section, std::string_view key, std::int32_t value) {
    setString(section, key, std::to_string(value));
}

std::string IniFile::formatIni() const {
    // The keys of each section, in key-table order.
    std::vector<std::vector<const IniKey*>> bySection(static_cast<std::size_t>(sectionCounter_) + 1);
    for (const IniKey& key : keys_) {
        // A line end inside a value would change the lines of the file; such a key is
        // left out, so that its default applies at the next start.
        if (!writableKeyName(key.name) || holdsLineEnd(key.value)) continue;
        if (key.section < bySection.size()) bySection[key.section].push_back(&key);
    }
    // The lines kept from reading, by section: those at the start of a section or after
    // one of its keys, and those that stay behind all its keys.
    std::vector<std::vector<const IniKeptLine*>> keptBySection(bySection.size());
    for (const IniKeptLine& kept : keptLines_) {
        if (kept.section < keptBySection.size()) keptBySection[kept.section].push_back(&kept);
    }
    std::string out;
    out += dosText(";Initialisierungsdatei zur Pascal-Sourcenverwaltung SNIBOX\r\n").bytes();
    out += dosText(";Änderungen sollten nicht in dieser Datei, sondern mit Hilfe der optionalen\r\n").bytes();
    out += dosText(";Einstellungen im Programm durchgeführt werden!\r\n").bytes();
    if (!keptBySection[0].empty()) {
        out += "\r\n";
        for (const IniKeptLine* kept : keptBySection[0]) out += kept->text + "\r\n";
    }
    for (const IniSection& section : sections_) {
        if (!writableSectionName(section.name)) continue;
        std::vector<const IniKeptLine*> kept = keptBySection[section.number];
        const auto writeKept = [&](auto belongsHere) {
            for (auto it = kept.begin(); it != kept.end();) {
                if (!belongsHere(**it)) {
                    ++it;
                    continue;
                }
                out += (*it)->text + "\r\n";
                it = kept.erase(it);
            }
        };
        out += "\r\n[" + section.name + "]\r\n";
        writeKept([](const IniKeptLine& k) { return !k.behindKeys && !k.afterKey; });
        for (const IniKey* key : bySection[section.number]) {
            out += key->name + "=" + (key->readValue.empty() ? key->value : key->readValue) + "\r\n";
            writeKept([key](const IniKeptLine& k) { return !k.behindKeys && k.afterKey == key->name; });
        }
        // Lines whose key is not written, then the unreadable sections.
        writeKept([](const IniKeptLine& k) { return !k.behindKeys; });
        writeKept([](const IniKeptLine&) { return true; });
    }
    return out;
}

IniWriteResult IniFile::writeIni(const std::string& directory) const {
    const std::string target = joinPath(directory, kIniFileName);
    try {
        SafeReplace output(target, joinPath(directory, kIniTemporaryName));
        output.write(formatIni());
        deleteIfExists(joinPath(directory, kIniOldName));
        // After a faulty read the new file may lack what the program could not take in.
        output.commit(readWasClean_ ? std::string() : joinPath(directory, kIniBackupName));
    } catch (const IoError& e) {
        return IniWriteResult{false, e.fileName(), e.systemText()};
    }
    return IniWriteResult{true, target, {}};
}

void IniFile::releaseIni() {
    sections_.clear();
    keys_.clear();
    keptLines_.clear();
    sectionCounter_ = 0;
    readWasClean_ = true;
}

namespace {

// The settings directory, made on the first write (a failure shows when writing).
std::string madeConfigDirectory(const ProgramPlaces& places) {
    std::error_code error;
    std::filesystem::create_directories(places.configDirectory, error);
    return places.configDirectory;
}

}  // namespace

std::string iniWriteDirectory(std::uint32_t einstellungenMerken, const ProgramPlaces& places) {
    if (places.installed()) return madeConfigDirectory(places);
    const std::string& chosen = (einstellungenMerken & 2u) != 0 ? places.programDirectory : places.currentDirectory;
    if (places.configDirectory.empty() || isWritableDirectory(chosen)) return chosen;
    return madeConfigDirectory(places);
}

void removeShadowingIni(const ProgramPlaces& places, bool keepAsBackup) {
    const std::string here = joinPath(places.currentDirectory, kIniFileName);
    const std::string there = joinPath(places.programDirectory, kIniFileName);
    std::error_code error;
    if (!fileExists(here) || !fileExists(there) || std::filesystem::equivalent(here, there, error) || error) return;
    if (keepAsBackup) {
        // The file read holds more than was written: it goes only once it has a copy.
        try {
            const BinaryFile old(here, BinaryFile::Mode::Read);
            std::string bytes(old.size(), '\0');
            old.readExactlyAt(0, bytes.data(), bytes.size());
            replaceFile(joinPath(places.currentDirectory, kIniBackupName), bytes);
        } catch (const IoError&) {
            return;
        }
    }
    deleteIfExists(here);
}

std::vector<Cp437Text> iniLineErrorText(const IniLineError& error) {
    return {dosText("Fehler in der Initialisierungsdatei in der Zeile " + std::to_string(error.line) + ":"),
            Cp437Text("\"" + error.excerpt + "...\"")};
}

std::string iniWriteErrorText() { return "Fehler beim Schreiben der Initialisierungsdatei"; }

}  // namespace snibox
