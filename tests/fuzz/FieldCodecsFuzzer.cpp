// The field codecs. For every record in the codecs' forms (decimal nibbles, CTCSS below 800.0 Hz,
// DCS codes 0-799, frequencies below 1000 MHz, names of the character set padded with 0xFF, power
// and lock only beside a frequency, unset fields as 0xFF), decoding the row, encoding the texts
// and decoding again gives the first texts and the bytes they came from; a record of any bytes
// shows the same after a commit of what it shows. Any text encodes without fault, and
// a frequency text the editor accepts is shown again as it was accepted.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "image/ChannelRow.h"
#include "image/Frequency.h"

namespace {

// A byte of two decimal digits from any byte; `highLimit` bounds its high digit.
std::uint8_t DecimalByte(std::uint8_t any, int highLimit = 10) {
    return static_cast<std::uint8_t>(((any >> 4) % highLimit) << 4 | (any & 0x0F) % 10);
}

void PutFrequency(FuzzInput& input, std::span<std::uint8_t, kRecordSize> record,
                  std::size_t offset) {
    if (input.Next() % 4 == 0) {
        std::fill_n(record.begin() + offset, 4, 0xFF);
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        record[offset + i] = DecimalByte(input.Next());
    }
    if (record[offset + 3] == 0x00) {
        record[offset + 3] = 0x01;  // 0x00 there means unset, which is 0xFF in the form
    }
}

void PutTone(FuzzInput& input, std::span<std::uint8_t, kRecordSize> record, std::size_t offset) {
    const std::uint8_t kind = input.Next() % 4;
    const std::uint8_t low = DecimalByte(input.Next());
    const std::uint8_t any = input.Next();
    switch (kind) {
        case 0:
            record[offset] = record[offset + 1] = 0xFF;
            return;
        case 1: {  // CTCSS 10.0 to 799.9 Hz
            const std::uint8_t high = DecimalByte(any, 8);
            record[offset + 1] = high == 0x00 ? 0x01 : high;
            break;
        }
        case 2:  // DCS normal, D000N to D799N
            record[offset + 1] = static_cast<std::uint8_t>(0x80 + any % 8);
            break;
        default:  // DCS inverted
            record[offset + 1] = static_cast<std::uint8_t>(0xC0 + any % 8);
            break;
    }
    record[offset] = low;
}

void PutName(FuzzInput& input, std::span<std::uint8_t, kNameSlotSize> slot) {
    const std::size_t length = input.Next() % (kNameSlotSize + 1);
    for (std::size_t i = 0; i < kNameSlotSize; ++i) {
        const std::uint8_t code = static_cast<std::uint8_t>(input.Next() % 38);
        slot[i] = i >= length ? 0xFF : code == 37 ? 38 : code;  // 37 has no character
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int record = input.Next() % kRecordCount;
    MemoryImage image = MemoryImage::NewImage();
    const std::span<std::uint8_t, kRecordSize> bytes = image.Record(record);
    PutFrequency(input, bytes, RecordField::RxFrequency);
    PutFrequency(input, bytes, RecordField::TxFrequency);
    PutTone(input, bytes, RecordField::DecodeTone);
    PutTone(input, bytes, RecordField::EncodeTone);
    std::uint8_t flags = input.Next();
    if (!IsFrequencySet(image.Record(record).subspan<RecordField::RxFrequency, 4>()) &&
        !IsFrequencySet(image.Record(record).subspan<RecordField::TxFrequency, 4>())) {
        flags &= 0xC7;  // power and lock show only beside a frequency
    } else if ((flags & 0x30) == 0x30) {
        flags &= 0xEF;  // both power bits have no text of their own
    }
    bytes[RecordField::Flags] = flags;
    for (std::size_t i = RecordField::Flags + 1; i < kRecordSize; ++i) {
        bytes[i] = input.Next();
    }
    PutName(input, image.NameSlot(record));

    const ChannelRowTexts shown = DecodeChannelRow(image, record);
    MemoryImage stored = image;
    EncodeChannelRow(stored, record, shown);
    FuzzCheck(stored == image, "encoding what a row shows gives back the bytes it came from");
    FuzzCheck(DecodeChannelRow(stored, record) == shown, "and shows the same again");

    MemoryImage odd = image;
    const int oddRecord = (record + 1) % kRecordCount;
    for (std::uint8_t& byte : odd.Record(oddRecord)) {
        byte = input.Next();
    }
    for (std::uint8_t& byte : odd.NameSlot(oddRecord)) {
        byte = input.Next();
    }
    const ChannelRowTexts oddShown = DecodeChannelRow(odd, oddRecord);
    EncodeChannelRow(odd, oddRecord, oddShown);
    FuzzCheck(DecodeChannelRow(odd, oddRecord) == oddShown,
              "a row of any bytes shows the same after a commit of what it shows");

    // The rest as texts, one per cell, separated by tabs.
    const std::string_view rest = input.TakeRest();
    ChannelRowTexts typed;
    std::size_t start = 0;
    for (std::string& cell : typed.cells) {
        if (start > rest.size()) {
            break;
        }
        const std::size_t tab = std::min(rest.find('\t', start), rest.size());
        cell = rest.substr(start, tab - start);
        start = tab + 1;
    }
    EncodeChannelRow(image, record, typed);
    DecodeChannelRow(image, record);
    const Result<std::optional<Frequency>> checked = Frequency::Parse(typed[ColumnRx]);
    if (checked && checked.value()) {
        const std::string text = checked.value()->Text();
        const std::optional<Frequency> again =
            Frequency::FromBytes(Frequency::FromCellText(text)->Bytes());
        FuzzCheck(again && again->Text() == text,
                  "an accepted frequency is shown as it was accepted");
    }
    return 0;
}
