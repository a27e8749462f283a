// "Kop~f~ editieren" and "Suchkey erweitern" in the whole program.
#include "../shell/shell_test_support.h"
#include "program/command_ids.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;

// Starts the program on an archive with one entry per given text. Tests reach the entries by index
// from 0, while the screen numbers them from 1.
struct HeaderFixture : ProgramFixture {
    explicit HeaderFixture(const std::vector<std::string>& texts) {
        makeArchive("TEST.SWG", texts);
        startWithFirstArchive();
    }
    const EntryRecord& entry(std::size_t i) { return app->archive().entryIndex[i]; }
    template <class Change>
    void changeHeader(std::size_t i, Change change) {
        // The change goes through changeEntry rather than straight into entryIndex, so the archive
        // itself carries out the preparation and the tests only supply the header edit.
        app->archive().changeEntry(i, [&](EntryRecord& r) { change(r.header); });
    }
};

TEST(EditHeader, ShowsTheTrimmedTextsAndWritesTheNewOnes) {
    HeaderFixture f({"eins", "zwei"});
    f.changeHeader(1, [](EntryHeader& h) {
        h.setSubject("Mit Blanks   ");
        h.setAuthor("Autor   ");
        h.setSearchKeys("GRAPHICS,MOUSE  ");
        h.setFlags(efMarked);
    });
    // This is a reference to the live header, not a copy, so the same name shows the old values
    // before the dialog and the new ones after it. That works because the test adds no entries.
    const EntryHeader& h = f.entry(1).header;
    f.ui.press("Down Ctrl+F3");
    EXPECT_THAT(f.screen(), HasSubstr("Angaben ändern"));
    const HeaderRecord& shown = f.app->state().header;
    EXPECT_EQ(shown.subject, "Mit Blanks"_cp437);
    EXPECT_EQ(shown.author, "Autor"_cp437);
    // Subject and author are trimmed when the dialog opens, but the keys still carry their two
    // blanks. They lose them only when Enter writes the header back.
    EXPECT_EQ(shown.keys, "GRAPHICS,MOUSE  "_cp437);
    f.ui.type("Neuer Betreff");
    f.ui.press("Tab");
    f.ui.type("Neuer Autor");
    f.ui.press("Enter");

    EXPECT_EQ(h.subject(), "Neuer Betreff"_cp437);
    EXPECT_EQ(h.author(), "Neuer Autor"_cp437);
    EXPECT_EQ(h.searchKeys(), "GRAPHICS,MOUSE"_cp437);
    // Editing the header leaves the flags alone: the mark stays and efEdited is not added.
    EXPECT_EQ(h.flags(), efMarked);
    EXPECT_TRUE(f.app->archive().archiveChanged);
    EXPECT_EQ(f.app->archive().display.subject, "Neuer Betreff"_cp437);
    EXPECT_EQ(f.app->archive().display.searchKeys, "GRAPHICS,MOUSE"_cp437);
    EXPECT_THAT(f.screen(), HasSubstr("2 Neuer Betreff                            Neuer Autor"));

    // The viewer's header shows the new texts.
    f.ui.press("Enter");
    EXPECT_THAT(f.ui.line(3), HasSubstr("Autor:    Neuer Autor"));
    EXPECT_THAT(f.ui.line(4), HasSubstr("Betreff:  Neuer Betreff"));

    // Cancel changes nothing.
    f.app->archive().forgetChanges();
    // The change mark was cleared just before, so if it is set after Esc, the cancelled dialog
    // must have set it.
    f.ui.press("Ctrl+F3");
    f.ui.type("Verworfen");
    f.ui.press("Esc");
    EXPECT_EQ(h.subject(), "Neuer Betreff"_cp437);
    EXPECT_FALSE(f.app->archive().archiveChanged);
}

TEST(ExtendSearchKeys, AddsTheWordAtTheCursorOrRefuses) {
    HeaderFixture f({"GRAPHICS graph a Write_Line2 ABCDEFGHI BCDEFGHI\r\n", ""});
    f.changeHeader(0, [](EntryHeader& h) { h.setSearchKeys(""); });
    const EntryHeader& h = f.entry(0).header;
    f.ui.press("Enter");  // the viewer on entry 1, the cursor at the text's start
    // (The box wraps the longer texts.)
    auto refused = [&](const char* text) {
        // The message has to be closed before the test goes on, otherwise the next keys would go
        // to the box instead of the viewer.
        EXPECT_THAT(f.screen(), HasSubstr(text));
        f.ui.press("Enter");
        EXPECT_THAT(f.screen(), Not(HasSubstr(text)));
    };

    f.ui.press("Shift+F7");
    EXPECT_EQ(h.searchKeys(), "GRAPHICS"_cp437);
    EXPECT_THAT(f.ui.line(5), HasSubstr("Suchkeys: GRAPHICS"));
    EXPECT_TRUE(f.app->archive().archiveChanged);

    // The keys hold only GRAPHICS, yet graph is refused: a word already contained in a longer key
    // counts as present, whatever its case.
    f.ui.press("Ctrl+Right Shift+F7");  // graph
    refused("Das Wort ist bereits im Suchkey");
    f.ui.press("Ctrl+Right Shift+F7");  // a
    refused("Die Mindestwortlänge für Suchkeys");
    // The underscore separates two words and the digit is dropped, so this gives WRITE and LINE.
    f.ui.press("Ctrl+Right Shift+F7");  // Write_Line2: two keys at once
    EXPECT_EQ(h.searchKeys(), "GRAPHICS,WRITE,LINE"_cp437);

    // Five letters plus eleven times five characters make exactly 60, which puts the next two
    // words on either side of the limit.
    std::string sixty = "ABCDE";
    for (int i = 0; i < 11; ++i) sixty += ",WXYZ";
    f.changeHeader(0, [&](EntryHeader& header) { header.setSearchKeys(Cp437View(sixty)); });
    f.ui.press("Ctrl+Right Shift+F7");  // ABCDEFGHI: 60 + 9 > 68
    refused("Das Wort passt nicht mehr");
    EXPECT_EQ(h.searchKeys(), Cp437View(sixty));
    // The check does not count the comma: 60 + 8 = 68 passes, and the stored result is 60 + 1 + 8
    // = 69, still within the field's 70 characters.
    f.ui.press("Ctrl+Right Shift+F7");  // BCDEFGHI: 60 + 8 fits
    EXPECT_EQ(h.searchKeys(), Cp437View(sixty + ",BCDEFGHI"));
    EXPECT_EQ(h.searchKeys().size(), 69u);

    // An empty text has no word under the cursor, so the entry keeps the key it already had.
    f.ui.press("Grey+ Shift+F7");  // the empty entry 2
    refused("Sie hatten kein Wort markiert");
    EXPECT_EQ(f.entry(1).header.searchKeys(), "KEY"_cp437);
}

TEST(ExtendSearchKeys, WorksOnlyFromTheViewer) {
    HeaderFixture f({"GRAPHICS"});
    f.changeHeader(0, [](EntryHeader& h) { h.setSearchKeys(""); });
    // The list has the focus, so the key press must leave the header untouched as well as the
    // command being disabled.
    f.ui.press("Shift+F7");  // the list is active: not available
    EXPECT_EQ(f.entry(0).header.searchKeys(), ""_cp437);
    EXPECT_FALSE(f.app->commandEnabled(shell::cmExtendSearchKeys));
}

}  // namespace
}  // namespace snibox
