/*
 * Turns the rows of a memory image into CSV text: a header line, then a line for each row that has
 * an RX frequency. A row is decoded, spread over an array of cells indexed by column, and joined
 * into a line, with quotes where a cell needs them. A row with a TX but no RX frequency goes into
 * a list of record numbers instead, and a row with neither leaves no trace. Frequencies stay
 * integers all the way, so no rounding enters the text.
 */
#include "files/csv/ChannelCsvWriter.h"

#include <algorithm>
#include <array>

#include "files/csv/ChannelCsvColumns.h"
#include "files/csv/ChannelCsvSquelch.h"
#include "image/Channel.h"

namespace {

constexpr long kUnitsPerMegahertz = 100000;               // a frequency cell counts 10 Hz
constexpr long kLargestOffset = 70 * kUnitsPerMegahertz;  // from here on a pair is cross-band

// MHz with six decimals, "146.520000".
std::string SixDecimals(long units) {
    // The remainder counts 10 Hz, so times 10 makes it Hz. The zeros in front keep its place
    // value: 14500500 units leave 500, which gives "5000", then "005000", and the cell reads
    // "145.005000".
    std::string fraction = std::to_string(units % kUnitsPerMegahertz * 10);
    fraction.insert(0, 6 - fraction.size(), '0');
    return std::to_string(units / kUnitsPerMegahertz) + "." + fraction;
}

// True for a multiple of 6.25 kHz that is not also one of 5 kHz: 14500625 units (145.006250 MHz)
// pass, 14502500 (145.025000 MHz) do not.
bool OnlyOnFineRaster(long units) {
    return units % 625 == 0 && units % 500 != 0;
}

// RFC 4180: a field holding a comma, a quote or a line break goes in quotes, its quotes doubled.
void AppendField(std::string& line, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        line += c;
        if (c == '"') {
            line += '"';
        }
    }
    line += '"';
}

void AppendLine(std::string& text, const std::array<std::string, kCsvColumnCount>& fields) {
    for (int c = 0; c < kCsvColumnCount; ++c) {
        if (c > 0) {
            text += ',';
        }
        AppendField(text, fields[c]);
    }
    text += '\n';
}

// `row` has an RX frequency.
std::array<std::string, kCsvColumnCount> ChannelFields(int record, const Channel& row) {
    std::array<std::string, kCsvColumnCount> fields;
    const auto at = [&](CsvColumn column) -> std::string& {
        return fields[static_cast<int>(column)];
    };
    const long rx = row.rx->Units();
    at(CsvColumn::Location) = std::to_string(record);
    at(CsvColumn::Name) = row.name.Text();
    at(CsvColumn::Frequency) = SixDecimals(rx);
    at(CsvColumn::Offset) = SixDecimals(0);
    bool fineRaster = OnlyOnFineRaster(rx);
    // Without a TX frequency the offset stays zero; with TX equal to RX, Duplex stays empty as
    // well.
    if (!row.tx) {
        at(CsvColumn::Duplex) = "off";
    } else if (const long tx = row.tx->Units(); tx != rx) {
        const long difference = tx > rx ? tx - rx : rx - tx;
        if (difference < kLargestOffset) {
            at(CsvColumn::Duplex) = tx > rx ? "+" : "-";
            at(CsvColumn::Offset) = SixDecimals(difference);
        } else {
            // For a split pair the offset cell holds the TX frequency itself, not the distance. A
            // difference of exactly 70 MHz is already split.
            at(CsvColumn::Duplex) = "split";
            at(CsvColumn::Offset) = SixDecimals(tx);
        }
        // The row has one step for both frequencies, so either of them can call for the finer one.
        fineRaster = fineRaster || OnlyOnFineRaster(tx);
    }
    const CsvSquelch squelch = WriteSquelch({row.decodeTone.Text(), row.encodeTone.Text()});
    at(CsvColumn::Tone) = squelch.tone;
    at(CsvColumn::RToneFreq) = squelch.rToneFreq;
    at(CsvColumn::CToneFreq) = squelch.cToneFreq;
    at(CsvColumn::DtcsCode) = squelch.dtcsCode;
    at(CsvColumn::DtcsPolarity) = squelch.dtcsPolarity;
    at(CsvColumn::RxDtcsCode) = squelch.rxDtcsCode;
    at(CsvColumn::CrossMode) = squelch.crossMode;
    at(CsvColumn::Mode) = "FM";
    at(CsvColumn::TStep) = fineRaster ? "6.25" : "5.00";
    at(CsvColumn::Power) = PowerText(row.power);
    return fields;
}

}  // namespace

ChannelCsvExport WriteChannelCsv(const MemoryImage& image, int rowCount) {
    ChannelCsvExport result;
    std::array<std::string, kCsvColumnCount> header;
    for (int c = 0; c < kCsvColumnCount; ++c) {
        header[c] = kCsvColumnNames[c];
    }
    AppendLine(result.text, header);
    for (int r = 0; r < rowCount; ++r) {
        const Channel row = DecodeChannel(image, r);
        if (row.rx) {
            AppendLine(result.text, ChannelFields(r, row));
            ++result.channelCount;
        } else if (row.tx) {
            result.leftOut.push_back(r);
        }
    }
    return result;
}
