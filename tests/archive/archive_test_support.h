#pragma once
// Helpers for archive tests: an event sink that records what the core reported, a
// fixture that keeps the messages its openings returned, and a builder for small archive
// files.
#include <string>
#include <vector>

#include "archive/archive_events.h"
#include "archive/entry_packing.h"
#include "archive/entry_record.h"
#include "archive/open_archive.h"

namespace snibox::testing {

struct RecordingEvents : ArchiveEvents {
    std::vector<std::uint16_t> hints;
    std::vector<std::uint16_t> currentNumbers;
    int listsCreated = 0;
    int listsDisposed = 0;
    bool previous = false, next = false, previousMarked = false, nextMarked = false;
    bool opened = false;
    bool deleteAllowed = false;

    void showHint(std::uint16_t helpContext) override { hints.push_back(helpContext); }
    void disposeEntryList() override { ++listsDisposed; }
    void createEntryList() override { ++listsCreated; }
    void currentEntryChanged(const EntryRecord& record) override { currentNumbers.push_back(record.number); }
    void navigationChanged(bool p, bool n, bool pm, bool nm) override {
        previous = p;
        next = n;
        previousMarked = pm;
        nextMarked = nm;
    }
    void archiveOpened(bool allowed) override {
        opened = true;
        deleteAllowed = allowed;
    }
};

// Entries given by their texts; subjects "Eintrag 1", "Eintrag 2" ...
std::vector<NewEntry> entriesWithTexts(const std::vector<std::string>& texts);
void writeArchive(const std::string& path, const std::vector<std::string>& texts, Cp437View subject = "Test");
// An archive of count entries with empty texts (subject "Klein", no source: 189 bytes
// each), written record by record so that one of 65535 entries takes no time.
void writeTinyArchive(const std::string& path, std::size_t count, Cp437View subject = "Voll");

// A fresh program-wide archive state with its buffers and recorded events.
struct ArchiveFixture {
    EntryBuffers buffers;
    RecordingEvents events;
    ArchiveState state{buffers, events};
    std::vector<ArchiveMessage> messages;  // what the openings (and told) returned, in order

    bool open(const std::string& path, std::uint16_t place = 0) {
        state.setArchivePath(path);
        const ArchiveOutcome opened = openArchive(state, place);
        messages.insert(messages.end(), opened.messages.begin(), opened.messages.end());
        return opened.ok();
    }
    // Keeps what an operation returned to tell, as a front end would show it, and returns
    // the operation's result.
    template <class Result>
    Result told(Result result) {
        messages.insert(messages.end(), result.messages.begin(), result.messages.end());
        return result;
    }
    std::string currentText() const {
        return std::string(reinterpret_cast<const char*>(buffers.text.data()), state.textLength);
    }
};

// Edits as the viewer makes them: the new text goes to the working file.
void editEntry(ArchiveFixture& f, std::size_t place, const std::string& text);

}  // namespace snibox::testing
