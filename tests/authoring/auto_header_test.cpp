// The automatic header from the "Absender" and "Betreff" lines of a saved message.
#include <gtest/gtest.h>

#include <string>

#include "authoring/auto_header.h"
#include "authoring/auto_header_cases.h"

namespace snibox {
namespace {

// The record is cleared first because a default HeaderRecord already carries a subject and an
// author. Without that, a text lacking the labels would seem to have produced them.
HeaderRecord derived(const std::string& text) {
    HeaderRecord record;
    record.clear();
    deriveHeader(record, [&](std::string_view label) { return labelValueInText(text, label); });
    return record;
}

TEST(AutoHeader, DerivesSubjectAuthorAndKeysFromTheMessageLines) {
    for (const auto& c : testing::kAutoHeaderCases) {
        const HeaderRecord r = derived(c.text);
        EXPECT_EQ(r.subject, Cp437View(c.subject)) << c.text;
        EXPECT_EQ(r.author, Cp437View(c.author)) << c.text;
        EXPECT_EQ(r.keys, Cp437View(c.keys)) << c.text;
    }
}

TEST(AutoHeader, ALabelsValueIsTheRestOfItsLineAtMostSeventyCharacters) {
    const std::string long70 = std::string(69, 'x') + "yz";
    // The value has 71 characters, so the cut at 70 drops just the z.
    EXPECT_EQ(labelValueInText("Betreff    : " + long70 + "\r\n", kSubjectLabel), Cp437Text(69, 'x') + "y");
    // The character behind the label is skipped even when it ends the line.
    EXPECT_EQ(labelValueInText("Betreff    :\r\nnext", kSubjectLabel), "\nnext"_cp437);
    // The blank is skipped here and the CR comes back as the value. The table expects an empty
    // subject for such a line, so deriveHeader has to clean up what the lookup returns.
    EXPECT_EQ(labelValueInText("Betreff    : \r\nnext", kSubjectLabel), "\r"_cp437);
    EXPECT_EQ(labelValueInText("Betreff    :", kSubjectLabel), ""_cp437);
    EXPECT_EQ(labelValueInText("Zeile\r\nBetreff    :-ab", kSubjectLabel), "ab"_cp437);
    // Without the colon there is no value at all, unlike the empty value for a label that ends the
    // text.
    EXPECT_FALSE(labelValueInText("Betreff    ", kSubjectLabel));
}

TEST(AutoHeader, SenderAndSubjectRules) {
    // The parenthesis replaces the sender only when the whole is too long: 35 + 3 = 38 characters
    // give x, while seven characters stay as they are.
    EXPECT_EQ(authorFromSender(Cp437Text(35, 'a') + "(x)"), "x"_cp437);
    EXPECT_EQ(authorFromSender("(short)"), "(short)"_cp437);
    EXPECT_EQ(authorFromSender(Cp437Text(36, 'b')), Cp437Text(35, 'b'));
    // One blank goes with the prefix, the second belongs to the subject. The prefix must match in
    // upper and lower case.
    EXPECT_EQ(subjectWithoutReplies("Re:  two blanks"), " two blanks"_cp437);
    EXPECT_EQ(subjectWithoutReplies("RE: kept"), "RE: kept"_cp437);
}

}  // namespace
}  // namespace snibox
