/*
 * Checks how a file name is taken from the source text of an entry. A table feeds findDeclaredName
 * code page 437 texts and compares the UTF-8 name that comes back. The second test loads texts
 * into one editor and asks proposeFileName, which falls back on the counter in settings when no
 * name is declared; its steps share that counter and the export directory, so their order matters.
 */
#include "output/declared_name.h"

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

// text holds code page 437 bytes and expected holds UTF-8. An empty expected means that no usable
// declaration was found.
struct DeclarationCase {
    const char* what;
    const char* text;
    const char* keyword;
    const char* expected;
};

// A name counts only if a semicolon follows it directly; otherwise the search moves on. In "{ this
// unit is used by }" the word after unit is "is", followed by a blank, so the next unit supplies
// Hilfen. The cut to eight comes after that check: SORT8TEST has nine characters and still gives
// SORT8TES. Literals are split after some hex escapes because a following b or e would be read as
// a further hex digit.
TEST(DeclaredName, FindsTheNameAfterTheKeyword) {
    for (const DeclarationCase& c : {
             DeclarationCase{"plain unit", "unit StrUtil;\r\ninterface\r\n", "Unit", "StrUtil"},
             DeclarationCase{"two blanks", "UNIT  StrUtil;", "Unit", "StrUtil"},
             DeclarationCase{"name on the next line", "unit\r\n  Maus;\r\n", "Unit", "Maus"},
             DeclarationCase{"capitals, cut to eight", "PROGRAM SORT8TEST;", "Program", "SORT8TES"},
             DeclarationCase{"nine characters", "unit Grafik3DX;", "Unit", "Grafik3D"},
             DeclarationCase{"parameters are passed over", "program Test(input, output);", "Program", ""},
             DeclarationCase{
                 "a later declaration counts", "{ this unit is used by }\r\nunit Hilfen;", "Unit", "Hilfen"},
             DeclarationCase{"only whole words", "units Falsch;\r\nprogramm Nein;", "Program", ""},
             DeclarationCase{"no semicolon before the end", "unit Ende", "Unit", ""},
             DeclarationCase{"a blank before the semicolon", "unit Abc ;", "Unit", ""},
             DeclarationCase{
                 "a word in a comment before the name is taken and fails", "unit (* x *) Name;", "Unit", ""},
             DeclarationCase{"the search goes on after a miss", "unit ; unit Spaeter;", "Unit", "Spaeter"},
             DeclarationCase{"the character after the keyword is skipped unseen", "unit;X;", "Unit", "X"},
             // The text is code page 437; the name is a file name, UTF-8.
             DeclarationCase{"an umlaut (0x9A) becomes UTF-8, not a wildcard",
                             "Unit \x9A"
                             "berall;",
                             "Unit",
                             "\xC3\x9C"
                             "berall"},
             DeclarationCase{"\xFC (0x81) and \xDF (0xE1)",
                             "program Gr\x81\xE1"
                             "e;",
                             "Program",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e"},
             DeclarationCase{"cut to eight characters, not bytes",
                             "unit \x8E"
                             "pfelk\x94rbe;",
                             "Unit",
                             "\xC3\x84"
                             "pfelk\xC3\xB6r"},
             DeclarationCase{"all umlauts of the word characters",
                             "unit \x84\x94\x99\x8E;",
                             "Unit",
                             "\xC3\xA4\xC3\xB6\xC3\x96\xC3\x84"},
             // What a file name cannot hold never is a word character.
             DeclarationCase{"a wildcard ends the name", "unit Such*;", "Unit", ""},
             DeclarationCase{"brackets end the name", "unit Liste[1];", "Unit", ""},
             DeclarationCase{"a slash ends the name", "program Pfad/Name;", "Program", ""},
             DeclarationCase{"another code page 437 letter ends the name", "unit Caf\x82;", "Unit", ""},
         }) {
        EXPECT_EQ(findDeclaredName(std::string_view(c.text), c.keyword), c.expected) << c.what;
    }
}

TEST(DeclaredName, TheProposalLooksForAUnitFirstThenAProgramThenCounts) {
    testing::TempDir exportDir;
    Settings settings;
    settings.ExportDir = exportDir.path().string();
    EditorState state;
    EditorModel editor(state, 0, true);

    // Demo is followed by a bracket and gives no name; Graph3D is followed by a semicolon and
    // does.
    editor.loadText(std::string_view("program Demo(output);\r\nuses Crt;\r\nunit Graph3D;\r\n"));
    EXPECT_EQ(proposeFileName(editor, settings), "Graph3D");
    editor.loadText(std::string_view("Program Demo;\r\n"));
    EXPECT_EQ(proposeFileName(editor, settings), "Demo");
    EXPECT_EQ(settings.NextExpandName, "SWAG0000") << "a declared name leaves the counter alone";

    editor.loadText(std::string_view("begin end."));
    EXPECT_EQ(proposeFileName(editor, settings), "SWAG0000");
    // With this file in the export directory SWAG0000 is taken, so the next proposal counts up to
    // SWAG0001. The call also stores that name in settings, which is why they are checked
    // afterwards.
    testing::writeFileBytes(exportDir.file("SWAG0000.pas"), "x");
    EXPECT_EQ(proposeFileName(editor, settings), "SWAG0001");
    EXPECT_EQ(settings.NextExpandName, "SWAG0001");

    editor.loadText(
        std::string_view("unit Gr\x94\xE1"
                         "e;\r\n"));
    // The counter now stands at SWAG0001, yet a declared name still goes first. The bytes 0x94 and
    // 0xE1 become two UTF-8 bytes each.
    EXPECT_EQ(proposeFileName(editor, settings),
              "Gr\xC3\xB6\xC3\x9F"
              "e")
        << "a file name in UTF-8";
}

}  // namespace
}  // namespace snibox
