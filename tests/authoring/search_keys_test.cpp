// The search-key rule, trimming, and extending keys by a word.
#include <gtest/gtest.h>

#include <string>

#include "authoring/key_extension.h"
#include "authoring/search_keys.h"
#include "platform/codepage437.h"

namespace snibox {
namespace {

// Feeds tables of texts to makeSearchKeys, trimRight and extendKeys and compares the keys that
// come back. The functions work on code page 437, where an umlaut is one byte, so cp converts
// UTF-8 literals first; plain ASCII rows go in directly. The extension tests rest on the same word
// rule as the search keys, then add the checks for duplicates and room.
Cp437Text cp(const std::string& utf8) { return toCp437(utf8, LineEnds::Glyphs); }

TEST(SearchKeys, TurnsTextIntoUpperCaseWordsOfFourOrMore) {
    const struct {
        std::string text, keys;
    } cases[] = {
        {"Mouse driver for VGA", "MOUSE,DRIVER"},
        {"Re: Fast sorting (quicksort)", "FAST,SORTING,QUICKSORT"},
        {"INT 21h, DOS 5.0", ""},
        {"Write_Ln", "WRITE"},
        {"mouse, vga; Grafik 3D ÜBER über", "MOUSE,GRAFIK,ÜBER,ÜBER"},
        {"from FROM From", ""},
        {"Fromage FROMM fro", "FROMAGE,FROMM"},
        {"Größe ändern, Öfen", "GRÖßE,ÄNDERN,ÖFEN"},
        {"café naïve", ""},  // é and ï split the words into CAF, NA and VE
        {"", ""},
        {"    ", ""},
        {"Ende", "ENDE"},
    };
    // Repeated words stay repeated, as ÜBER,ÜBER shows. The word "from" gives no key in any case
    // although it has four letters, while FROMM and FROMAGE, which only begin with it, are kept.
    for (const auto& c : cases) EXPECT_EQ(makeSearchKeys(cp(c.text)), cp(c.keys)) << c.text;
}

TEST(SearchKeys, AWordCutAtTheLimitIsDropped) {
    // 254 characters leave room for the closing blank; 255 cut the word's last letter off.
    EXPECT_EQ(makeSearchKeys(Cp437Text(249, ' ') + "ABCDE"), "ABCDE"_cp437);
    // 250 blanks and five letters make 255. The remaining ABCD would still be long enough for a
    // key, so the empty result shows that a cut word is dropped, not shortened.
    EXPECT_EQ(makeSearchKeys(Cp437Text(250, ' ') + "ABCDE"), ""_cp437);
    // GRAPH is closed by its blank at character 246 and stays; the run of X passes the limit and
    // leaves no part behind.
    EXPECT_EQ(makeSearchKeys(Cp437Text(240, ' ') + "GRAPH " + Cp437Text(100, 'X')), "GRAPH"_cp437);
}

TEST(TrimRight, RemovesTrailingBlanksOnly) {
    EXPECT_EQ(trimRight("Betreff   "), "Betreff"_cp437);
    EXPECT_EQ(trimRight("  a b  "), "  a b"_cp437);
    EXPECT_EQ(trimRight("   "), ""_cp437);
    EXPECT_EQ(trimRight(""), ""_cp437);
}

TEST(KeyExtension, AddsTheWordsKeyFormOrSaysWhyNot) {
    std::string sixty = "ABCDE";
    // Five letters and eleven times five characters give the 60 asserted below.
    for (int i = 0; i < 11; ++i) sixty += ",WXYZ";
    ASSERT_EQ(sixty.size(), 60u);
    const struct {
        std::string keys, word;
        KeyExtensionKind kind;
        std::string result;
    } cases[] = {
        {"", "", KeyExtensionKind::NoWord, ""},
        {"", "mouse ", KeyExtensionKind::Extended, "MOUSE"},
        {"MOUSE", "driver  ", KeyExtensionKind::Extended, "MOUSE,DRIVER"},
        {"MOUSE", "a ", KeyExtensionKind::TooShort, "MOUSE"},
        {"MOUSE", "VGA", KeyExtensionKind::TooShort, "MOUSE"},
        {"MOUSE", "   ", KeyExtensionKind::TooShort, "MOUSE"},
        {"GRAPHICS", "graph", KeyExtensionKind::AlreadyContained, "GRAPHICS"},
        {"GRAPHICS,MOUSE", "Mouse", KeyExtensionKind::AlreadyContained, "GRAPHICS,MOUSE"},
        {sixty, "ABCDEFGHI", KeyExtensionKind::NoRoom, sixty},
        {sixty, "BCDEFGHI", KeyExtensionKind::Extended, sixty + ",BCDEFGHI"},
        {"KEYS", "Write_Line2", KeyExtensionKind::Extended, "KEYS,WRITE,LINE"},
    };
    // Unless the kind is Extended, the keys come back unchanged. Containment goes by substring, so
    // "graph" counts as present in GRAPHICS. For room the comma counts too: 60 + 1 + 9 = 70 is
    // refused, 60 + 1 + 8 = 69 fits.
    for (const auto& c : cases) {
        const KeyExtension e = extendKeys(Cp437View(c.keys), Cp437View(c.word));
        EXPECT_EQ(e.kind, c.kind) << c.keys << " + " << c.word;
        EXPECT_EQ(e.keys, Cp437View(c.result)) << c.keys << " + " << c.word;
    }
    EXPECT_EQ(extendKeys(Cp437View(sixty), "BCDEFGHI").keys.size(), 69u);
}

}  // namespace
}  // namespace snibox
