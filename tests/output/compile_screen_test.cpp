// F9 in the whole program with a stand-in compiler, driven through the headless session.
#include <sys/stat.h>

#include "../shell/shell_test_support.h"
#include "editor/ui/file_source_editor.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// A compiler of the Free Pascal dialect that finds an error in line 2, column 3 of any
// text holding "Fehler".
void useFakeCompiler(ProgramFixture& f, bool executable = true) {
    // The file name selects the Free Pascal dialect. The script looks for ~.pas in its working
    // directory, so it sees the source only if the program runs it in f.dir. The quotes keep the
    // shell from expanding the tilde.
    const std::string path = f.dir.file("fpc");
    writeFileBytes(path, "#!/bin/sh\n"
                         "if grep -q Fehler '~.pas'; then\n"
                         "  echo 'Compiling ~.pas'; echo '~.pas(2,3) Error: Identifier not found \"Fehler\"'; exit 1\n"
                         "fi\necho ok\n");
    ::chmod(path.c_str(), executable ? 0755 : 0644);
    f.app->settings().Compiler = path;
}

// Both flags stay in the mask, so comparing with one of them also proves that the other is clear.
// Only the first entry is looked at.
std::uint8_t compileFlags(ProgramFixture& f) {
    return f.app->archive().entryIndex[0].header.flags() & (efCompiled | efCompileFailed);
}

TEST(Compile, WithoutACompilerNothingHappensButTheHint) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\nend.\r\n"});
    f.startWithFirstArchive();
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Zuerst muß mit Optionen"));
    f.ui.press("Enter");
    EXPECT_EQ(compileFlags(f), 0);
    // No source file may be left behind either: the check for a compiler has to come before the
    // text is written.
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("~.pas")));
}

TEST(Compile, AnErrorPutsTheCursorThereAndALaterGoodRunTurnsTheQuestionMarkIntoC) {
    ProgramFixture f;
    const std::string text = "program A;\r\n  Fehler;\r\nend.\r\n";
    f.makeArchive("TEST.SWG", {text});
    f.startWithFirstArchive();
    useFakeCompiler(f);
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile 2:"));
    EXPECT_TRUE(f.ui.contains("Identifier not found \"Fehler\""));
    f.ui.press("Enter");
    EXPECT_EQ(readFileBytes(f.dir.file("~.pas")), text) << "the text as held, without a header";
    EXPECT_THAT(readFileBytes(f.dir.file("~")), HasSubstr("Error:"));
    const FileSourceEditor& editor = f.app->viewerEditor();
    EXPECT_EQ(editor.curPos().y, 1);
    EXPECT_EQ(editor.curPos().x, 2);
    EXPECT_TRUE(editor.fileName.empty());
    EXPECT_TRUE(f.ui.contains("Flags: ?")) << "the viewer shows the entry with its new flag";
    EXPECT_EQ(compileFlags(f), efCompileFailed);
    EXPECT_TRUE(f.app->archive().archiveChanged);

    // The script is replaced in place without another chmod, so this relies on the file keeping
    // its executable bit. The new script ignores the source and exits with 0, so the unchanged
    // text now counts as compiled and the failure flag must give way.
    writeFileBytes(f.app->settings().Compiler, "#!/bin/sh\necho fertig\n");
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Übersetzung fehlerfrei"));
    f.ui.press("Enter");
    EXPECT_EQ(compileFlags(f), efCompiled);
    EXPECT_TRUE(f.ui.contains("Flags: C"));
}

TEST(Compile, FromEditorModeTheEditedTextIsStoredCompiledAndTheEditorComesBack) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin end.\r\n"});
    f.startWithFirstArchive();
    useFakeCompiler(f);
    f.ui.press("F3");
    f.ui.type("{Fehler}");
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile 2:"));
    f.ui.press("Enter");
    EXPECT_EQ(readFileBytes(f.dir.file("~.pas")), "{Fehler}program A;\r\nbegin end.\r\n");
    EXPECT_TRUE(f.app->editorMode());
    const EntryRecord& entry = f.app->archive().entryIndex[0];
    EXPECT_TRUE(hasFlag(entry, efEdited));
    EXPECT_TRUE(hasFlag(entry, efCompileFailed));
}

TEST(Compile, ACompilerThatCannotStartReportsTheSystemErrorThenLineMinusOne) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\nend.\r\n"});
    f.startWithFirstArchive();
    // Without the executable bit the start fails with EACCES, which is 13 on Linux and appears as
    // the number in the first box. Each of the two boxes needs its own Enter. Line -1 names no
    // place, so the cursor stays in the first row.
    useFakeCompiler(f, false);
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Sorry, Dos Fehler # 13 :-("));
    f.ui.press("Enter");
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile -1:"));
    f.ui.press("Enter");
    EXPECT_EQ(compileFlags(f), efCompileFailed);
    EXPECT_EQ(f.app->viewerEditor().curPos().y, 0);
}

}  // namespace
}  // namespace snibox
