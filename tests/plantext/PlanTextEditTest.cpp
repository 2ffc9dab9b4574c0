/*
 * Applies one hand edit at a time to a fixture text and checks what ParsePlanText makes of it.
 * ReadEdited loads the fixture, swaps one piece and parses the result. Accepted edits are compared
 * at every address with an image built by the codecs and then changed by the case's function.
 * Refused edits are compared with the start of the error message. Both tables depend on the exact
 * layout of the fixture files, because the search strings, line numbers and columns refer to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "files/plantext/PlanTextReader.h"
#include "image/ChannelRow.h"

namespace {

// A fixture with one piece of its text replaced (the first occurrence of `find`).
struct Edit {
    // Selects the file to read and the image to compare with, and it is also the file name that
    // error messages begin with.
    const char* fixture;
    std::string find;
    std::string replace;
};

// Every name other than the two tested here yields the 160-row image, so a new fixture needs its
// own branch.
MemoryImage FixtureImage(const std::string& name) {
    if (name == "small.toml") {
        return SmallPlanImage();
    }
    return name == "full-200.toml" ? FullPlanImage() : Plan160Image();
}

Result<M35Contents> ReadEdited(const Edit& edit) {
    std::string text = ReadFixture(edit.fixture);
    const std::size_t at = text.find(edit.find);
    // A missing search string is recorded as a failure but does not end the function: an ASSERT
    // macro needs a void return, and this function must return a result. The unedited text is then
    // parsed.
    EXPECT_NE(at, std::string::npos) << edit.find;
    if (at != std::string::npos) {
        text.replace(at, edit.find.size(), edit.replace);
    }
    return ParsePlanText(text, edit.fixture);
}

// Fills the cells from the front, in the order RX, TX, decode, encode, power, lock, name. The copy
// does not check the length, so a list must not hold more cells than a row has.
ChannelRowTexts Row(std::vector<std::string> cells) {
    ChannelRowTexts row;
    std::copy(cells.begin(), cells.end(), row.cells.begin());
    return row;
}

const std::string kOtherBytes = "\n[other_bytes]\n";

// Hand edits the reader takes: what the image becomes is the fixture's image with exactly the
// change described, every other byte as it was.
TEST(PlanTextHandEdits, TakenEditsChangeOnlyWhatTheyName) {
    struct Case {
        Edit edit;
        // Changes the fixture's image in place; an empty body states that the edit must leave
        // every byte alone.
        std::function<void(MemoryImage&)> expected;
    };
    // Two cases change only some bits of a byte. Scan Mode from TO to SE clears bits 4 and 5 at
    // 0x1FE1, so 0xF4 becomes 0xC4 and the other bits still come from the run. Row 7 keeps its
    // flags at 7 * 16 + 12 = 0x007C, where High changed to Middle turns 0x30 into 0x10.
    const Case cases[] = {
        {{"small.toml", "rx = \"430.05000\"", "rx = \"430.1\""},
         [](MemoryImage& m) {
             // A frequency may be typed short: 430.1 must give the same bytes as 430.10000.
             EncodeChannelRow(
                 m, 1, Row({"430.10000", "439.45000", "88.5", "88.5", "High", "Lock", "RPT-A"}));
         }},
        {{"small.toml", "decode = \"88.5\"", "decode = \"d023n\""},
         [](MemoryImage& m) {
             // Tones are accepted in lower case, and d023n encodes as D023N.
             EncodeChannelRow(
                 m, 1, Row({"430.05000", "439.45000", "D023N", "88.5", "High", "Lock", "RPT-A"}));
         }},
        {{"small.toml", "decode = \"\"", "decode = \"67\""},
         [](MemoryImage& m) {
             // The first empty decode cell in the text belongs to Pr, which is row 0 of the image.
             // The typed 67 must match the tone 67.0.
             EncodeChannelRow(m, 0,
                              Row({"446.00625", "446.00625", "67.0", "", "Low", "UnLock", "PMR1"}));
         }},
        // A new row takes the row rules' defaults; an empty TX stays empty.
        {{"small.toml", kOtherBytes, "20 = { rx = \"145.5\" }\n" + kOtherBytes},
         [](MemoryImage& m) {
             // Only rx is given, so High and Lock are the defaults under test, and tones and name
             // stay empty.
             EncodeChannelRow(m, 20, Row({"145.50000", "", "", "", "High", "Lock", ""}));
         }},
        // A row left out is an empty row.
        {{"small.toml",
          "2 = { rx = \"433.50000\", tx = \"\", decode = \"D023N\", encode = \"D754I\", power = "
          "\"Middle\", lock = \"Lock\", name = \"RX_ONLY\" }\n",
          ""},
         [](MemoryImage& m) { EncodeChannelRow(m, 2, ChannelRowTexts{}); }},
        {{"small.toml", "\"Beep\" = \"On\"", "\"Beep\" = \"Off\""},
         [](MemoryImage& m) { m[0x1FC0] = 0xFE; }},
        {{"small.toml", "model = \"RK-350B\"", "model = \"RK-350A\""},
         [](MemoryImage& m) { m[0x1FD6] = 0; }},
        // A text in the form the table shows is what the image holds; the bytes a run keeps after
        // a name's end stay.
        {{"full-200.toml", "name = \"NOR\"", "name = \"ABC\""},
         [](MemoryImage& m) {
             // These are name codes, not characters: 10, 11 and 12 are A, B and C. FullPlanImage
             // put 0xFF at position 3, so the new name must also have three letters to leave the
             // bytes behind it to the run.
             m.NameSlot(13)[0] = 10;
             m.NameSlot(13)[1] = 11;
             m.NameSlot(13)[2] = 12;
         }},
        {{"small.toml", kOtherBytes, kOtherBytes + "0x1fc2 = \"00\"\n"},
         [](MemoryImage& m) { m[0x1FC2] = 0; }},
        // Comments, blank lines and keys in another order change nothing.
        {{"small.toml", "model = \"RK-350B\"\nband = \"UHF: 400-480MHz\"\n",
          "# reviewed\nband = \"UHF: 400-480MHz\"   # the club's band\n\nmodel = \"RK-350B\"\n"},
         [](MemoryImage&) {}},
        // A changed option owning bits of a byte a run keeps takes its bits; the run the others.
        {{"full-200.toml", "\"Scan Mode\" = \"TO\"", "\"Scan Mode\" = \"SE\""},
         [](MemoryImage& m) { m[0x1FE1] = 0xC4; }},
        {{"full-200.toml", "power = \"High\", lock = \"UnLock\", name = \"ZZZZZZZZ\" }\n8 =",
          "power = \"Middle\", lock = \"UnLock\", name = \"ZZZZZZZZ\" }\n8 ="},
         [](MemoryImage& m) { m[0x007C] = 0x10; }},
    };
    for (const Case& c : cases) {
        const Result<M35Contents> read = ReadEdited(c.edit);
        ASSERT_TRUE(read.ok()) << c.edit.replace << ": " << read.error();
        // The expected image is built without the text, so a mistake in the reader cannot appear
        // on both sides of the comparison.
        MemoryImage expected = FixtureImage(c.edit.fixture);
        c.expected(expected);
        for (std::size_t a = 0; a < kImageSize; ++a) {
            // Stops at the first differing address, since a single misplaced field could otherwise
            // print a long list of failures.
            ASSERT_EQ(read.value().image[a], expected[a]) << c.edit.replace << ": address " << a;
        }
    }
}

// Each refusal names the file, the line and column (1-based), the key and the reason.
TEST(PlanTextHandEdits, RefusedEditsNameLineColumnKeyAndReason) {
    struct Case {
        Edit edit;
        std::string message;
    };
    // Columns point at the opening quote of a bad value, or at the first character of a bad key or
    // address. In row Pr the key name starts at column 102 and its value at 109, so "nam" is
    // reported at 102 and "pmr1" at 109. The case for channels.12.rx clashes because FullPlanImage
    // sets the first byte of record 12, at 12 * 16 = 0x00C0, to 0x5A, which a run has to keep; a
    // new frequency would need that same byte.
    const Case cases[] = {
        {{"small.toml", "rx = \"430.05000\"", "rx = \"99.5\""},
         "small.toml:25:12: channels.1.rx: Error Data Format\uFF0CPlease input again"},
        {{"small.toml", "name = \"PMR1\"", "name = \"pmr1\""},
         "small.toml:24:109: channels.Pr.name: \"pmr1\" holds 'p'; a name takes 0-9, A-Z, - and _"},
        {{"small.toml", "\"Beep\" = \"On\"", "\"Beep\" = \"Of\""},
         "small.toml:8:10: options.Beep: \"Of\" is not an entry of Beep (Off, On)"},
        {{"small.toml", "\"Voice Sensitivity\" = \"OFF\"", "\"Voice Sensitivity\" = \"off\""},
         "small.toml:20:23: options.\"Voice Sensitivity\": \"off\" is not an entry of Voice "
         "Sensitivity (OFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)"},
        {{"small.toml", "band = \"UHF: 400-480MHz\"", "band = \"UHF\""},
         "small.toml:3:8: band: \"UHF\" is not an entry of Frequency (VHF: 136-174MHz, UHF: "
         "400-480MHz, 136 - 174MHz, 200 - 299MHz, 300 - 480MHz, 400 - 550MHz)"},
        {{"small.toml", "\n\n[options]", "\ncolour = \"red\"\n\n[options]"},
         "small.toml:4:1: colour: unknown key; a plan text holds model, band, options, channels "
         "and other_bytes"},
        {{"small.toml", "\"Step\" = ", "\"Steps\" = "},
         "small.toml:21:1: options.Steps: not an option of Optional Features (Time out "
         "timer(TOT), Squelch Level, Beep, Call Tone, Battery Save, Channel Display, Priority "
         "Scan, Busy, Pri-scanning  time, Scan Mode, Keypad lock, LED, Mode, Encoder, Voice "
         "Sensitivity, Step)"},
        {{"small.toml", "name = \"PMR1\"", "nam = \"PMR1\""},
         "small.toml:24:102: channels.Pr.nam: unknown key; a row holds rx, tx, decode, encode, "
         "power, lock and name"},
        {{"small.toml", "\n1 = {", "\n01 = {"},
         "small.toml:25:1: channels.01: not a row label (Pr, 1 ... 199)"},
        {{"small.toml", "\n10 = {", "\n200 = {"},
         "small.toml:27:1: channels.200: not a row label (Pr, 1 ... 199)"},
        {{"rows-160.toml", kOtherBytes, "165 = { name = \"X\" }\n" + kOtherBytes},
         "rows-160.toml:26:1: channels.165: past the last row of this model (159)"},
        {{"small.toml", "rx = \"430.05000\"", "rx = 430.05"},
         "small.toml:25:12: channels.1.rx: the value must be a quoted string"},
        {{"small.toml", "\"Beep\" = \"On\"", "\"Beep\" = true"},
         "small.toml:8:10: options.Beep: the value must be a quoted string"},
        // A row with its frequencies taken away keeps nothing but a name.
        {{"small.toml", "rx = \"430.05000\", tx = \"439.45000\"", "rx = \"\", tx = \"\""},
         "small.toml:25:34: channels.1.decode: a row without an RX or TX frequency takes no tone; "
         "give it "
         "a frequency or leave the cell empty"},
        {{"small.toml", kOtherBytes, kOtherBytes + "0x2000 = \"00\"\n"},
         "small.toml:30:1: other_bytes.0x2000: the run reaches outside the image (0x0000 to "
         "0x1FFF)"},
        {{"small.toml", kOtherBytes, kOtherBytes + "0x1FFF = \"00 00\"\n"},
         "small.toml:30:1: other_bytes.0x1FFF: the run reaches outside the image (0x0000 to "
         "0x1FFF)"},
        {{"small.toml", kOtherBytes, kOtherBytes + "x1FFF = \"00\"\n"},
         "small.toml:30:1: other_bytes.x1FFF: not an address (0x0000 to 0x1FFF)"},
        {{"small.toml", kOtherBytes, kOtherBytes + "0x1FFF = \"GG\"\n"},
         "small.toml:30:10: other_bytes.0x1FFF: \"G\" is not a hex digit; a run is hex byte pairs "
         "such as \"FF 0A\""},
        {{"small.toml", kOtherBytes, kOtherBytes + "0x1FFF = \"0\"\n"},
         "small.toml:30:10: other_bytes.0x1FFF: an odd number of hex digits"},
        {{"small.toml", kOtherBytes, kOtherBytes + "0x1FC2 = \"00\"\n0x1FC1 = \"05 00\"\n"},
         "small.toml:31:1: other_bytes.0x1FC1: byte 0x1FC2 is given already by "
         "other_bytes.0x1FC2 on line 30"},
        // A run that sets bytes of a value changed by hand.
        {{"full-200.toml", "name = \"NOR\"", "name = \"NORTH\""},
         "full-200.toml:234:1: other_bytes.0x0CFC: sets byte 0x0CFC of channels.13.name, which "
         "was changed by hand; remove the run or keep the value"},
        {{"full-200.toml", "rx = \"143.50060\"", "rx = \"143.5\""},
         "full-200.toml:231:1: other_bytes.0x00C0: sets byte 0x00C0 of channels.12.rx, which "
         "was changed by hand; remove the run or keep the value"},
        {{"rows-160.toml", "model = \"\"", "model = \"RK-350A\""},
         "rows-160.toml:33:1: other_bytes.0x1FD6: sets byte 0x1FD6 of model, which was changed "
         "by hand; remove the run or keep the value"},
        {{"small.toml", "# rk350 plan text, version 1", "# rk350 plan text, version 2"},
         "small.toml:1:1: the text names another version of the format (this program reads "
         "\"# rk350 plan text, version 1\")"},
        {{"small.toml", "\n1 = {", "\n1 = { name = \"X\" }\n1 = {"},
         "small.toml:26:5: Error while parsing key-value pair: cannot redefine existing table '1'"},
    };
    for (const Case& c : cases) {
        const Result<M35Contents> read = ReadEdited(c.edit);
        // Must stop here when the edit was accepted, because the next line needs an error to read.
        ASSERT_FALSE(read.ok()) << c.edit.replace;
        // Compares only as many characters as the case gives, so wording that follows, such as
        // more detail from the TOML parser, may differ.
        EXPECT_EQ(read.error().substr(0, c.message.size()), c.message) << read.error();
    }
}

}  // namespace
