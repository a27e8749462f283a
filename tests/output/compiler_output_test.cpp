#include "output/compiler_output.h"

#include <gtest/gtest.h>

#include "output/compiler_command.h"

namespace snibox {
namespace {

// --- the command line

TEST(CompilerCommand, TurboDialectSwitchesAsTheCompilerExpectsThem) {
    // Directories left empty give no switch, so the first command has only the unit path, the
    // target and the source.
    Settings s;
    s.Compiler = "/dos/BP/BIN/BPC.EXE";
    s.Unit_Pfad = "C:\\BP\\UNITS";
    s.Zielumgebung = 1;
    // The source is named without an extension and stands last, behind the switches.
    EXPECT_EQ(compilerArguments(s), (std::vector<std::string>{s.Compiler, "/UC:\\BP\\UNITS", "/CP", "~"}));

    s.TPL_und_CFG_Pfad = "C:\\BP\\BIN";
    s.Object_Pfad = "C:\\OBJ";
    s.Include_Pfad = "C:\\INC";
    s.Zielumgebung = 2;
    // The switches come in a fixed order whatever order the settings were made in: /T, /U, /O, /I,
    // then the target. Target 1 gave /CP above, and 2 gives /CW.
    EXPECT_EQ(compilerArguments(s),
              (std::vector<std::string>{
                  s.Compiler, "/TC:\\BP\\BIN", "/UC:\\BP\\UNITS", "/OC:\\OBJ", "/IC:\\INC", "/CW", "~"}));
    s.Zielumgebung = 7;  // no such target: no switch
    EXPECT_EQ(compilerArguments(s).back(), "~");
    // The compiler, four directories and the source make six; a target switch would make seven.
    EXPECT_EQ(compilerArguments(s).size(), 6u);
}

// The extension plays no part but the case does: "BPC.sh" gets the switch, while "bpc.exe" and
// "bpc" do not.
TEST(CompilerCommand, OnlyTheNameBpcInCapitalsGetsATargetSwitch) {
    Settings s;
    // 0 is a real target with the switch /CD, not a sign for "none", so a missing switch below
    // comes from the compiler's name.
    s.Zielumgebung = 0;
    for (const char* compiler : {"/tp/TPC.EXE", "/bp/bin/bpc.exe", "/bp/bin/bpc", "/bp/BPC.sh"}) {
        s.Compiler = compiler;
        const auto args = compilerArguments(s);
        const bool target = std::string(compiler) == "/bp/BPC.sh";
        const std::vector<std::string> expected =
            target ? std::vector<std::string>{compiler, "/CD", "~"} : std::vector<std::string>{compiler, "~"};
        EXPECT_EQ(args, expected) << compiler;
    }
}

TEST(CompilerCommand, FreePascalDialectByNameWithDirectoriesOneSwitchEach) {
    EXPECT_EQ(compilerDialect("/usr/bin/fpc"), CompilerDialect::freePascal);
    // Unlike the test for the target switch, the choice of dialect ignores the case of the name.
    EXPECT_EQ(compilerDialect("/opt/FPC.EXE"), CompilerDialect::freePascal);
    EXPECT_EQ(compilerDialect("/usr/lib/fpc/3.2.2/ppcx64"), CompilerDialect::freePascal);
    EXPECT_EQ(compilerDialect("/dos/tpc"), CompilerDialect::turboPascal);
    // A name that is not recognised falls back to the Turbo dialect.
    EXPECT_EQ(compilerDialect("/usr/local/bin/pascal"), CompilerDialect::turboPascal);

    Settings s;
    s.Compiler = "/usr/bin/fpc";
    s.Zielumgebung = 1;  // means nothing to Free Pascal
    // -Un turns off the check that a unit is named like its file, which a unit stored as "~.pas"
    // could not pass.
    EXPECT_EQ(compilerArguments(s), (std::vector<std::string>{"/usr/bin/fpc", "-Mtp", "-Un", "-o~.exe", "~.pas"}));
    s.TPL_und_CFG_Pfad = "/tp;";
    s.Unit_Pfad = "/u1;/u2;";
    s.Object_Pfad = "/obj";
    // Empty parts are dropped wherever they stand: of the four parts in ";/inc;;" only "/inc"
    // becomes a switch.
    s.Include_Pfad = ";/inc;;";
    EXPECT_EQ(
        compilerArguments(s),
        (std::vector<std::string>{
            "/usr/bin/fpc", "-Mtp", "-Un", "-Fu/tp", "-Fu/u1", "-Fu/u2", "-Fo/obj", "-Fi/inc", "-o~.exe", "~.pas"}));
}

// --- the Turbo dialect's output

const std::string kBanner = "Turbo Pascal  Version 7.0  Copyright (c) 1983,92 Borland International\r\n";

// One output and the result expected from it; the first field names the case in a failure message.
struct TurboCase {
    const char* what;
    std::string output;
    // 0 for success, -1 where no line can be given.
    int line;
    std::string message;
    // Counted from 1, and 1 also where the output shows no column.
    int column;
};

// The Turbo dialect prints no column. It is taken from the caret line under the source line, as
// the number of blanks before the caret plus one.
TEST(TurboOutput, ReadsTheTailAsTheCompilerWritesIt) {
    // Six blanks stand before the caret, which gives column 7.
    const std::string errorAt12 = kBanner + "~.PAS(12): Error 3: Unknown identifier.\r\n      Foo;\r\n      ^\r\n";
    // A long source line puts the error before the last 255 bytes: it is found by
    // stepping back 100 bytes at a time, the caret still lies in the tail.
    const std::string longTail = kBanner + "~.PAS(3): Error 85: \";\" expected.\r\n" + std::string(230, 'x') + "\r\n" +
                                 std::string(199, ' ') + "^\r\n";
    // In longTail, "Error " begins 459 bytes before the end: 25 for the rest of its line, 232 for
    // the source line and 202 for the caret line. Windows beginning 255, 355 and 455 bytes before
    // the end miss it, the last one by four bytes, so one more step is needed. The 199 blanks give
    // column 200.
    for (const TurboCase& c : {
             // The second case has an error further back than the tail. The closing line of
             // success must win before any stepping back, or an old error would be reported. Where
             // an error has no caret, its whole line becomes the message and the line is -1, even
             // though a number stands in the parentheses.
             TurboCase{"success", kBanner + "~.PAS(4)\r\n4 lines, 2240 bytes code, 668 bytes data.\r\n", 0, "", 1},
             TurboCase{"success after errors earlier in the output",
                       kBanner + "~.PAS(1): Error 3: Unknown identifier.\r\n" + std::string(400, '.') +
                           "\r\n12 lines, 10 bytes code, 2 bytes data.\r\n",
                       0,
                       "",
                       1},
             TurboCase{"error in line 12, column 7 (an output under 255 bytes is read whole)",
                       errorAt12,
                       12,
                       "Unknown identifier.",
                       7},
             TurboCase{"an error 470 bytes before the end", longTail, 3, "\";\" expected.", 200},
             TurboCase{"neither marker: the first line said",
                       "\r\nsh: tpc: Kommando nicht gefunden\r\nnoch was\r\n",
                       -1,
                       "sh: tpc: Kommando nicht gefunden",
                       1},
             TurboCase{"an error without a caret: the error's line",
                       kBanner + "~.PAS(0): Error 15: File not found.\r\n",
                       -1,
                       "~.PAS(0): Error 15: File not found.",
                       1},
             TurboCase{"empty output", "", -1, "", 1},
             TurboCase{"lines ended by LF alone",
                       "X.PAS(2): Error 26: Type mismatch.\n  a := 'b';\n       ^\n",
                       2,
                       "Type mismatch.",
                       8},
         }) {
        const CompileResult r = evaluateTurboOutput(c.output);
        EXPECT_EQ(r.line, c.line) << c.what;
        // The expected text is compared as code page 437, the form the result holds it in.
        EXPECT_EQ(r.message, Cp437View(c.message)) << c.what;
        EXPECT_EQ(r.column, c.column) << c.what;
    }
}

TEST(TurboOutput, TheWindowStepsBackOnlyWhileNoErrorIsFound) {
    // "Error " lies in the last 255 bytes: found without stepping, even though the caret
    // line at the end belongs to nothing.
    std::string output = std::string(1000, '-') + "\r\nA.PAS(99): Error 2: Identifier expected.\r\n   ^\r\n";
    // The error line is near the end, so the 1000 dashes before it must not matter.
    EXPECT_EQ(evaluateTurboOutput(output).line, 99);
    EXPECT_EQ(evaluateTurboOutput(output).column, 4);
    // The first window from the start holds only the first of two earlier errors.
    output = "B.PAS(5): Error 1: Eins.\r\n" + std::string(300, '-') + "B.PAS(6): Error 2: Zwei.\r\n" +
             std::string(300, '-') + "\r\n ^\r\n";
    // "Error 2" begins 322 bytes before the end: outside the last 255, but inside the window after
    // one step of 100. "Error 1" lies more than 600 bytes back and is not reached, because the
    // search stops at the first window with an error.
    const CompileResult r = evaluateTurboOutput(output);
    EXPECT_EQ(r.line, 6) << "the window nearest the end that holds an error wins";
    EXPECT_EQ(r.message, "Zwei."_cp437);
}

// --- the Free Pascal dialect's output, recorded from fpc 3.2.2 (Debian) on small programs

const std::string kFpcBanner =
    "Free Pascal Compiler version 3.2.2+dfsg-20 [2023/03/30] for x86_64\n"
    "Copyright (c) 1993-2021 by Florian Klaempfl and others\n"
    "Target OS: Linux for x86-64\n"
    "Compiling ~.pas\n";
// These closing lines begin with "Fatal:" and "Error:" too, but name no place. They must not
// displace a placed error, nor an earlier unplaced one.
const std::string kFpcAborted = "Fatal: Compilation aborted\nError: /usr/bin/ppcx64 returned an error exitcode\n";

// Like TurboCase, but with the exit code, which this dialect's evaluation takes as a second
// argument.
struct FpcCase {
    const char* what;
    std::string output;
    // With 0 the cases expect success whatever notes the output holds; with another value they
    // expect a line above 0 or -1.
    int exitCode;
    int line;
    std::string message;
    int column;
};

TEST(FreePascalOutput, TheFirstPlacedErrorOrFatalLine) {
    for (const FpcCase& c : {
             FpcCase{"success", kFpcBanner + "Linking ~.exe\n4 lines compiled, 0.1 sec\n", 0, 0, "", 1},
             FpcCase{"success with a note",
                     kFpcBanner + "~.pas(2,5) Note: Local variable \"x\" not used\n"
                                  "Linking ~.exe\n4 lines compiled, 0.0 sec\n1 note(s) issued\n",
                     0,
                     0,
                     "",
                     1},
             FpcCase{"unknown identifier in line 12, column 7",
                     kFpcBanner +
                         "~.pas(12,7) Error: Identifier not found \"Foo\"\n"
                         "~.pas(14) Fatal: There were 1 errors compiling module, stopping\n" +
                         kFpcAborted,
                     1,
                     12,
                     "Identifier not found \"Foo\"",
                     7},
             FpcCase{"syntax error",
                     kFpcBanner + "~.pas(4,3) Fatal: Syntax error, \";\" expected but \"identifier WRITELN\" found\n" +
                         kFpcAborted,
                     1,
                     4,
                     "Syntax error, \";\" expected but \"identifier WRITELN\" found",
                     3},
             FpcCase{"missing unit",
                     kFpcBanner + "~.pas(2,6) Fatal: Can't find unit Gibtsnicht used by U\n" + kFpcAborted,
                     1,
                     2,
                     "Can't find unit Gibtsnicht used by U",
                     6},
             FpcCase{"an error without a place (empty source)",
                     kFpcBanner + "Fatal: Syntax error, \"BEGIN\" expected but \"end of file\" found\n" + kFpcAborted,
                     1,
                     -1,
                     "Fatal: Syntax error, \"BEGIN\" expected but \"end of file\" found",
                     1},
             FpcCase{"ended without any error line", kFpcBanner + "\n", 137, -1, "Compiling ~.pas", 1},
         }) {
        const CompileResult r = evaluateFreePascalOutput(c.output, c.exitCode);
        EXPECT_EQ(r.line, c.line) << c.what;
        // For a placed error the message begins behind "Error: " or "Fatal: "; for an unplaced one
        // the line is kept whole, with that word.
        EXPECT_EQ(r.message, Cp437View(c.message)) << c.what;
        EXPECT_EQ(r.column, c.column) << c.what;
    }
}

// --- where the error lies: in the compiled text, or in a file it uses

struct PlaceCase {
    const char* what;
    // Made by the real evaluation while the table is built, so these cases test the reading of the
    // name and the decision drawn from it together.
    CompileResult result;
    // The name as the compiler wrote it, with its path and capitals; empty where nothing was
    // placed.
    const char* file;
    // Also true for an empty name: an error that names no file is put down to the compiled text.
    bool inText;
};

// Only the last part of the path counts, behind a slash or a backslash, and its case does not. It
// must match in full, so "x~.pas" is another file.
TEST(CompilerOutput, TheFileNamedForTheErrorTellsTheTextFromAUnitItUses) {
    // The Turbo cases need a caret line, since an error without one is treated as having no place.
    const std::string caret = "\r\n  Foo;\r\n  ^\r\n";
    // In the GRAFIK.PAS case, "Error " begins 345 bytes before the end and the name 360. The
    // window that starts 355 bytes before the end finds the error but begins at the "K" of the
    // name, so the name has to be completed from the text before the window.
    for (const PlaceCase& c : {
             PlaceCase{"fpc, the scratch source",
                       evaluateFreePascalOutput(kFpcBanner + "~.pas(12,7) Error: Identifier not found \"Foo\"\n", 1),
                       "~.pas",
                       true},
             PlaceCase{"fpc, a unit on the unit path",
                       evaluateFreePascalOutput(kFpcBanner + "Compiling /u/helfer.pas\n"
                                                             "helfer.pas(7,3) Error: Identifier not found \"X\"\n",
                                                1),
                       "helfer.pas",
                       false},
             PlaceCase{"fpc, the scratch source with its private directory",
                       evaluateFreePascalOutput("/tmp/snibox-compile-a1B2c3/~.pas(2,1) Fatal: Syntax error\n", 1),
                       "/tmp/snibox-compile-a1B2c3/~.pas",
                       true},
             PlaceCase{"turbo, the scratch source in capitals",
                       evaluateTurboOutput(kBanner + "~.PAS(12): Error 3: Unknown identifier." + caret),
                       "~.PAS",
                       true},
             PlaceCase{"turbo, a DOS path to the scratch source",
                       evaluateTurboOutput(kBanner + "C:\\TMP\\~.PAS(2): Error 3: Unknown identifier." + caret),
                       "C:\\TMP\\~.PAS",
                       true},
             PlaceCase{"turbo, a unit",
                       evaluateTurboOutput(kBanner + "C:\\UNITS\\HELFER.PAS(7): Error 3: Unknown identifier." + caret),
                       "C:\\UNITS\\HELFER.PAS",
                       false},
             // The window that finds the error begins in the middle of the name.
             PlaceCase{
                 "turbo, the name begins before the window that holds the error",
                 evaluateTurboOutput(kBanner + std::string(300, '.') + "\r\nGRAFIK.PAS(3): Error 85: \";\" expected." +
                                     std::string(316, ' ') + "\r\n ^\r\n"),
                 "GRAFIK.PAS",
                 false},
             PlaceCase{"a name like the scratch source's is another file",
                       evaluateFreePascalOutput("x~.pas(1,1) Error: E\n", 1),
                       "x~.pas",
                       false},
             PlaceCase{"nothing placed names no file", evaluateFreePascalOutput("kaputt\n", 1), "", true},
         }) {
        // Compared letter by letter, so a name that was cut, shortened to its last part or changed
        // in case would fail here even if the decision below came out right.
        EXPECT_EQ(c.result.file, c.file) << c.what;
        EXPECT_EQ(errorInScratchSource(c.result), c.inText) << c.what;
    }
}

}  // namespace
}  // namespace snibox
