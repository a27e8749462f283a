// Importing source files as new entries, in the whole program: the header dialog, the
// file dialog, the size limit, the automatic header, failures that add nothing.
#include "../shell/shell_test_support.h"
#include "archive/archive_reader.h"
#include "authoring/auto_header_cases.h"
#include "platform/codepage437.h"
#include "program/command_ids.h"
#include "settings/settings.h"
#include "shell/entry_list_window.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::writeFileBytes;

// Runs the program on a two-entry archive with the first entry open, so the first successful
// import becomes entry 3.
struct ImportFixture : ProgramFixture {
    explicit ImportFixture(bool automatic = false) {
        makeArchive("TEST.SWG", {"program Eins;\r\n", "program Zwei;\r\n"});
        startWithFirstArchive();
        // The bit is added with |= so the other remembered settings keep their values. It is set
        // after the start and takes effect at the next import.
        if (automatic) app->settings().EinstellungenMerken |= kAutomaticHeader;
    }
    ArchiveState& archive() { return app->archive(); }
    const EntryRecord& last() { return archive().entryIndex.back(); }
    std::string currentText() {
        // The length comes from textLength, because a text may be empty or fill the buffer up to
        // the limit. A terminating zero is not relied on.
        return std::string(reinterpret_cast<const char*>(archive().text()), archive().textLength);
    }
    // The only *.pas file of the directory, chosen in the file dialog.
    void importFile(const std::string& bytes, bool throughDialog = true) {
        // Every import overwrites the same file, so the directory never offers a second choice.
        writeFileBytes(dir.file("NEU.pas"), bytes);
        ui.press("Ins");
        // This Enter accepts the header dialog and the next one the file dialog. With the
        // automatic header the first dialog does not appear, so callers pass false to leave this
        // key press out.
        if (throughDialog) ui.press("Enter");
        ui.press("Enter");
    }
};

TEST(ImportEntry, TheDialogsValuesMakeTheNewLastEntry) {
    ImportFixture f;
    const std::string text = "program Neu;\r\nbegin\r\nend.\r\n";
    writeFileBytes(f.dir.file("NEU.pas"), text);
    f.ui.press("Ins");
    EXPECT_THAT(f.screen(), HasSubstr("Angaben zum neuen Archiveintrag"));
    // These two texts are the defaults of a fresh HeaderRecord. Typing into a field replaces its
    // preset text instead of adding to it.
    EXPECT_THAT(f.screen(), HasSubstr("My best piece of code"));
    EXPECT_THAT(f.screen(), HasSubstr("Quirlbach"));
    EXPECT_THAT(f.screen(), HasSubstr("Betreff"));
    EXPECT_THAT(f.screen(), HasSubstr("Suchkeys"));
    EXPECT_THAT(f.ui.trimmedLine(27), HasSubstr("Maximal 40 Zeichen Angaben zum Thema des Eintrags"));
    f.ui.type("Maustreiber");
    f.ui.press("Tab");
    f.ui.type("Hans Muster");
    f.ui.press("Tab");
    // Words that are too short drop out, here vga and 3D, and the rest is put in upper case
    // including the umlaut. The two spellings of the last word end up the same and both stay, so
    // duplicates are not removed here.
    f.ui.type("mouse, vga; Grafik 3D ÜBER über");
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), HasSubstr("Laden des Quellcodes"));
    EXPECT_THAT(f.screen(), HasSubstr("NEU.pas"));
    f.ui.press("Enter");

    ArchiveState& a = f.archive();
    ASSERT_EQ(a.entryIndex.size(), 3u);
    const EntryRecord& added = f.last();
    EXPECT_EQ(added.number, 3);
    EXPECT_TRUE(added.inWorkingFile);
    EXPECT_EQ(added.header.subject(), "Maustreiber"_cp437);
    EXPECT_EQ(added.header.author(), "Hans Muster"_cp437);
    EXPECT_EQ(added.header.searchKeys(), dosText("MOUSE,GRAFIK,ÜBER,ÜBER"));
    // The header holds the full path in code page 437. A source is cut to its last 68 characters,
    // so this comparison needs a temporary directory with a short enough path.
    EXPECT_EQ(added.header.source(), toCp437(f.dir.file("NEU.pas"), LineEnds::Glyphs));
    EXPECT_EQ(added.header.flags(), efAdded);
    EXPECT_EQ(added.header.unpackedSize(), text.size());
    const std::tm today = f.app->clock().localTime();
    const DosDateTime when = added.header.dateTime();
    EXPECT_EQ(when.year, today.tm_year + 1900);
    EXPECT_EQ(when.month, today.tm_mon + 1);
    EXPECT_EQ(when.day, today.tm_mday);
    // Three hours are 10800 seconds, so minutes and seconds must be zero as well. Only the date
    // comes from the program's clock.
    EXPECT_EQ(when.hour * 3600 + when.minute * 60 + when.second, 3 * 3600);
    EXPECT_EQ(a.currentNumber, 3);
    EXPECT_EQ(f.currentText(), text);
    EXPECT_TRUE(a.archiveChanged);
    // Places count from 0 and entry numbers from 1, so entry 3 stands at place 2.
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 2);
    EXPECT_THAT(f.screen(), HasSubstr("+     3 Maustreiber"));
    EXPECT_THAT(f.screen(), HasSubstr("Hans Muster"));
    EXPECT_TRUE(f.app->commandEnabled(shell::cmSaveChanges));

    // The next import starts from what the first one left.
    f.ui.press("Ins");
    EXPECT_THAT(f.screen(), HasSubstr("Maustreiber"));
    EXPECT_THAT(f.screen(), HasSubstr("Hans Muster"));
    EXPECT_THAT(f.screen(), HasSubstr("MOUSE,GRAFIK,ÜBER,ÜBER"));
    f.ui.press("Esc");
    EXPECT_EQ(a.entryIndex.size(), 3u);
    // Cancelling the file dialog after the header dialog keeps the typed values.
    f.ui.press("Ins");
    f.ui.type("Anders");
    // Enter accepts the header dialog and Esc leaves the file dialog. The record is therefore
    // updated as soon as the first dialog closes, even if no entry follows.
    f.ui.press("Enter Esc");
    EXPECT_EQ(a.entryIndex.size(), 3u);
    EXPECT_EQ(f.app->state().header.subject, "Anders"_cp437);

    // Saving compresses the new entry and drops its "+".
    f.ui.press("F11");
    f.ui.press("Alt+J");
    // The archive is read again from disk, so the checks below see what saving wrote and not the
    // state in memory.
    BinaryFile file(f.dir.file("TEST.SWG"), BinaryFile::Mode::Read);
    const ArchiveScan scan = scanArchive(file);
    ASSERT_EQ(scan.entries.size(), 3u);
    EXPECT_EQ(scan.entries[2].header.flags(), 0);
    EXPECT_EQ(scan.entries[2].header.subject(), "Maustreiber"_cp437);
    auto codec = std::make_unique<LzhufCodec>();
    EXPECT_EQ(readEntryText(file, scan.entries[2], *codec).text, text);
}

TEST(ImportEntry, TheHeaderDialogFitsOnAnEightyByTwentyFourScreen) {
    ImportFixture f;
    f.ui.resize(80, 24);
    f.ui.press("Ins");
    const auto title = f.ui.find("Angaben zum neuen Archiveintrag");
    ASSERT_TRUE(title);
    // Columns count from 0, so corners at 0 and 79 mean that the dialog takes the full width of 80
    // and nothing is cut off.
    EXPECT_EQ(f.ui.text(0, title->y, 1), "╔");   // the frame's left corner on the screen
    EXPECT_EQ(f.ui.text(79, title->y, 1), "╗");  // and its right one
    EXPECT_TRUE(f.ui.contains("Suchkeys"));
    EXPECT_TRUE(f.ui.contains("Abbrechen"));
    f.ui.press("Esc");
}

TEST(ImportEntry, SizeLimitAndTheEmptyFile) {
    ImportFixture f;
    // An empty file is a valid import: it adds an entry with no text and is not treated as a read
    // error.
    f.importFile("");
    ASSERT_EQ(f.archive().entryIndex.size(), 3u);
    EXPECT_EQ(f.last().header.unpackedSize(), 0u);
    EXPECT_EQ(f.archive().textLength, 0);

    // Exactly 64000 bytes are still accepted; one byte more, further down, is refused.
    f.importFile(std::string(64000, 'x'));
    ASSERT_EQ(f.archive().entryIndex.size(), 4u);
    EXPECT_EQ(f.last().header.unpackedSize(), 64000u);
    EXPECT_EQ(f.archive().textLength, 64000);

    // The previous import left entry 4 current. Going back to entry 1 gives the refused import a
    // known entry and text, both of which must still be in place afterwards.
    f.ui.press("Home");  // entry 1 current again
    f.importFile(std::string(64001, 'x'));
    EXPECT_THAT(f.screen(), HasSubstr("Datei überschreitet das Limit"));
    EXPECT_THAT(f.screen(), HasSubstr("64000 Byte!"));
    f.ui.press("Enter");
    EXPECT_EQ(f.archive().entryIndex.size(), 4u);
    EXPECT_EQ(f.archive().currentNumber, 1);
    EXPECT_EQ(f.currentText(), "program Eins;\r\n");
}

TEST(ImportEntry, AutomaticHeaderAsksNothingAndDerivesTheFields) {
    // With the setting on, Ins goes straight to the file dialog, so a single Enter completes the
    // import.
    ImportFixture f(true);
    writeFileBytes(f.dir.file("NEU.pas"),
                   "Absender   : Erika Mustermann (erika@beispiel.de)\r\nBetreff    : Re: Warten ohne Crt-Unit\r\n"
                   "\r\nprogram Warten;\r\n");
    f.ui.press("Ins");
    EXPECT_THAT(f.screen(), Not(HasSubstr("Angaben zum neuen Archiveintrag")));
    EXPECT_THAT(f.screen(), HasSubstr("Laden des Quellcodes"));
    f.ui.press("Enter");
    ASSERT_EQ(f.archive().entryIndex.size(), 3u);
    EXPECT_EQ(f.last().header.subject(), "Warten ohne Crt-Unit"_cp437);
    EXPECT_EQ(f.last().header.author(), "erika@beispiel.de"_cp437);
    EXPECT_EQ(f.last().header.searchKeys(), "WARTEN,OHNE,UNIT"_cp437);
    // The derived fields also replace the program's remembered header record, not just the header
    // of the new entry.
    EXPECT_EQ(f.app->state().header.subject, "Warten ohne Crt-Unit"_cp437);

    // The viewer shows the new entry with its header.
    f.ui.press("Enter");
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  3"));
    EXPECT_THAT(f.ui.line(2), HasSubstr("Flags: +"));
    EXPECT_THAT(f.ui.line(5), HasSubstr("WARTEN,OHNE,UNIT"));
    EXPECT_THAT(f.screen(), HasSubstr("program Warten;"));
}

TEST(ImportEntry, AutomaticHeaderThroughTheViewersEditorFollowsTheTable) {
    ImportFixture f(true);
    for (const auto& c : testing::kAutoHeaderCases) {
        f.importFile(c.text, false);
        // The reference is fetched anew in each round, because every import appends another last
        // entry.
        const EntryHeader& h = f.last().header;
        EXPECT_EQ(h.subject(), Cp437View(c.subject)) << c.text;
        EXPECT_EQ(h.author(), Cp437View(c.author)) << c.text;
        EXPECT_EQ(h.searchKeys(), Cp437View(c.keys)) << c.text;
    }
    // Cases that derive nothing still add an entry with an empty header, so the count grows by the
    // whole table.
    EXPECT_EQ(f.archive().entryIndex.size(), 2 + std::size(testing::kAutoHeaderCases));
}

TEST(ImportEntry, AFailingWorkingFileAddsNothing) {
    ImportFixture f(true);
    // This must be a copy. A reference would follow every change and the comparison at the end
    // would always hold.
    const HeaderRecord before = f.app->state().header;
    // The path leads into a directory that does not exist, so the working file cannot be created
    // and the import fails after the source file was chosen.
    f.archive().setWorkingFilePath(f.dir.file("fehlt/~neu~.$$$"));
    f.importFile("Betreff    : Wird nichts\r\n", false);
    EXPECT_THAT(f.screen(), HasSubstr("Fehler bei"));
    EXPECT_THAT(f.screen(), HasSubstr("fehlt"));
    f.ui.press("Enter");
    EXPECT_EQ(f.archive().entryIndex.size(), 2u);
    EXPECT_EQ(f.archive().currentNumber, 1);
    EXPECT_FALSE(f.archive().archiveChanged);
    // The message does contain a subject line, so a derived header left behind after the failure
    // would show up here.
    EXPECT_EQ(f.app->state().header, before);
    EXPECT_EQ(f.currentText(), "program Eins;\r\n");
}

}  // namespace
}  // namespace snibox

namespace snibox {
namespace {

TEST(ImportEntry, AUtf8FileWithLfBecomesCodePage437WithCrLfAndTellsWhatIsMissing) {
    ImportFixture f;
    // Each LF becomes CR LF, the umlaut and the sharp s become one byte each, and the euro sign
    // turns into a question mark because code page 437 lacks it.
    f.importFile("program Gruß;\n{ Grüße, 5 € }\n");
    ASSERT_EQ(f.archive().entryIndex.size(), 3u);
    // The e is written as \x65 because a plain e straight after \xE1 would be read as a further
    // hex digit.
    EXPECT_EQ(f.currentText(), "program Gru\xE1;\r\n{ Gr\x81\xE1\x65, 5 ? }\r\n");
    EXPECT_THAT(f.screen(), HasSubstr("Zeichen der UTF-8-Datei fehlt im"));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), Not(HasSubstr("DOS-Zeichensatz")));

    // Code page 437 with CR LF is stored as it is, without a word.
    f.importFile("Gr\x81\xE1\x65\r\n");
    ASSERT_EQ(f.archive().entryIndex.size(), 4u);
    // The byte 0x81 cannot start a UTF-8 sequence, so the text is not taken for UTF-8 and must
    // pass through unconverted.
    EXPECT_EQ(f.currentText(), "Gr\x81\xE1\x65\r\n");
    EXPECT_THAT(f.screen(), Not(HasSubstr("DOS-Zeichensatz")));
}

}  // namespace
}  // namespace snibox
