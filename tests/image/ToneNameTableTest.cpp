#include "image/ToneNameTable.h"

#include <gtest/gtest.h>

#include "image/FieldCodecs.h"

namespace {

TEST(ToneNameTable, HoldsTheGroupsInTableOrder) {
    const ToneNameTable tones;
    ASSERT_EQ(tones.size(), 265);
    EXPECT_EQ(tones[0], "OFF");
    EXPECT_EQ(tones[1], "67.0");
    EXPECT_EQ(tones[13], "100.0");
    EXPECT_EQ(tones[50], "254.1");
    EXPECT_EQ(tones[51], "D017N");
    EXPECT_EQ(tones[157], "D754N");
    EXPECT_EQ(tones[158], "D017I");
    EXPECT_EQ(tones[264], "D754I");
    // The one place where the groups' orders differ.
    EXPECT_EQ(tones[92], "D244N");
    EXPECT_EQ(tones[93], "D246N");
    EXPECT_EQ(tones[94], "D245N");
    EXPECT_EQ(tones[199], "D244I");
    EXPECT_EQ(tones[200], "D245I");
    EXPECT_EQ(tones[201], "D246I");
    for (int i = 0; i < 107; ++i) {
        const std::string normal = tones[ToneNameTable::kFirstDcsNormal + i];
        if (normal == "D245N" || normal == "D246N") {
            continue;
        }
        EXPECT_EQ(normal.substr(0, 4), tones[ToneNameTable::kFirstDcsInverted + i].substr(0, 4))
            << i;
    }
}

TEST(ToneNameTable, EveryEntryButOffSurvivesEncodeThenDecodeInBothColumns) {
    const ToneNameTable tones;
    for (int i = 1; i < tones.size(); ++i) {
        const ToneBytes bytes = EncodeTone(tones[i]);
        EXPECT_EQ(DecodeTone(bytes.low, bytes.high, ToneColumn::Decode), tones[i]);
        EXPECT_EQ(DecodeTone(bytes.low, bytes.high, ToneColumn::Encode), tones[i]);
    }
}

TEST(ToneNameTable, FindsWithoutRegardToCase) {
    const ToneNameTable tones;
    EXPECT_EQ(tones.FindIgnoringCase("d023n"), 52);
    EXPECT_EQ(tones.FindIgnoringCase("off"), 0);
    EXPECT_EQ(tones.FindIgnoringCase("67.0"), 1);
    EXPECT_EQ(tones.FindIgnoringCase("67"), -1);
    EXPECT_EQ(tones.FindIgnoringCase("xyz"), -1);
    EXPECT_EQ(tones.FindIgnoringCase(""), -1);
}

}  // namespace
