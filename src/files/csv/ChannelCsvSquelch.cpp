/*
 * Translates between the CSV's squelch columns and a channel's two tone cells, encode and decode.
 * Both directions run on the table kModes, which names for each mode the column that feeds each
 * cell. ReadSquelch finds the entry that Tone and CrossMode name and reads the cells from its
 * sources; WriteSquelch classifies the cells and takes the first entry whose columns can hold
 * both. The order of the entries matters to writing only, since no two have the same pair of
 * names.
 */
#include "files/csv/ChannelCsvSquelch.h"

#include <algorithm>
#include <optional>

#include "core/QuotedText.h"
#include "files/TabFields.h"
#include "files/csv/CsvFieldText.h"
#include "image/ChannelVocabulary.h"
#include "image/ToneNameTable.h"

namespace {

// Where a cell's tone comes from in a squelch mode.
enum class Source {
    None,      // no tone
    RTone,     // rToneFreq
    CTone,     // cToneFreq
    TxDtcs,    // DtcsCode with polarity letter 1
    DtcsOnRx,  // DtcsCode with polarity letter 2
    RxDtcs,    // RxDtcsCode with polarity letter 2
};

// One squelch mode. For DTCS, encode is DtcsCode with the first polarity letter and decode the
// same code with the second, so one code can be sent normal and received inverted.
struct SquelchMode {
    const char* tone;
    const char* crossMode;  // nullptr unless tone is "Cross"
    Source encode;
    Source decode;
};

// The mapping, in the order writing tries it.
constexpr SquelchMode kModes[] = {
    {"", nullptr, Source::None, Source::None},
    {"Tone", nullptr, Source::RTone, Source::None},
    {"TSQL", nullptr, Source::CTone, Source::CTone},
    {"DTCS", nullptr, Source::TxDtcs, Source::DtcsOnRx},
    {"Cross", "Tone->Tone", Source::RTone, Source::CTone},
    {"Cross", "Tone->DTCS", Source::RTone, Source::RxDtcs},
    {"Cross", "DTCS->Tone", Source::TxDtcs, Source::CTone},
    {"Cross", "->Tone", Source::None, Source::CTone},
    {"Cross", "->DTCS", Source::None, Source::RxDtcs},
    {"Cross", "DTCS->", Source::TxDtcs, Source::None},
    {"Cross", "DTCS->DTCS", Source::TxDtcs, Source::RxDtcs},
};

// Tells ReadSquelch whether a mode needs the DtcsPolarity column at all.
bool IsDcs(Source source) {
    return source == Source::TxDtcs || source == Source::DtcsOnRx || source == Source::RxDtcs;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// --- reading ---

struct CellReading {
    // The list's own spelling of the tone; it counts only while `refusal` is empty.
    std::string cell;
    std::string refusal;
};

// A tone in Hz as the list writes it ("67.0"); spreadsheets write "67" or "67.00" as well.
std::optional<std::string> CtcssText(std::string_view field) {
    // Without a point the whole field is the integer part and the fraction is empty.
    const std::size_t point = std::min(field.find('.'), field.size());
    std::string_view whole = field.substr(0, point);
    std::string_view fraction = point < field.size() ? field.substr(point + 1) : "";
    const auto allDigits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), IsDigit);
    };
    // An empty fraction passes, so "67." is accepted, while ".5" is not.
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction)) {
        return std::nullopt;
    }
    while (whole.size() > 1 && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    // Trailing zeros go before the length is tested: "88.50" becomes 88.5, but "67.05" keeps two
    // decimals and gives nothing, as it would otherwise have to be rounded to another tone.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    if (fraction.size() > 1) {
        return std::nullopt;
    }
    // The list writes one decimal, so a bare 67 or "067.00" becomes "67.0".
    return std::string(whole) + "." + (fraction.empty() ? "0" : std::string(fraction));
}

CellReading ReadCtcss(std::string_view field, const char* column, const ToneNameTable& tones) {
    field = TrimBlanks(field);
    const std::optional<std::string> text = CtcssText(field);
    const int index = text ? tones.FindIgnoringCase(*text) : -1;
    // The list also holds entries that are not CTCSS, so the index must lie in the CTCSS part,
    // below the first DCS entry. The -1 of an unreadable field fails the same test.
    if (index < ToneNameTable::kFirstCtcss || index >= ToneNameTable::kFirstDcsNormal) {
        return {"", std::string(column) + " " + QuoteForMessage(field) +
                        " is not a CTCSS tone of the list (67.0 to 254.1 Hz)"};
    }
    return {tones[index], ""};
}

CellReading ReadDcs(std::string_view field, const char* column, char polarity,
                    const ToneNameTable& tones) {
    field = TrimBlanks(field);
    int index = -1;
    if (!field.empty() && field.size() <= 3 && std::all_of(field.begin(), field.end(), IsDigit)) {
        // Leading zeros lost in a spreadsheet are put back: "23" with polarity N is looked up as
        // "D023N", with R as "D023I".
        const std::string code = std::string(3 - field.size(), '0') + std::string(field);
        index = tones.FindIgnoringCase("D" + code + (polarity == 'R' ? "I" : "N"));
    }
    // Covers the -1 of a field that is no code as well as an index before the DCS entries.
    if (index < ToneNameTable::kFirstDcsNormal) {
        return {"", std::string(column) + " " + QuoteForMessage(field) +
                        " is not a DCS code of the list (023 to 754)"};
    }
    return {tones[index], ""};
}

// The two polarity letters in upper case; empty stands for the default "NN".
std::optional<std::string> ReadPolarity(std::string_view field) {
    field = TrimBlanks(field);
    if (field.empty()) {
        return "NN";
    }
    std::string letters;
    for (const char c : field) {
        const char upper = c == 'n' ? 'N' : c == 'r' ? 'R' : c;
        if (upper != 'N' && upper != 'R') {
            return std::nullopt;
        }
        letters += upper;
    }
    // The length is checked after the letters; a single N is refused and not doubled.
    if (letters.size() != 2) {
        return std::nullopt;
    }
    return letters;
}

// Fetches one cell from the column its source names. `polarity` must hold two letters, the first
// for transmit and the second for receive; ReadSquelch sees to that.
CellReading ReadCell(Source source, const CsvSquelch& columns, const std::string& polarity,
                     const ToneNameTable& tones) {
    switch (source) {
        case Source::None:
            return {kNoTone, ""};
        case Source::RTone:
            return ReadCtcss(columns.rToneFreq, "rToneFreq", tones);
        case Source::CTone:
            return ReadCtcss(columns.cToneFreq, "cToneFreq", tones);
        case Source::TxDtcs:
            return ReadDcs(columns.dtcsCode, "DtcsCode", polarity[0], tones);
        case Source::DtcsOnRx:
            return ReadDcs(columns.dtcsCode, "DtcsCode", polarity[1], tones);
        case Source::RxDtcs:
            return ReadDcs(columns.rxDtcsCode, "RxDtcsCode", polarity[1], tones);
    }
    return {};
}

// Returns a pointer into kModes, or null when no entry fits. A blank Tone matches the first entry,
// which has no tone either way.
const SquelchMode* FindMode(const CsvSquelch& columns) {
    const std::string_view tone = TrimBlanks(columns.tone);
    const std::string_view crossMode = TrimBlanks(columns.crossMode);
    for (const SquelchMode& mode : kModes) {
        // CrossMode counts only for Cross entries; beside a plain mode such as TSQL its content is
        // ignored.
        if (EqualIgnoringCase(tone, mode.tone) &&
            (mode.crossMode == nullptr || EqualIgnoringCase(crossMode, mode.crossMode))) {
            return &mode;
        }
    }
    return nullptr;
}

// --- writing ---

enum class CellKind { None, Ctcss, Dcs };

struct CellTone {
    CellKind kind = CellKind::None;
    std::string value;  // the CTCSS tone, or the DCS code's digits
    char polarity = 'N';
};

// Sorts a cell by its spelling: "D023I" gives the code 023 with polarity R, "D023N" the same code
// with N. A cell that is neither empty, kNoTone nor of that form is taken as a CTCSS tone.
CellTone ClassifyCell(const std::string& cell) {
    if (cell.empty() || EqualIgnoringCase(cell, kNoTone)) {
        return {};
    }
    const char last = cell.back();
    if (cell.size() > 2 && cell.front() == 'D' && (last == 'N' || last == 'I')) {
        return {CellKind::Dcs, cell.substr(1, cell.size() - 2), last == 'I' ? 'R' : 'N'};
    }
    return {CellKind::Ctcss, cell};
}

// Fills the columns of `source` from a cell, unless it does not fit there or a column already
// holds another value (as TSQL needs one tone and DTCS one code both ways).
class SquelchColumnsBuilder {
public:
    // One builder serves one attempt at one mode, starting from columns that hold just the mode's
    // names.
    explicit SquelchColumnsBuilder(const SquelchMode& mode) {
        columns_.tone = mode.tone;
        if (mode.crossMode != nullptr) {
            columns_.crossMode = mode.crossMode;
        }
    }

    bool Put(Source source, const CellTone& cell) {
        // A cell without a tone fits only the source None, and None takes no other cell.
        if ((source == Source::None) != (cell.kind == CellKind::None)) {
            return false;
        }
        switch (source) {
            case Source::None:
                return true;
            case Source::RTone:
                return cell.kind == CellKind::Ctcss && Set(columns_.rToneFreq, rToneSet_, cell);
            case Source::CTone:
                return cell.kind == CellKind::Ctcss && Set(columns_.cToneFreq, cToneSet_, cell);
            case Source::TxDtcs:
                // The letter is replaced in place, so the string must already have two letters. It
                // is written before the kind is tested, which does no harm because WriteSquelch
                // drops the builder when Put fails.
                columns_.dtcsPolarity[0] = cell.polarity;
                return cell.kind == CellKind::Dcs && Set(columns_.dtcsCode, dtcsSet_, cell);
            case Source::DtcsOnRx:
                columns_.dtcsPolarity[1] = cell.polarity;
                return cell.kind == CellKind::Dcs && Set(columns_.dtcsCode, dtcsSet_, cell);
            case Source::RxDtcs:
                columns_.dtcsPolarity[1] = cell.polarity;
                return cell.kind == CellKind::Dcs && Set(columns_.rxDtcsCode, rxDtcsSet_, cell);
        }
        return false;
    }

    const CsvSquelch& Columns() const { return columns_; }

private:
    static bool Set(std::string& column, bool& set, const CellTone& cell) {
        // The second cell of a mode may share the column only with an equal value. Under TSQL,
        // 88.5 both ways passes, but 88.5 and 100.0 do not, and writing moves on to Cross with
        // Tone->Tone.
        if (set) {
            return column == cell.value;
        }
        column = cell.value;
        set = true;
        return true;
    }

    CsvSquelch columns_;
    bool rToneSet_ = false;
    bool cToneSet_ = false;
    bool dtcsSet_ = false;
    bool rxDtcsSet_ = false;
};

}  // namespace

// Gives both cells or the first refusal met, in the order mode, polarity, encode, decode.
SquelchReading ReadSquelch(const CsvSquelch& columns, const ToneNameTable& tones) {
    const SquelchMode* mode = FindMode(columns);
    if (mode == nullptr) {
        // With Tone set to Cross the fault can only lie in CrossMode, so the message names that
        // column.
        if (EqualIgnoringCase(TrimBlanks(columns.tone), "Cross")) {
            return {{},
                    "CrossMode " + QuoteForMessage(TrimBlanks(columns.crossMode)) +
                        " is not one this radio has (Tone->Tone, Tone->DTCS, DTCS->Tone, ->Tone, "
                        "->DTCS, DTCS-> or DTCS->DTCS)"};
        }
        return {{},
                "Tone " + QuoteForMessage(TrimBlanks(columns.tone)) +
                    " is not a squelch mode this radio has (empty, Tone, TSQL, DTCS or Cross)"};
    }
    std::string polarity = "NN";
    // Polarity is read only for modes with a DCS side, so odd text in that column does not cost a
    // plain Tone line its channel.
    if (IsDcs(mode->encode) || IsDcs(mode->decode)) {
        const std::optional<std::string> letters = ReadPolarity(columns.dtcsPolarity);
        if (!letters) {
            return {{},
                    "DtcsPolarity " + QuoteForMessage(TrimBlanks(columns.dtcsPolarity)) +
                        " is not two letters N or R (transmit, then receive)"};
        }
        polarity = *letters;
    }
    CellReading encode = ReadCell(mode->encode, columns, polarity, tones);
    if (!encode.refusal.empty()) {
        return {{}, encode.refusal};
    }
    CellReading decode = ReadCell(mode->decode, columns, polarity, tones);
    if (!decode.refusal.empty()) {
        return {{}, decode.refusal};
    }
    // ToneCells takes decode first, the reverse of the order in which the cells were read.
    return {{std::move(decode.cell), std::move(encode.cell)}, ""};
}

CsvSquelch WriteSquelch(const ToneCells& cells) {
    const CellTone encode = ClassifyCell(cells.encode);
    const CellTone decode = ClassifyCell(cells.decode);
    // Plain modes stand before Cross, so the simplest one that fits wins: D023N to send and D023I
    // to receive become DTCS with code 023 and polarity NR, while two different codes fall through
    // to DTCS->DTCS.
    for (const SquelchMode& mode : kModes) {
        SquelchColumnsBuilder builder(mode);
        // A fresh builder for each mode keeps columns filled by a failed attempt out of the next
        // one.
        if (builder.Put(mode.encode, encode) && builder.Put(mode.decode, decode)) {
            return builder.Columns();
        }
    }
    return {};  // not reached: every pair of cell kinds has its mode
}
