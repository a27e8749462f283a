// The journal of unsaved changes: a run that ends without saving (killed, out of memory,
// power cut) leaves its changes for the next run, which gets back exactly what saving
// would have written; a record cut short by the crash is left out, everything before it
// comes back.
#include <gtest/gtest.h>

#include <functional>

#include "archive/archive_operations.h"
#include "archive/entry_deletion.h"
#include "archive/journal_replay.h"
#include "archive_test_support.h"
#include "platform/file_helpers.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::ArchiveFixture;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

using Change = std::function<void(ArchiveFixture&)>;

// Places count from 0. Setting the flags is not enough to make marks something to save;
// storedMarksChanged(true) afterwards does that, and without it the journal would get nothing.
void markPlaces(ArchiveFixture& f, std::initializer_list<std::size_t> places) {
    f.state.changeMarks([&](EntryIndex& index) {
        for (std::size_t place : places) setFlag(index.at(place), efMarked);
    });
    f.state.storedMarksChanged(true);
}

// One change of every kind that saving writes.
const std::vector<std::pair<const char*, Change>>& everyKindOfChange() {
    // The order matters: a run applies the first so many of these, so a change meets the places,
    // numbers and texts the earlier ones left behind. The list is static because callers hold
    // references into it.
    static const std::vector<std::pair<const char*, Change>> changes = {
        {"stored text", [](ArchiveFixture& f) { testing::editEntry(f, 0, "program Neu;\r\nbegin\r\nend.\r\n"); }},
        {"import",
         [](ArchiveFixture& f) {
             const std::string text = "unit Dazu;\r\ninterface\r\nimplementation\r\nend.\r\n";
             // The text has to be in the buffer before appendNewEntry, which is given just the
             // header and the length; both must state the same size.
             std::copy(text.begin(), text.end(), f.buffers.text.begin());
             EntryHeader h = EntryHeader::forNewEntry(
                 "Dazu", "Jemand", "DAZU", "DAZU.PAS", static_cast<std::uint32_t>(text.size()), std::tm{});
             f.told(appendNewEntry(f.state, h, static_cast<std::uint16_t>(text.size())));
         }},
        {"deletion", [](ArchiveFixture& f) { f.told(toggleDeleted(f.state, 2)); }},
        {"move", [](ArchiveFixture& f) { moveEntry(f.state, 0, 3); }},
        {"header",
         [](ArchiveFixture& f) {
             // goToEntry takes an entry number counted from 1, while changeEntryFlags and
             // editEntry take places counted from 0; number 2 here is place 1.
             f.told(goToEntry(f.state, static_cast<std::uint16_t>(2)));
             f.state.changeCurrentHeader("Neuer Betreff", "Neuer Autor", "NEU SCHLUESSEL");
         }},
        {"subject", [](ArchiveFixture& f) { changeArchiveSubject(f.state, Cp437Text("Ein neuer Titel")); }},
        {"marks",
         [](ArchiveFixture& f) {
             markPlaces(f, {1, 4});
         }},
        {"flags", [](ArchiveFixture& f) { f.state.changeEntryFlags(5, efCompiled, 0); }},
        {"flag reset",
         [](ArchiveFixture& f) {
             f.told(goToEntry(f.state, static_cast<std::uint16_t>(5)));
             resetStorableFlags(f.state, FlagReset{false, frMarked});
         }},
        {"undeletion", [](ArchiveFixture& f) { f.told(toggleDeleted(f.state, 2)); }},
        {"search keys",
         [](ArchiveFixture& f) {
             f.told(goToEntry(f.state, static_cast<std::uint16_t>(3)));
             f.state.changeCurrentSearchKeys("MAUS ZEIGER");
         }},
        {"second text", [](ArchiveFixture& f) { testing::editEntry(f, 3, "program Zwei;\r\nend.\r\n"); }},
    };
    return changes;
}

// One run of the program on the archive in dir. It has no destructor of its own that closes or
// saves, so letting it go out of scope with unsaved changes plays the part of a crash.
struct Session {
    ArchiveFixture f;
    explicit Session(const TempDir& dir) {
        // Set before opening, so that the working file and the journal beside it land in dir,
        // where the next Session looks for them.
        f.state.setWorkingFilePath(dir.file(kWorkingFileName));
        EXPECT_TRUE(f.open(dir.file("MOUSE.SWG")));
    }
    // Starts at the first change on each call and must not be given more than the list holds,
    // since the access is unchecked.
    void apply(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) everyKindOfChange()[i].second(f);
    }
    // What saving would write, without touching the archive.
    std::string wouldSave(const TempDir& out) {
        // The archive is written into out and removed again after reading, so that repeated calls
        // with the same out start from an empty directory. An empty path means that nothing could
        // be written.
        const std::string path = saveRecoveryArchive(f.state, {out.path().string()}).path;
        EXPECT_FALSE(path.empty());
        const std::string bytes = readFileBytes(path);
        deleteIfExists(path);
        return bytes;
    }
};

// Archives are compared by their first difference: the whole bytes say nothing.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // If one string is the beginning of the other, the loop stops at the shorter length: "abc"
    // against "abcd" reports byte 3.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at;
}

std::string prepareDirectory(const TempDir& dir) {
    const std::string archive = dir.file("MOUSE.SWG");
    writeFileBytes(archive, readFileBytes(testing::sharedFixture("swag-collection/MOUSE.SWG")));
    return archive;
}

// The archive the first count changes give when saved by a run without a crash.
std::string savedWithoutCrash(std::size_t count) {
    // The reference run gets directories of its own, so its journal and working file cannot mix
    // with those of the crashed run it is compared with.
    TempDir dir, out;
    prepareDirectory(dir);
    Session run(dir);
    run.apply(count);
    return run.wouldSave(out);
}

// Opens the archive again after a crash and takes up its journal; what saving writes.
std::string savedAfterRecovery(const TempDir& dir, const TempDir& out, ReplayResult* result = nullptr) {
    Session next(dir);
    const auto journals = journalsForOpenArchive(next.f.state);
    EXPECT_EQ(journals.size(), 1u);
    // EXPECT_EQ does not stop the function, and ASSERT_EQ cannot be used in one that returns a
    // value. This return keeps journals[0] from being read out of an empty list, and its text
    // equals no archive, so the caller's comparison fails.
    if (journals.size() != 1) return "<no journal>";
    // This flag of the journal tells whether the archive on disk differs from the one the journal
    // was begun for; the state's flag of the same name, checked below, tells that there are
    // unsaved changes.
    EXPECT_FALSE(journals[0].archiveChanged);
    const ReplayResult replayed = replayJournal(next.f.state, journals[0]);
    EXPECT_TRUE(replayed.replayed) << replayed.failure;
    if (result) *result = replayed;
    EXPECT_EQ(next.f.state.archiveChanged, true);
    return next.wouldSave(out);
}

TEST(Journal, AfterACrashFollowingEachKindOfChangeTheRecoveredArchiveSavesAsWithoutTheCrash) {
    // The changes add up: round 3 applies stored text, import and deletion, then crashes. The
    // trace names the last one, the change the crash follows.
    for (std::size_t count = 1; count <= everyKindOfChange().size(); ++count) {
        SCOPED_TRACE(everyKindOfChange()[count - 1].first);
        const std::string expected = savedWithoutCrash(count);
        TempDir dir, out;
        prepareDirectory(dir);
        const std::string archiveBefore = readFileBytes(dir.file("MOUSE.SWG"));
        {
            // The block must end before the recovery begins, because a journal still held by a
            // living run is not offered to another.
            Session crashed(dir);
            crashed.apply(count);
            // The run ends here as a killed one does: nothing closed, nothing saved.
        }
        // Up to the crash the changes lie outside the archive, which must still have its old
        // bytes.
        EXPECT_EQ(readFileBytes(dir.file("MOUSE.SWG")), archiveBefore);
        EXPECT_TRUE(sameBytes(savedAfterRecovery(dir, out), expected));
    }
}

TEST(Journal, TheRecoveredRunGoesOnRecordingAndSavingEndsTheJournal) {
    // Of the twelve changes the first run makes six and the recovered run the other six, so the
    // loop below goes from index 6 to 11.
    const std::size_t all = everyKindOfChange().size();
    const std::string expected = savedWithoutCrash(all);
    TempDir dir, out;
    prepareDirectory(dir);
    { Session(dir).apply(all / 2); }
    {
        // Recovered, then the rest of the changes, then a second crash.
        Session next(dir);
        const auto journals = journalsForOpenArchive(next.f.state);
        ASSERT_EQ(journals.size(), 1u);
        ASSERT_TRUE(replayJournal(next.f.state, journals[0]).replayed);
        for (std::size_t i = all / 2; i < all; ++i) everyKindOfChange()[i].second(next.f);
    }
    Session last(dir);
    auto journals = journalsForOpenArchive(last.f.state);
    // Still a single journal after two crashes: what the second run added must be found together
    // with what it had recovered.
    ASSERT_EQ(journals.size(), 1u);
    ASSERT_TRUE(replayJournal(last.f.state, journals[0]).replayed);
    EXPECT_TRUE(sameBytes(last.wouldSave(out), expected));
    const std::string journalPath = journals[0].path;
    const std::string workingPath = journals[0].read.archive.workingFilePath;
    // Unlike the runs before, which just went out of scope, this one is closed in order. That
    // saves the changes, after which neither the journal nor the working file has a purpose and
    // both must be gone.
    ASSERT_TRUE(closeArchive(last.f.state).ok());
    EXPECT_FALSE(fileExists(journalPath));
    EXPECT_FALSE(fileExists(workingPath));
}

TEST(Journal, ARecordCutShortAtAnyByteIsLeftOutAndEverythingBeforeItComesBack) {
    const std::size_t all = everyKindOfChange().size();
    // The last change must amount to one record for this to be the right expectation: without that
    // record the archive is the one the first eleven changes give.
    const std::string withoutLast = savedWithoutCrash(all - 1);
    TempDir dir, out;
    prepareDirectory(dir);
    { Session(dir).apply(all); }
    const std::string journalPath = dir.file("~neu~.jnl");
    const std::string whole = readFileBytes(journalPath);
    const auto read = decodeJournal(std::vector<std::uint8_t>(whole.begin(), whole.end()));
    ASSERT_TRUE(read.isJournal);
    ASSERT_FALSE(read.torn);
    ASSERT_GE(read.ends.size(), 2u);
    ASSERT_EQ(read.ends.back(), whole.size());
    // ends holds the offset just behind each record, so the last record begins where the one
    // before it ends. With ends of 40, 90 and 130 it starts at 90 and the cuts run from 90 to 129.
    const std::size_t lastStart = read.ends[read.ends.size() - 2];
    for (std::size_t cut = lastStart; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // Just the journal is put back for each cut; the archive and the working file stay as the
        // round before left them.
        writeFileBytes(journalPath, whole.substr(0, cut));
        ReplayResult result;
        EXPECT_TRUE(sameBytes(savedAfterRecovery(dir, out, &result), withoutLast));
        EXPECT_EQ(result.records, read.records.size() - 1);
        // A cut exactly at lastStart ends the file on a record boundary, so nothing looks torn
        // although a record is gone; from one byte further on, a piece of a record is left over.
        EXPECT_EQ(result.torn, cut > lastStart);
    }
    // A damaged byte in the last record is a torn end too.
    std::string damaged = whole;
    // XOR with a value other than 0 is sure to change the byte. The length stays right, so the
    // damage can be noticed by the record's content alone.
    damaged[whole.size() - 3] = static_cast<char>(damaged[whole.size() - 3] ^ 0x55);
    writeFileBytes(journalPath, damaged);
    EXPECT_TRUE(sameBytes(savedAfterRecovery(dir, out), withoutLast));
}

TEST(Journal, AJournalOfAnArchiveChangedSinceIsNotTakenUpAndKeptAside) {
    TempDir dir;
    const std::string archive = prepareDirectory(dir);
    { Session(dir).apply(3); }
    // Another program rewrites the archive meanwhile.
    std::string bytes = readFileBytes(archive);
    writeFileBytes(archive, bytes);
    Session next(dir);
    auto journals = journalsForOpenArchive(next.f.state);
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_TRUE(journals[0].archiveChanged);
    const std::string aside = keepJournalAside(journals[0]);
    EXPECT_NE(aside.find("nicht-wiederhergestellt"), std::string::npos);
    EXPECT_TRUE(fileExists(aside));
    // Journal and working file are moved as a pair and get the same suffix, which leaves the usual
    // names free for the run now open.
    EXPECT_FALSE(fileExists(dir.file("~neu~.jnl")));
    EXPECT_FALSE(fileExists(dir.file(kWorkingFileName)));
    EXPECT_TRUE(fileExists(dir.file("~neu~-nicht-wiederhergestellt.$$$")));
    // Kept aside, it is never offered again.
    EXPECT_TRUE(journalsForOpenArchive(next.f.state).empty());
}

TEST(Journal, TwoRunsInOneDirectoryKeepTheirOwnFilesAndNeverTakeOrDeleteTheOther) {
    TempDir dir, out;
    prepareDirectory(dir);
    Session first(dir);
    // The first run needs changes of its own before the second starts, so that there is a journal
    // and a working file to be left alone.
    first.apply(2);
    const std::string firstWorking = first.f.state.workingFile.path();
    const std::string firstText = readFileBytes(firstWorking);
    {
        Session second(dir);
        // The first run's journal is held by it: nothing to offer.
        EXPECT_TRUE(journalsForOpenArchive(second.f.state).empty());
        second.apply(1);
        EXPECT_NE(second.f.state.workingFile.path(), firstWorking);
        // Discarding removes the second run's files while the first is still at work; the checks
        // below show that it did not reach for the other's.
        discardArchive(second.f.state);
    }
    EXPECT_EQ(readFileBytes(firstWorking), firstText);
    EXPECT_TRUE(fileExists(journalPathFor(firstWorking)));
    EXPECT_TRUE(sameBytes(first.wouldSave(out), savedWithoutCrash(2)));
}

TEST(Journal, AWorkingFileLeftByAKilledRunIsNeitherReplacedNorDeleted) {
    TempDir dir;
    prepareDirectory(dir);
    // A working file without a journal beside it: nothing can be recovered from it, but its name
    // counts as taken.
    writeFileBytes(dir.file(kWorkingFileName), "texts of a killed run");
    Session run(dir);
    run.apply(1);
    // The new run moves on to a numbered name, 1 being the first tried after the plain one.
    EXPECT_EQ(run.f.state.workingFile.path(), dir.file("~neu~1.$$$"));
    discardArchive(run.f.state);
    EXPECT_EQ(readFileBytes(dir.file(kWorkingFileName)), "texts of a killed run");
    EXPECT_FALSE(fileExists(dir.file("~neu~1.$$$")));
}

// A journal that cannot be written is no failure of the change that ran into it: the
// state holds why, for the front end to tell once.
TEST(Journal, AJournalThatCannotBeWrittenIsTheStatesFactToldOnce) {
    TempDir dir(true);
    testing::writeArchive(dir.file("A.SWG"), {"eins", "zwei"});
    ArchiveFixture f;
    // The directory "fehlt" is never created, so no journal can be made there. Opening does not
    // yet run into this, as the first takeJournalFailure shows.
    f.state.setWorkingFilePath(dir.file("fehlt/~neu~.$$$"));
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    EXPECT_FALSE(f.state.takeJournalFailure());
    f.state.changeEntryFlags(1, efMarked, 0);
    // The mark alone is nothing to save; markChanged makes it so, and the change stands although
    // the journal fails.
    f.state.markChanged();
    EXPECT_TRUE(f.state.archiveChanged);
    // Taking the failure also clears it, which is why the same call gives nothing further down.
    const auto failure = f.state.takeJournalFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, ArchiveMessageKind::IoFailure);
    EXPECT_NE(failure->path.find("fehlt/"), std::string::npos);
    // Told once; the journal stays off, so further changes say nothing more.
    EXPECT_FALSE(f.state.takeJournalFailure());
    f.state.changeEntryFlags(0, efMarked, 0);
    f.state.markChanged();
    EXPECT_FALSE(f.state.takeJournalFailure());
}

TEST(Journal, AMarkWithoutAChangeToSaveWritesNoJournal) {
    TempDir dir;
    prepareDirectory(dir);
    Session run(dir);
    // In contrast to markPlaces, storedMarksChanged(true) is not called, so there is nothing to
    // save and the journal file is not even created.
    run.f.state.changeMarks([](EntryIndex& index) { setFlag(index.at(1), efMarked); });
    EXPECT_FALSE(fileExists(dir.file("~neu~.jnl")));
}

}  // namespace
}  // namespace snibox
