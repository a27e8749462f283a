// Source files from the Linux side: which are taken as UTF-8, what becomes of their line
// ends and of characters code page 437 lacks, and the 64000-byte limit after converting.
#include "authoring/linux_text_import.h"

#include <gtest/gtest.h>

#include "authoring/read_source_file.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::TempDir;
using testing::writeFileBytes;

TEST(LinuxTextImport, ConvertsUtf8AndLfOnlyAndKeepsEverythingElse) {
    const struct {
        const char* what;
        std::string in, out;
        bool fromUtf8;
        std::size_t replaced;
    } cases[] = {
        {"UTF-8 with LF", "program Gruß;\n{ Grüße ═ }\n", "program Gru\xE1;\r\n{ Gr\x81\xE1\x65 \xCD }\r\n", true, 0},
        {"UTF-8 with CR LF keeps CR LF", "ä\r\nb\r\n", "\x84\r\nb\r\n", true, 0},
        {"missing characters", "€ 5 → ✓\n", "? 5 \x1A ?\r\n", true, 2},
        {"a byte order mark is dropped", "\xEF\xBB\xBFö", "\x94", true, 0},
        {"ASCII with LF only", "a\nb\n", "a\r\nb\r\n", false, 0},
        {"ASCII with CR LF stays", "a\r\nb\r\n\x1A", "a\r\nb\r\n\x1A", false, 0},
        {"CP437 with CR LF stays", "Gr\x81\xE1\x65\r\n", "Gr\x81\xE1\x65\r\n", false, 0},
        {"CP437 with LF only gets CR LF only", "Gr\x81\xE1\x65\n", "Gr\x81\xE1\x65\r\n", false, 0},
        {"mixed line ends stay", "a\r\nb\n", "a\r\nb\n", false, 0},
        {"overlong form is no UTF-8", "\xC0\xAF\r\n", "\xC0\xAF\r\n", false, 0},
        {"cut sequence is no UTF-8", "ab\xE2\x95", "ab\xE2\x95", false, 0},
        {"surrogate is no UTF-8", "\xED\xA0\x80", "\xED\xA0\x80", false, 0},
        {"empty", "", "", false, 0},
    };
    for (const auto& c : cases) {
        const ImportedText t = importLinuxText(c.in);
        EXPECT_EQ(t.cp437, c.out) << c.what;
        EXPECT_EQ(t.fromUtf8, c.fromUtf8) << c.what;
        EXPECT_EQ(t.replaced, c.replaced) << c.what;
    }
}

TEST(LinuxTextImport, TheLimitCountsTheConvertedText) {
    TempDir dir;
    EntryBuffers buffers;
    // 32000 "ä" are 64000 bytes of UTF-8 and 32000 of code page 437.
    std::string umlauts;
    for (int i = 0; i < 40000; ++i) umlauts += "ä";
    writeFileBytes(dir.file("A.PAS"), umlauts);
    const SourceReadResult read = readSourceFile(dir.file("A.PAS"), buffers, SourceBytes::FromLinux);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.textLength, 40000);
    EXPECT_EQ(buffers.text[0], 0x84);
    // The editor's own file stays bytes: the same file is too large there.
    EXPECT_EQ(readSourceFile(dir.file("A.PAS"), buffers).error, SourceReadError::TooLarge);

    // 32001 LF-only lines grow past the limit once they end in CR LF.
    writeFileBytes(dir.file("B.PAS"), std::string(32001, '\n'));
    EXPECT_EQ(readSourceFile(dir.file("B.PAS"), buffers, SourceBytes::FromLinux).error, SourceReadError::TooLarge);
    writeFileBytes(dir.file("C.PAS"), std::string(32000, '\n'));
    EXPECT_EQ(readSourceFile(dir.file("C.PAS"), buffers, SourceBytes::FromLinux).textLength, 64000);

    writeFileBytes(dir.file("D.PAS"), "€€€\n");
    EXPECT_EQ(readSourceFile(dir.file("D.PAS"), buffers, SourceBytes::FromLinux).replaced, 3u);
}

}  // namespace
}  // namespace snibox
