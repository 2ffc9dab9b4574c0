/*
 * Checks the CSV text that WriteChannelCsv makes from the channel records of a MemoryImage. Each
 * test puts rows into a fresh image through EncodeChannelRow, exports a given number of records,
 * and looks at the text along with leftOut, the records reported as not written. The rows are
 * chosen for the derived columns: Duplex, Offset, the squelch columns and TStep.
 */
#include "files/csv/ChannelCsvWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ChannelRow.h"

namespace {

// The texts of a row run RX, TX, decode tone, encode tone, power, lock, name.
void Put(MemoryImage& image, int record, ChannelRowTexts row) {
    EncodeChannelRow(image, record, row);
}

TEST(ChannelCsvWriter, WritesTheStandardColumnsForEveryRowWithAnRxFrequency) {
    MemoryImage image = MemoryImage::NewImage();
    Put(image, 0, {{"146.52000", "146.52000", "", "", "High", "UnLock", "CALL"}});
    Put(image, 1, {{"145.23000", "144.63000", "", "100.0", "High", "Lock", "W6CX"}});
    Put(image, 2, {{"442.90000", "447.90000", "D047N", "D047N", "Middle", "Lock", "N6NFI"}});
    Put(image, 3, {{"", "146.52000", "", "", "High", "Lock", "TXONLY"}});
    Put(image, 4, {{"146.58000", "446.00000", "", "", "Low", "Lock", "XBAND"}});
    Put(image, 5, {{"162.55000", "", "", "", "Low", "Lock", "WX"}});
    Put(image, 6, {{"146.52000", "216.52000", "", "", "High", "Lock", "AT70"}});
    Put(image, 7, {{"146.52000", "216.51000", "", "", "High", "Lock", "BELOW"}});
    Put(image, 8, {{"446.00625", "446.00625", "D754I", "D023N", "Low", "Lock", "PMR1"}});
    Put(image, 9, {{"146.52000", "146.50625", "", "", "Low", "Lock", "FINE"}});
    Put(image, 10, {{"", "", "", "", "", "", "NAME"}});
    Put(image, 11,
        {{"100.00000", "600.00000", "", "", "High", "Lock",
          "ABCDEFGH"}});  // all 8 characters of the slot

    // Duplex and Offset come from TX minus RX. 144.63 against 145.23 gives - and 0.600000; a gap
    // of 69.99 is still written as an offset, but at 70 MHz the row becomes split and Offset
    // carries the TX frequency itself. Equal frequencies leave Duplex empty, and an empty TX gives
    // off. TStep is 6.25 when RX or TX is off the 5 kHz raster, as with the TX 146.50625 of record
    // 9.
    const ChannelCsvExport exported = WriteChannelCsv(image, kRecordCount);
    EXPECT_EQ(
        exported.text,
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
        "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
        "RPT2CALL,DVCODE\n"
        "0,CALL,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "1,W6CX,145.230000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "2,N6NFI,442.900000,+,5.000000,DTCS,88.5,88.5,047,NN,023,Tone->Tone,FM,5.00,,Middle,,,,,\n"
        "4,XBAND,146.580000,split,446.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,Low,,,,,\n"
        "5,WX,162.550000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,Low,,,,,\n"
        "6,AT70,146.520000,split,216.520000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "7,BELOW,146.520000,+,69.990000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "8,PMR1,446.006250,,0.000000,Cross,88.5,88.5,023,NR,754,DTCS->DTCS,FM,6.25,,Low,,,,,\n"
        "9,FINE,146.520000,-,0.013750,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,Low,,,,,\n"
        "11,ABCDEFGH,100.000000,split,600.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,"
        "High,,,,,\n");
    // Record 3 has a TX but no RX frequency and is reported; record 10 holds just a name and is
    // passed over without a report.
    EXPECT_EQ(exported.leftOut, std::vector<int>{3});
}

TEST(ChannelCsvWriter, WritesOnlyTheRowsTheTableShows) {
    MemoryImage image = MemoryImage::NewImage();
    Put(image, 159, {{"146.52000", "146.52000", "", "", "High", "Lock", ""}});
    Put(image, 160, {{"146.52000", "146.52000", "", "", "High", "Lock", ""}});
    Put(image, 170, {{"", "146.52000", "", "", "High", "Lock", ""}});
    // A count of 160 covers records 0 to 159. Record 170 has only a TX, so it would be reported as
    // left out if the export looked past that count.
    const ChannelCsvExport exported = WriteChannelCsv(image, 160);
    // The leading line break ties the match to the Location column, so digits inside another field
    // cannot satisfy it.
    EXPECT_NE(exported.text.find("\n159,"), std::string::npos);
    EXPECT_EQ(exported.text.find("\n160,"), std::string::npos);
    EXPECT_TRUE(exported.leftOut.empty());
}

}  // namespace
