/*
 * Checks that a text is quoted for a message with its control bytes escaped and its length
 * limited, whatever the input size.
 */
#include "image/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedText, EscapesControlBytesAndCutsPast40Bytes) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // The limit counts input bytes: 40 pass whole, 41 lose one and gain dots. The NUL case needs
    // its explicit length 3, or the string would end at "A".
    const Case cases[] = {
        {"D023N", "\"D023N\""},
        {std::string("A\0B", 3), "\"A\\0B\""},
        {"a\tb\r\n\x01\x7F", "\"a\\tb\\r\\n\\x01\\x7F\""},
        {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
        {std::string(41, 'x'), "\"" + std::string(40, 'x') + "...\""},
        {std::string(1000000, 'x'), "\"" + std::string(40, 'x') + "...\""},
        // A two-byte character across the cut is left out whole.
        {std::string(39, 'x') + "\xC3\xA4" + "y", "\"" + std::string(39, 'x') + "...\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteForMessage(c.text), c.quoted);
    }
}

}  // namespace
