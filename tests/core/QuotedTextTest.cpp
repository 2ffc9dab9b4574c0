/*
 * Checks how text from outside is made fit to show in messages: control bytes and malformed UTF-8
 * become visible escapes, while well-formed characters pass unchanged. Cells are also quoted and
 * cut after 40 characters, file names are neither, and CharacterAt finds the character that starts
 * at a given byte.
 */
#include "core/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedText, EscapesControlBytesAndCutsPast40Characters) {
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    };
    const std::string x40(40, 'x');
    // Forty NUL bytes become 80 characters of output, which shows that the limit counts input.
    std::string escapedNuls;
    for (int i = 0; i < 40; ++i) {
        escapedNuls += "\\0";
    }
    // A string with a NUL inside needs an explicit length, or it would end there. The limit counts
    // characters: 39 x's and one two-byte character make 40 in 41 bytes and stay whole.
    const Case cases[] = {
        {"plain", "D023N", "\"D023N\""},
        {"empty", "", "\"\""},
        {"a NUL byte does not end it", std::string("A\0B", 3), "\"A\\0B\""},
        {"control bytes", "a\tb\r\n\x01\x1B[2J\x7F", "\"a\\tb\\r\\n\\x01\\x1B[2J\\x7F\""},
        {"40 characters stay whole", x40, "\"" + x40 + "\""},
        {"41 are cut", x40 + "y", "\"" + x40 + "...\""},
        {"a 1 MB cell", std::string(1000000, 'x'), "\"" + x40 + "...\""},
        {"input characters count, not escapes", std::string(40, '\0') + "y",
         "\"" + escapedNuls + "...\""},
        {"UTF-8 counts as characters", "\xC3\xA4\xE2\x82\xAC" + std::string(38, 'x') + "yz",
         "\"\xC3\xA4\xE2\x82\xAC" + std::string(38, 'x') + "...\""},
        {"a character across the 40th byte stays whole", std::string(39, 'x') + "\xC3\xA4" + "y",
         "\"" + std::string(39, 'x') + "\xC3\xA4...\""},
        {"well-formed UTF-8 passes", "Caf\xC3\xA9 \xE2\x82\xAC", "\"Caf\xC3\xA9 \xE2\x82\xAC\""},
        {"stray bytes",
         "AB\xFF"
         "C\x80",
         "\"AB\\xFFC\\x80\""},
        {"a sequence cut short", "\xC3", "\"\\xC3\""},
        {"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80", "\"\\xC0\\xAF\\xED\\xA0\\x80\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteForMessage(c.text), c.quoted) << c.name;
    }
    EXPECT_EQ(EscapeForMessage("--x\n"), "--x\\n");
}

// A file name is escaped as a cell is, but never cut and never quoted: a well-formed name stays
// byte for byte.
TEST(QuotedText, FileNamesAreEscapedWholeWithoutQuotes) {
    // Twice the limit for cells, so any cutting of file names would show.
    const std::string long80(80, 'n');
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"plan.m35", "plan.m35"},
        {"/tmp/My Plans/Caf\xC3\xA9 \\ 2024.m35", "/tmp/My Plans/Caf\xC3\xA9 \\ 2024.m35"},
        {long80 + ".m35", long80 + ".m35"},
        {"no\x1B[2J", "no\\x1B[2J"},
        {std::string("a\0b\n\t.m35", 9), "a\\0b\\n\\t.m35"},
        {"x\xFF\xC3" + long80, "x\\xFF\\xC3" + long80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeFileName(c.name), c.shown);
    }
}

TEST(QuotedText, CharacterAtTakesAWholeWellFormedCharacter) {
    // Characters start at bytes 0, 1, 3 and 6. The stray byte at 10 and the unfinished sequence at
    // 11 each come back as a single byte, so a caller can always move on.
    const std::string text = "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\xBB\xFF\xC3";
    EXPECT_EQ(CharacterAt(text, 0), "A");
    EXPECT_EQ(CharacterAt(text, 1), "\xC3\xA4");
    EXPECT_EQ(CharacterAt(text, 3), "\xE2\x82\xAC");
    EXPECT_EQ(CharacterAt(text, 6), "\xF0\x9F\x93\xBB");
    EXPECT_EQ(CharacterAt(text, 10), "\xFF");
    EXPECT_EQ(CharacterAt(text, 11), "\xC3");
}

}  // namespace
