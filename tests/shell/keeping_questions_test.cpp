// Every question whose "Ja" gives work up has "Nein" as its default: Enter, pressed once
// too often, keeps the work.
#include "shell/shell_test_support.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "editor/ui/file_source_editor.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// Runs a table of situations through one loop: a road brings a fresh program up to a question,
// Enter answers it, and a second function looks at the editor, the archive or the disk. The roads
// cover a text over the limit, unsaved archive changes, an extraction onto an existing file and a
// save that cannot be written. bigText makes an entry of an exact length from 13-byte lines and
// fills the rest with blanks: 63990 bytes are 4922 lines and 4 blanks.
std::string bigText(std::size_t size) {
    std::string text;
    while (text.size() + 13 <= size) text += "x := x + 1;\r\n";
    text.resize(size, ' ');
    return text;
}

struct Question {
    const char* name;
    // Builds the files, starts the program and walks up to the question.
    std::function<void(ProgramFixture&)> road;
    // Part of the question's text. It has to be on the screen before Enter and gone after it, so
    // it must not occur in what lies behind the box.
    const char* asks;
    // Checks that the work is still there after Enter.
    std::function<void(ProgramFixture&)> kept;
};

TEST(KeepingQuestions, EnterOnAQuestionThatGivesWorkUpKeepsIt) {
    const Question questions[] = {
        {"a text too large to store",
         [](ProgramFixture& f) {
             f.makeArchive("TEST.SWG", {bigText(63990)});
             f.startWithFirstArchive();
             f.ui.press("Enter F3 Ctrl+PgDn");
             f.ui.type("0123456789abcdefghij");
             f.ui.press("Alt+F3");
             // A failing ASSERT leaves only this lambda, not the test; the loop then goes on to
             // its own check for the question.
             ASSERT_THAT(f.screen(), HasSubstr("Limit"));
             f.ui.press("Enter");
         },
         "Änderungen verwerfen?",
         [](ProgramFixture& f) {
             EXPECT_TRUE(f.app->editorMode());
             EXPECT_TRUE(f.app->viewerEditor().modified);
             // 63990 stored bytes and 20 typed ones: the refused text is still whole in the
             // editor.
             EXPECT_EQ(f.app->viewerEditor().bufLen(), 64010u);
         }},
        {"discarding every change of the archive",
         [](ProgramFixture& f) {
             f.makeArchive("TEST.SWG", {"program A;\r\n"});
             f.startWithFirstArchive();
             f.ui.press("Enter F3");
             f.ui.type("{neu}");
             f.ui.press("Alt+F3");
             ASSERT_TRUE(f.app->archive().archiveChanged);
             f.ui.press("Alt+F11");
         },
         "sämtliche Änderungen",
         [](ProgramFixture& f) {
             EXPECT_TRUE(f.app->archive().archiveChanged);
             EXPECT_THAT(f.screen(), HasSubstr("{neu}program A;"));
         }},
        {"overwriting a file when extracting",
         [](ProgramFixture& f) {
             f.makeArchive("TEST.SWG", {"program Alt;\r\n"});
             // The target name follows the program name in the entry's text, so this file is in
             // the way of the extraction.
             writeFileBytes(f.dir.file("Alt.pas"), "vorher");
             f.startWithFirstArchive();
             f.ui.press("F2 Enter");
         },
         "existiert bereits!",
         [](ProgramFixture& f) { EXPECT_EQ(readFileBytes(f.dir.file("Alt.pas")), "vorher"); }},
        {"a failed save at the end",
         [](ProgramFixture& f) {
             f.makeArchive("TEST.SWG", {"program A;\r\n"});
             f.startWithFirstArchive();
             f.ui.press("Enter F3");
             f.ui.type("{neu}");
             f.ui.press("Alt+F3");
             ::mkdir(f.dir.file("TEST.$$$").c_str(), 0755);  // the new file cannot be written
             f.ui.press("Alt+X");
         },
         "Speichern nicht möglich",
         [](ProgramFixture& f) {
             EXPECT_FALSE(f.ui.finished());
             EXPECT_TRUE(f.app->archive().archiveChanged);
             EXPECT_FALSE(std::filesystem::exists(f.dir.file("TEST-gerettet.SWG")));
         }},
    };
    for (const Question& q : questions) {
        SCOPED_TRACE(q.name);
        ProgramFixture f;
        q.road(f);
        // Without this check a road that missed its question would still pass the next one, which
        // only wants the text absent.
        ASSERT_THAT(f.screen(), HasSubstr(q.asks));
        f.ui.press("Enter");
        EXPECT_THAT(f.screen(), ::testing::Not(HasSubstr(q.asks)));
        q.kept(f);
    }
}

}  // namespace
}  // namespace snibox
