/*
 * Checks the tone table against the written-out list below and against the tone codec. The table
 * is default-built in each test, so no state passes between them. One test pins every index, and
 * another sends each text through Tone to bytes and back. The last two compare the searches:
 * FindIgnoringCase wants the entry's own text, while Find also takes a CTCSS tone written as
 * another decimal of the same value. Both searches answer with an index into the table, or -1 for
 * no entry.
 */
#include "image/ToneNameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/Tone.h"

namespace {

// The whole list as it must read: "OFF", the 50 CTCSS tones, the 107 DCS codes with "N" (246
// before 245), the same codes in ascending order with "I".
const std::vector<std::string> kToneList = {
    "OFF",   "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",
    "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0",
    "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5",
    "167.9", "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
    "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3",
    "254.1", "D017N", "D023N", "D025N", "D026N", "D031N", "D032N", "D036N", "D043N", "D047N",
    "D050N", "D051N", "D053N", "D054N", "D065N", "D071N", "D072N", "D073N", "D074N", "D114N",
    "D115N", "D116N", "D122N", "D125N", "D131N", "D132N", "D134N", "D143N", "D145N", "D152N",
    "D155N", "D156N", "D162N", "D165N", "D172N", "D174N", "D205N", "D212N", "D223N", "D225N",
    "D226N", "D243N", "D244N", "D246N", "D245N", "D251N", "D252N", "D255N", "D261N", "D263N",
    "D265N", "D266N", "D271N", "D274N", "D306N", "D311N", "D315N", "D325N", "D331N", "D332N",
    "D343N", "D346N", "D351N", "D356N", "D364N", "D365N", "D371N", "D411N", "D412N", "D413N",
    "D423N", "D431N", "D432N", "D445N", "D446N", "D452N", "D454N", "D455N", "D462N", "D464N",
    "D465N", "D466N", "D503N", "D506N", "D516N", "D523N", "D526N", "D532N", "D546N", "D565N",
    "D606N", "D612N", "D624N", "D627N", "D631N", "D632N", "D645N", "D654N", "D662N", "D664N",
    "D703N", "D712N", "D723N", "D731N", "D732N", "D734N", "D743N", "D754N", "D017I", "D023I",
    "D025I", "D026I", "D031I", "D032I", "D036I", "D043I", "D047I", "D050I", "D051I", "D053I",
    "D054I", "D065I", "D071I", "D072I", "D073I", "D074I", "D114I", "D115I", "D116I", "D122I",
    "D125I", "D131I", "D132I", "D134I", "D143I", "D145I", "D152I", "D155I", "D156I", "D162I",
    "D165I", "D172I", "D174I", "D205I", "D212I", "D223I", "D225I", "D226I", "D243I", "D244I",
    "D245I", "D246I", "D251I", "D252I", "D255I", "D261I", "D263I", "D265I", "D266I", "D271I",
    "D274I", "D306I", "D311I", "D315I", "D325I", "D331I", "D332I", "D343I", "D346I", "D351I",
    "D356I", "D364I", "D365I", "D371I", "D411I", "D412I", "D413I", "D423I", "D431I", "D432I",
    "D445I", "D446I", "D452I", "D454I", "D455I", "D462I", "D464I", "D465I", "D466I", "D503I",
    "D506I", "D516I", "D523I", "D526I", "D532I", "D546I", "D565I", "D606I", "D612I", "D624I",
    "D627I", "D631I", "D632I", "D645I", "D654I", "D662I", "D664I", "D703I", "D712I", "D723I",
    "D731I", "D732I", "D734I", "D743I", "D754I",
};

TEST(ToneNameTable, HoldsTheWholeListInOrder) {
    const ToneNameTable tones;
    // The first count guards the list above against a lost or doubled entry: 1 + 50 + 107 + 107 =
    // 265. The second must be an ASSERT, because the loop runs to the table's size and would read
    // past the end of the list if the table were longer.
    ASSERT_EQ(kToneList.size(), 265u);
    ASSERT_EQ(tones.size(), 265);
    for (int i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i], kToneList[i]) << "index " << i;
    }
}

TEST(ToneNameTable, EveryEntryButOffSurvivesEncodeThenDecodeInBothColumns) {
    const ToneNameTable tones;
    // Starts at 1 because index 0 is "OFF". One set of bytes has to give the same text in both
    // columns, so a tone that is encoded or decoded differently for one of them shows up here.
    for (int i = 1; i < tones.size(); ++i) {
        const ToneBytes bytes = Tone::FromCellText(tones[i]).Bytes();
        EXPECT_EQ(Tone::FromBytes(bytes, ToneColumn::Decode).Text(), tones[i]);
        EXPECT_EQ(Tone::FromBytes(bytes, ToneColumn::Encode).Text(), tones[i]);
    }
}

TEST(ToneNameTable, FindsWithoutRegardToCase) {
    const ToneNameTable tones;
    // The index counts from "OFF" at 0: the 50 CTCSS tones take 1 to 50, so D017N is 51 and D023N
    // is 52.
    EXPECT_EQ(tones.FindIgnoringCase("d023n"), 52);
    EXPECT_EQ(tones.FindIgnoringCase("off"), 0);
    EXPECT_EQ(tones.FindIgnoringCase("67.0"), 1);
    // This search compares text, so "67" does not reach "67.0". Find accepts the same input, as
    // the next test shows.
    EXPECT_EQ(tones.FindIgnoringCase("67"), -1);
    EXPECT_EQ(tones.FindIgnoringCase("xyz"), -1);
    EXPECT_EQ(tones.FindIgnoringCase(""), -1);
}

TEST(ToneNameTable, FindNamesAnEntryByItsTextOrACtcssToneByItsValue) {
    const ToneNameTable tones;
    // Zeros before the number or at the end of its fraction do not matter, so "0067.000" names
    // 67.0, but nothing is rounded: "69.31" does not become 69.3. Signs, blanks and a decimal
    // comma are refused even around a valid value. A DCS code needs its three digits, so "D23N"
    // names nothing.
    const struct {
        const char* typed;
        const char* entry;  // nullptr: names no entry
    } cases[] = {
        {"d023n", "D023N"},   {"off", "OFF"},      {"D754i", "D754I"},  {"67.0", "67.0"},
        {"100", "100.0"},     {"100.00", "100.0"}, {"67", "67.0"},      {"067", "67.0"},
        {"0067.000", "67.0"}, {"100.", "100.0"},   {"254.10", "254.1"}, {"69.30", "69.3"},
        {"69.31", nullptr},   {"100.05", nullptr}, {"1000", nullptr},   {"10", nullptr},
        {"0", nullptr},       {"254.2", nullptr},  {"67,0", nullptr},   {"+67", nullptr},
        {" 67", nullptr},     {"67 ", nullptr},    {".5", nullptr},     {"-67", nullptr},
        {"D23N", nullptr},    {"67.0.0", nullptr}, {"xyz", nullptr},    {"", nullptr},
    };
    for (const auto& c : cases) {
        const int index = tones.Find(c.typed);
        if (c.entry == nullptr) {
            EXPECT_EQ(index, -1) << c.typed;
        } else {
            // Has to stop the test on a miss, since the next line would otherwise index the table
            // with -1.
            ASSERT_GE(index, 0) << c.typed;
            EXPECT_EQ(tones[index], c.entry) << c.typed;
        }
    }
}

}  // namespace
