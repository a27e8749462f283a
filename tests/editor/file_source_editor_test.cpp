// The file editor on real files in a temporary directory: loading, saving with the
// ".BAK" backup (a copy where no second name can be made, beside the file a link
// names), save as with the overwrite question and the comment header, writing the
// selection, inserting a file through the transfer block, the free-space warning, and
// the question before a changed text is closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "editor/clipboard_bridge.h"
#include "editor/ui/file_source_editor.h"
#include "editor_view_test_support.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox::testing {
namespace {

using snibox::testing::giveToUnprivileged;
using snibox::testing::runUnprivileged;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Editors are made here without a window or desktop, so the tests call their methods directly and
// see the outcome in the files, in the recorded dialogs and in the recorded message boxes.
class FileEditor : public ::testing::Test {
protected:
    void SetUp() override {
        // Both hooks must be in place before an editor is made, because a failing load already
        // reports through the dialog callback.
        dialogs.attach(state);
        state.clipboardBridge = &bridge;
        // Message boxes come through a hook of their own and do not appear in dialogs.asked, so a
        // test of the overwrite question or the disk warning has to look at boxes and boxFlags.
        state.messageBox = [this](Cp437View text, std::uint16_t flags) {
            boxes.emplace_back(text.bytes());
            boxFlags.push_back(flags);
            return boxAnswer;
        };
    }
    // An empty name gives an untitled, empty editor. A file that cannot be loaded still yields an
    // object, and isValid() tells the difference.
    std::unique_ptr<FileSourceEditor> open(const std::string& name, bool readOnly = false) {
        return std::make_unique<FileSourceEditor>(
            ui::Rect(0, 0, 40, 10), nullptr, nullptr, nullptr, state, name, readOnly);
    }
    // The dialogs that take a file name answer with this one.
    void chooseFile(std::string name) {
        // The name is captured by value, since the callback runs long after chooseFile has
        // returned.
        dialogs.answer = [name](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
            // The info is a variant, so the pointer type is tested first. The kind is tested as
            // well, so that a string that comes with another sort of dialog is not overwritten.
            if (auto* s = std::get_if<std::string*>(&info);
                s && (kind == EditorDialogKind::saveAs || kind == EditorDialogKind::writeBlock ||
                      kind == EditorDialogKind::insertFile || kind == EditorDialogKind::extract)) {
                **s = name;
            }
            return kDialogOk;
        };
    }

    // Declared first and therefore destroyed last, after the state and the callbacks. Tests pass
    // bare names to the editor and check the same files through dir.file().
    TempDir dir{true};
    EditorState state;
    ScriptedDialogs dialogs;
    ClipboardBridge bridge;
    std::vector<std::string> boxes;
    std::vector<std::uint16_t> boxFlags;
    // Yes by default, so an overwrite question lets the save go on unless a test sets another
    // answer.
    std::uint16_t boxAnswer = kDialogYes;
};

// The insertion at offset 3 turns "alt" into "alter Text". The backup takes the base name with
// ".BAK" in place of the old extension, and a text that already has a name is saved without a
// dialog.
TEST_F(FileEditor, LoadsTheFileAndSavesItKeepingTheOldOneAsBak) {
    writeFileBytes(dir.file("prog.pas"), "alt\r\n");
    auto editor = open("prog.pas");
    ASSERT_TRUE(editor->isValid());
    EXPECT_EQ(editor->fileName, dir.file("prog.pas"));
    EXPECT_EQ(editor->text(), "alt\r\n");
    editor->setCurPtr(3, 0);
    editor->insertText("er Text", false);
    EXPECT_TRUE(editor->modified);
    ASSERT_TRUE(editor->save());
    EXPECT_FALSE(editor->modified);
    EXPECT_EQ(readFileBytes(dir.file("prog.pas")), "alter Text\r\n");
    EXPECT_EQ(readFileBytes(dir.file("prog.BAK")), "alt\r\n");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(FileEditor, BinaryBytesRoundTrip) {
    // The length is given because the second byte is a zero, which would end a plain C string
    // after "a". The lone CR and the lone LF would show a conversion of line ends, and 0x1A would
    // show a reader that stops there.
    const std::string bytes("a\0b\x1A\rc\n\xFF", 8);
    writeFileBytes(dir.file("bin"), bytes);
    auto editor = open("bin");
    ASSERT_TRUE(editor->isValid());
    ASSERT_TRUE(editor->saveFile(false));
    EXPECT_EQ(readFileBytes(dir.file("bin")), bytes);
}

// The largest text is 65520 bytes. One byte more is reported as lack of memory, while a file that
// does not exist is a read error.
TEST_F(FileEditor, TooLargeOrMissingFilesLeaveTheEditorInvalid) {
    writeFileBytes(dir.file("gross"), std::string(65521, 'x'));
    EXPECT_FALSE(open("gross")->isValid());
    EXPECT_FALSE(open("fehlt")->isValid());
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::outOfMemory, EditorDialogKind::readError));
    // Exactly at the limit the file still loads.
    writeFileBytes(dir.file("passt"), std::string(65520, 'x'));
    EXPECT_TRUE(open("passt")->isValid());
}

TEST_F(FileEditor, SaveThatCannotCreateReportsAndStaysModified) {
    auto editor = open("");
    editor->insertText("x", false);
    // The directory "kein" does not exist, so the file cannot be created. Setting the name by hand
    // lets save() go straight to writing instead of asking for a name.
    editor->fileName = dir.file("kein/Ordner.pas");
    EXPECT_FALSE(editor->save());
    // The flag must survive the failure, or closing the editor would drop the text without a
    // question.
    EXPECT_TRUE(editor->modified);
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::createError));
}

TEST_F(FileEditor, FreeSpaceWarningFollowsASaveWhenTheDiskIsNearlyFull) {
    auto editor = open("");
    editor->fileName = dir.file("a.pas");
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(boxes.empty());                                  // no minimum given
    // The minimum counts kilobytes: 2^40 of them are 2^50 bytes, more than the test's disk has
    // free. The warning does not turn the save into a failure.
    state.minKBDiskFree = [] { return std::int64_t{1} << 40; };  // a petabyte
    ASSERT_TRUE(editor->save());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], HasSubstr("Die Festplatte ist bald voll!"));
    EXPECT_EQ(boxFlags[0], BoxFlag::warning | BoxFlag::ok);
    state.minKBDiskFree = [] { return std::int64_t{1}; };
    ASSERT_TRUE(editor->save());
    // A minimum of one kilobyte is met, so the count stays at the one box from the save before.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(FileEditor, SaveAsAsksBeforeOverwritingAndWritesTheHeaderWhenOneIsGiven) {
    writeFileBytes(dir.file("da.pas"), "vorher");
    auto editor = open("");
    editor->insertText("Text", false);
    chooseFile("da.pas");
    boxAnswer = kDialogNo;
    // Answering No ends the whole saveAs with false, and the existing file keeps its bytes.
    EXPECT_FALSE(editor->saveAs());
    EXPECT_EQ(readFileBytes(dir.file("da.pas")), "vorher");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], HasSubstr("existiert bereits!"));
    // No is the preselected button, so a hasty Enter does not overwrite the file.
    EXPECT_EQ(boxFlags[0], BoxFlag::confirmation | BoxFlag::yes | BoxFlag::no | BoxFlag::defaultNo);

    boxAnswer = kDialogYes;
    ASSERT_TRUE(editor->saveAs());  // no header hook: the text alone
    EXPECT_EQ(readFileBytes(dir.file("da.pas")), "Text");
    // An overwritten file gets its backup just as in a plain save, and the editor then takes over
    // the chosen name.
    EXPECT_EQ(readFileBytes(dir.file("da.BAK")), "vorher");
    EXPECT_EQ(editor->fileName, dir.file("da.pas"));
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::saveAs, EditorDialogKind::saveAs));

    // The hook's text is written ahead of the editor's own text.
    state.commentHeader = [](const FileSourceEditor&) { return std::string("{ Kopf }\r\n"); };
    chooseFile("neu.pas");
    ASSERT_TRUE(editor->saveAs());
    EXPECT_EQ(readFileBytes(dir.file("neu.pas")), "{ Kopf }\r\nText");
    EXPECT_EQ(boxes.size(), 2u);  // a new file: no further question
}

TEST_F(FileEditor, SaveAsOfAReadOnlyTextAsksForTheExtractionAndForgetsTheName) {
    writeFileBytes(dir.file("eintrag"), "Quelle");
    auto editor = open("eintrag", true);
    // Loading has set the name. With it cleared, the dialog's field arrives filled with the hook's
    // proposal.
    editor->fileName.clear();
    state.proposeFileName = [](FileSourceEditor&) { return std::string("SWAG0001"); };
    std::string proposed;
    dialogs.answer = [&](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
        if (kind == EditorDialogKind::extract) {
            // The same string carries the proposal in and the answer out, so it has to be read
            // before it is overwritten.
            proposed = *std::get<std::string*>(info);
            *std::get<std::string*>(info) = "raus.pas";
        }
        return kDialogOk;
    };
    ASSERT_TRUE(editor->saveAs());
    EXPECT_EQ(proposed, "SWAG0001");
    EXPECT_EQ(readFileBytes(dir.file("raus.pas")), "Quelle");
    // The extracted file does not become the editor's file, unlike after saveAs on an editable
    // text.
    EXPECT_TRUE(editor->fileName.empty());
}

// The extraction over an existing file, as the viewer's editor does it.
bool extractOver(FileSourceEditor& editor, ScriptedDialogs& dialogs, const std::string& name) {
    editor.fileName.clear();
    // Only the name is answered here. The question before overwriting goes to the message box
    // hook, which says Yes by default.
    dialogs.answer = [name](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
        if (kind == EditorDialogKind::extract) *std::get<std::string*>(info) = name;
        return kDialogOk;
    };
    return editor.saveAs();
}

TEST_F(FileEditor, TheExtractionsBakIsACopyWhereTheSystemRefusesASecondName) {
    std::ifstream protection("/proc/sys/fs/protected_hardlinks");
    int protectedLinks = 0;
    // Root is needed to prepare a file that belongs to another user than the one who extracts. If
    // the setting cannot be read, the extraction from the stream fails and the test is skipped
    // too.
    if (::geteuid() != 0 || !(protection >> protectedLinks) || protectedLinks != 1)
        GTEST_SKIP() << "needs root and fs.protected_hardlinks";
    // Root's set-user-id file, writable for all: the system lets no other user give it a
    // second name, as on a file system without hard links.
    writeFileBytes(dir.file("eintrag"), "Quelle");
    // The mode is set once the content is there: 04000 is the set-user-id bit and 0666 lets
    // everyone read and write, so the save itself may succeed while a second name is refused.
    writeFileBytes(dir.file("da.pas"), "vorher");
    ::chmod(dir.file("da.pas").c_str(), 04666);
    giveToUnprivileged(dir.path());
    // The block reports its outcome as a string, and the checks are made afterwards by the test
    // itself.
    const std::string answer = runUnprivileged([&] {
        // Without this probe the test could pass by way of an ordinary hard link and say nothing
        // about the copy.
        if (::link("da.pas", "probe") == 0 || errno != EPERM) return std::string("the link was possible");
        auto editor = open("eintrag", true);
        return std::string(extractOver(*editor, dialogs, "da.pas") ? "extracted" : "failed");
    });
    EXPECT_EQ(answer, "extracted");
    EXPECT_EQ(readFileBytes(dir.file("da.pas")), "Quelle");
    EXPECT_EQ(readFileBytes(dir.file("da.BAK")), "vorher");
}

TEST_F(FileEditor, TheBakGoesBesideTheFileALinkNamesAndOneThatCannotBeMadeDoesNotStopTheSave) {
    std::filesystem::create_directory(dir.file("echt"));
    writeFileBytes(dir.file("echt/ziel.pas"), "vorher");
    // The target is relative to the link's own directory, so the backup's place has to be worked
    // out from the file the link leads to.
    std::filesystem::create_symlink("echt/ziel.pas", dir.file("da.pas"));
    writeFileBytes(dir.file("eintrag"), "Quelle");
    auto editor = open("eintrag", true);
    ASSERT_TRUE(extractOver(*editor, dialogs, "da.pas"));
    // The link itself must survive. A save that replaced the name by a new file would leave
    // "echt/ziel.pas" with its old content.
    EXPECT_EQ(std::filesystem::read_symlink(dir.file("da.pas")), "echt/ziel.pas");
    EXPECT_EQ(readFileBytes(dir.file("echt/ziel.pas")), "Quelle");
    EXPECT_EQ(readFileBytes(dir.file("echt/ziel.BAK")), "vorher");
    EXPECT_FALSE(std::filesystem::exists(dir.file("da.BAK")));

    // A ".BAK" that cannot be removed: the file is written all the same.
    writeFileBytes(dir.file("zwei.pas"), "vorher");
    // The entry "voll" keeps the directory from being empty, so neither a plain unlink nor a plain
    // rmdir can clear the backup's name.
    std::filesystem::create_directories(dir.file("zwei.BAK/voll"));
    ASSERT_TRUE(extractOver(*editor, dialogs, "zwei.pas"));
    EXPECT_EQ(readFileBytes(dir.file("zwei.pas")), "Quelle");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("zwei.BAK/voll")));
    // The failed backup raises no dialog: the two name questions are the whole list.
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::extract, EditorDialogKind::extract));
}

TEST_F(FileEditor, WriteBlockNeedsASelectionAndWritesOnlyIt) {
    auto editor = open("");
    editor->insertText("eins zwei", false);
    // Without a selection the refusal comes before a file name is asked for.
    EXPECT_FALSE(editor->writeBlock());
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::noSelection));
    // The end is exclusive: "eins " takes offsets 0 to 4, "zwei" 5 to 8.
    editor->setSelect(5, 9, false);
    chooseFile("block.pas");
    ASSERT_TRUE(editor->writeBlock());
    EXPECT_EQ(readFileBytes(dir.file("block.pas")), "zwei");
    EXPECT_TRUE(editor->fileName.empty());  // the editor's own name stays
}

TEST_F(FileEditor, InsertFileGoesThroughTheTransferBlock) {
    writeFileBytes(dir.file("teil.pas"), "TEIL");
    // 65505 bytes and the six already in the text make 65511, still within the editor's 65520. The
    // refusal therefore comes from the transfer block and not from the text's own limit.
    writeFileBytes(dir.file("riesig.pas"), std::string(65505, 'x'));
    auto editor = open("");
    editor->insertText("ab", false);
    editor->setCurPtr(1, 0);
    chooseFile("teil.pas");
    ASSERT_TRUE(editor->insertFile());
    EXPECT_EQ(editor->text(), "aTEILb");
    // The inserted piece is left selected.
    EXPECT_EQ(editor->selectedText(), "TEIL");

    chooseFile("riesig.pas");
    EXPECT_FALSE(editor->insertFile());
    EXPECT_EQ(editor->text(), "aTEILb");
    EXPECT_EQ(dialogs.kinds().back(), EditorDialogKind::outOfMemory);

    // A bridge without a block. The insertion gives up at once, so no insertFile dialog stands
    // before the message.
    ClipboardBridge noBlock(false);
    state.clipboardBridge = &noBlock;
    dialogs.asked.clear();
    EXPECT_FALSE(editor->insertFile());
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::outOfMemory));
}

// Here the file fits the transfer block, but 65000 + 1000 = 66000 passes the limit of 65520. The
// editor must find that out before it changes its text.
TEST_F(FileEditor, InsertionThatWouldPassTheLimitLeavesTheTextUnchanged) {
    writeFileBytes(dir.file("voll"), std::string(65000, 'v'));
    writeFileBytes(dir.file("teil"), std::string(1000, 't'));
    auto editor = open("voll");
    ASSERT_TRUE(editor->isValid());
    chooseFile("teil");
    EXPECT_FALSE(editor->insertFile());
    EXPECT_EQ(editor->bufLen(), 65000u);
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::insertFile, EditorDialogKind::outOfMemory));
}

TEST_F(FileEditor, ValidityCheckAsksForChangedTexts) {
    auto editor = open("");
    // An unchanged text passes both checks without a question; the list at the end of the test
    // holds just the two later dialogs.
    EXPECT_TRUE(editor->valid(ui::cmValid));
    EXPECT_TRUE(editor->valid(ui::cmClose));
    editor->insertText("x", false);
    // Cancel keeps the editor open and the text marked as changed.
    dialogs.answer = [](EditorDialogKind, EditorDialogInfo) { return kDialogCancel; };
    EXPECT_FALSE(editor->valid(ui::cmClose));
    EXPECT_TRUE(editor->modified);
    // The name decides which question is asked: saveUntitled without one, saveModified with one.
    // Yes then saves before the close is allowed.
    editor->fileName = dir.file("benannt.pas");
    dialogs.answer = [](EditorDialogKind, EditorDialogInfo) { return kDialogYes; };
    EXPECT_TRUE(editor->valid(ui::cmClose));
    EXPECT_EQ(readFileBytes(dir.file("benannt.pas")), "x");
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::saveUntitled, EditorDialogKind::saveModified));
}

}  // namespace
}  // namespace snibox::testing
