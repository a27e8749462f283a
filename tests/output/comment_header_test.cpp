/*
 * Checks the comment block that commentHeader lays out for an extracted entry by comparing its
 * lines with literal texts. The tests build the fields from plain strings and split the resulting
 * header at CR LF, so a wrong blank, letter case or line end shows up in the line it belongs to.
 */
#include "output/comment_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace snibox {
namespace {

// The fields from plain ASCII texts.
CommentHeaderFields fields(const std::string& number, const std::string& path, const std::string& subject,
                           const std::string& author) {
    // The braces fill the fields by position and the four values share one type, so a swapped pair
    // would still compile.
    return {Cp437Text(number), Cp437Text(path), Cp437Text(subject), Cp437Text(author)};
}

std::vector<std::string> linesOf(const std::string& header) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = header.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(header.substr(start, end - start));
    // The loop leaves start behind the last CR LF. Text without a line end would be in no element,
    // and only this check would notice it.
    EXPECT_EQ(start, header.size()) << "every line ends in CR LF";
    return lines;
}

TEST(CommentHeader, SevenLinesSixtyFourWideWhileTheValuesFit) {
    const auto lines = linesOf(commentHeader(fields("17", "/swag/GRUNDLAGEN.swg", "Sortieren", "Hans Muster")));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "  {" + std::string(60, '~') + "}");
    EXPECT_EQ(lines[1], "  { Snibox Version 3.00 extrahierte Eintrag Nummer 17" + std::string(9, ' ') + " }");
    EXPECT_EQ(lines[2], "  { aus dem SWAG-Archiv /swag/GRUNDLAGEN.SWG" + std::string(18, ' ') + " }");
    EXPECT_EQ(lines[3], "  { Subject: Sortieren" + std::string(40, ' ') + " }");
    EXPECT_EQ(lines[4], "  { Autor: Hans Muster" + std::string(40, ' ') + " }");
    EXPECT_EQ(lines[5], "  {" + std::string(60, '_') + "}");
    EXPECT_EQ(lines[6], "");
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[i].size(), 64u) << "line " << i + 1;
}

TEST(CommentHeader, LongValuesWidenTheirLineAndAreNeverCut) {
    const std::string path40 = "/home/anwender/archive/sammlung/ALLE.SWG";
    ASSERT_EQ(path40.size(), 40u);
    const std::string subject(55, 's');
    const std::string author(51, 'a');
    const auto lines = linesOf(commentHeader(fields("12345", path40, subject, author)));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "  { Snibox Version 3.00 extrahierte Eintrag Nummer 12345" + std::string(6, ' ') + " }");
    EXPECT_EQ(lines[2], "  { aus dem SWAG-Archiv " + path40 + " }");
    // 24 columns before the path, 40 for it and 2 for the closing blank and brace make 66.
    EXPECT_EQ(lines[2].size(), 66u);
    EXPECT_EQ(lines[3], "  { Subject: " + subject + " }");
    EXPECT_EQ(lines[4], "  { Autor: " + author + " }");
    // A value that just fits leaves no blank before the brace; one less leaves one.
    EXPECT_EQ(linesOf(commentHeader(fields("1", std::string(38, 'p'), "", "")))[2].size(), 64u);
    // 24 + 37 + 2 is 63, so one blank fills the line up to 64. The name has no dot and gains no
    // extension here.
    EXPECT_EQ(linesOf(commentHeader(fields("1", std::string(37, 'p'), "", "")))[2].substr(61), "  }");
}

TEST(CommentHeader, TheArchiveEndsInSwgWhateverItsCase) {
    EXPECT_EQ(linesOf(commentHeader(fields("1", "/a/kurz.bak", "", "")))[2].substr(0, 35),
              "  { aus dem SWAG-Archiv /a/kurz.SWG");
}

}  // namespace
}  // namespace snibox
