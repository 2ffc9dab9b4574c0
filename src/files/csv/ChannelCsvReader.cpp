/*
 * Turns CSV text into checked channels in one pass, gathering a reason for each line it turns
 * down. ReadChannelCsv first rules out text that cannot be a channel list, then lets
 * ColumnPositions learn from the header where the wanted columns stand. From there a record passes
 * the field count and Location checks and reaches LineReader, which fills the cells and hands the
 * squelch columns to ReadSquelch. A bad header ends the reading, while a bad line costs only
 * itself. The header must be taken before the first channel line, since the field lookups rest on
 * the positions it leaves.
 */
#include "files/csv/ChannelCsvReader.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/QuotedText.h"
#include "files/TabFields.h"
#include "files/csv/ChannelCsvColumns.h"
#include "files/csv/ChannelCsvSquelch.h"
#include "files/csv/CsvFieldText.h"
#include "files/csv/CsvRecordReader.h"
#include "image/ChannelRowRules.h"
#include "image/ChannelVocabulary.h"
#include "image/Frequency.h"
#include "image/NumberReading.h"
#include "image/ToneNameTable.h"

namespace {

// The columns a line is read from; the others are ignored.
constexpr CsvColumn kReadColumns[] = {
    CsvColumn::Location, CsvColumn::Name,         CsvColumn::Frequency,  CsvColumn::Duplex,
    CsvColumn::Offset,   CsvColumn::Tone,         CsvColumn::RToneFreq,  CsvColumn::CToneFreq,
    CsvColumn::DtcsCode, CsvColumn::DtcsPolarity, CsvColumn::RxDtcsCode, CsvColumn::CrossMode,
    CsvColumn::Mode,     CsvColumn::Power,
};

// Where the header puts the columns that are read.
class ColumnPositions {
public:
    // Empty when the header is fine, else why the file is refused.
    std::string Take(const std::vector<std::string>& header) {
        // Kept so that ReadChannelCsv can refuse a line with more fields than the header.
        fieldCount_ = header.size();
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string_view name = TrimBlanks(header[i]);
            for (const CsvColumn column : kReadColumns) {
                // A name that matches no wanted column falls through, so ignored columns may even
                // appear twice.
                if (EqualIgnoringCase(name, CsvColumnName(column))) {
                    if (std::string problem = Place(At(column), i, CsvColumnName(column));
                        !problem.empty()) {
                        return problem;
                    }
                }
            }
            // The lock column has its own name constant and its own position beside the CsvColumn
            // array, so it is matched separately but under the same rule against repeats.
            if (EqualIgnoringCase(name, kCsvLockColumnName)) {
                if (std::string problem = Place(lock_, i, kCsvLockColumnName); !problem.empty()) {
                    return problem;
                }
            }
        }
        return {};
    }

    bool Has(CsvColumn column) const { return positions_[static_cast<int>(column)] >= 0; }
    bool HasLock() const { return lock_ >= 0; }
    std::size_t FieldCount() const { return fieldCount_; }

    // The view points into `fields` and lasts only as long as that record's strings. An absent
    // column gives the same empty view as an empty field, so readers need not tell them apart.
    std::string_view Field(const std::vector<std::string>& fields, CsvColumn column) const {
        return FieldAt(fields, positions_[static_cast<int>(column)]);
    }
    std::string_view LockField(const std::vector<std::string>& fields) const {
        return FieldAt(fields, lock_);
    }

private:
    // Claims a column for one field. Positions count from 0 and the message from 1: a Name at
    // positions 1 and 4 is reported as fields 2 and 5.
    static std::string Place(int& position, std::size_t field, const char* name) {
        if (position >= 0) {
            return std::string("the header names the column ") + name + " twice (fields " +
                   std::to_string(position + 1) + " and " + std::to_string(field + 1) + ")";
        }
        position = static_cast<int>(field);
        return {};
    }
    int& At(CsvColumn column) { return positions_[static_cast<int>(column)]; }
    static std::string_view FieldAt(const std::vector<std::string>& fields, int position) {
        // A line shorter than the header leaves its last columns empty.
        return position >= 0 && static_cast<std::size_t>(position) < fields.size()
                   ? std::string_view(fields[position])
                   : std::string_view();
    }

    // -1 marks a column the header lacks, because 0 is a real position. Has, Place and FieldAt
    // rely on that.
    std::array<int, kCsvColumnCount> positions_ = [] {
        std::array<int, kCsvColumnCount> none{};
        none.fill(-1);
        return none;
    }();
    int lock_ = -1;
    std::size_t fieldCount_ = 0;
};

// A plain comparison instead of std::isdigit, whose behaviour is undefined for negative char
// values such as bytes beyond ASCII can have.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole decimal number (an optional sign, digits, an optional point and digits), or nothing.
std::optional<double> ReadWholeField(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars takes a leading minus but no plus, so the plus goes first.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The parse must end exactly at the end of the text. "0.6 MHz" stops at the blank and "1e3" at
    // the e, as the fixed format knows no exponent, so both give nothing.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The largest double has 309 digits before the point; with a sign, the point and six decimals that
// is 317 characters, so 400 are enough and the result needs no error check.
std::string SixDecimals(double megahertz) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), megahertz,
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

// Why the table's frequency check refuses a frequency, said for a file.
std::string FrequencyProblem(const Result<std::optional<Frequency>>& checked) {
    // Only for a failed check, as it reads the error. The step message is recognised by its text;
    // any other error is told as the range.
    return checked.error() == kFrequencyStepMessage
               ? "is on neither the 5 kHz nor the 6.25 kHz raster"
               : "is not a frequency from 100 to 600 MHz";
}

// One line's channel, or why it is refused.
struct LineReading {
    // When not empty, `channel` may be half filled and must not be used.
    std::string refusal;
    CsvChannel channel;
    std::vector<std::string> adjustments;
};

// Reads one record after another with the same header positions and tone list. It keeps references
// to both, so they must outlive it.
class LineReader {
public:
    LineReader(const ColumnPositions& columns, const ToneNameTable& tones)
        : columns_(columns), tones_(tones) {}

    LineReading Read(const std::vector<std::string>& fields) {
        // Must come first: Field and ReadLock look the columns up through this pointer.
        fields_ = &fields;
        LineReading reading;
        reading.refusal = ReadInto(reading.channel.cells, reading.adjustments);
        return reading;
    }

private:
    std::string_view Field(CsvColumn column) const { return columns_.Field(*fields_, column); }

    // Returns the refusal, or an empty string once every cell is set. The steps that can refuse
    // come first and the two that only adjust, name and power, come last, so a refused line
    // carries no adjustments.
    std::string ReadInto(Channel& row, std::vector<std::string>& adjustments) const {
        const std::string_view mode = TrimBlanks(Field(CsvColumn::Mode));
        // The mode is only checked, not stored: blank, FM and NFM lead to the same row.
        if (!mode.empty() && !EqualIgnoringCase(mode, "FM") && !EqualIgnoringCase(mode, "NFM")) {
            return "Mode " + QuoteForMessage(mode) +
                   " cannot be programmed into this radio, which has FM channels only";
        }
        if (std::string refusal = ReadFrequencies(row); !refusal.empty()) {
            return refusal;
        }
        // The fields go over untrimmed; ReadSquelch trims them itself.
        CsvSquelch squelch;
        squelch.tone = Field(CsvColumn::Tone);
        squelch.rToneFreq = Field(CsvColumn::RToneFreq);
        squelch.cToneFreq = Field(CsvColumn::CToneFreq);
        squelch.dtcsCode = Field(CsvColumn::DtcsCode);
        squelch.dtcsPolarity = Field(CsvColumn::DtcsPolarity);
        squelch.rxDtcsCode = Field(CsvColumn::RxDtcsCode);
        squelch.crossMode = Field(CsvColumn::CrossMode);
        SquelchReading tones = ReadSquelch(squelch, tones_);
        if (!tones.refusal.empty()) {
            return tones.refusal;
        }
        row.decodeTone = ListedTone(tones.cells.decode);
        row.encodeTone = ListedTone(tones.cells.encode);
        if (std::string refusal = ReadLock(row); !refusal.empty()) {
            return refusal;
        }
        row.name = ChannelName(ReadName(Field(CsvColumn::Name), adjustments));
        row.power = ReadPower(Field(CsvColumn::Power), adjustments);
        return {};
    }

    // Sets row.rx from Frequency and row.tx as Duplex directs. The Offset column is a distance in
    // MHz for + and -, but the TX frequency itself for split.
    std::string ReadFrequencies(Channel& row) const {
        const std::string_view frequency = TrimBlanks(Field(CsvColumn::Frequency));
        // Blank is turned away before parsing because the optional in the parse result is
        // dereferenced below without a test.
        if (frequency.empty()) {
            return "the Frequency is empty";
        }
        const Result<std::optional<Frequency>> rx = Frequency::Parse(frequency);
        if (!rx) {
            return "Frequency " + QuoteForMessage(frequency) + " " + FrequencyProblem(rx);
        }
        const Frequency rxFrequency = *rx.value();
        row.rx = rxFrequency;

        const std::string_view duplex = TrimBlanks(Field(CsvColumn::Duplex));
        const std::string_view offset = TrimBlanks(Field(CsvColumn::Offset));
        // Without a Duplex the channel sends where it receives, and whatever stands in Offset is
        // ignored.
        if (duplex.empty()) {
            row.tx = rxFrequency;
        } else if (duplex == "+" || duplex == "-") {
            const std::optional<double> megahertz = ReadWholeField(offset);
            if (!megahertz) {
                return "Offset " + QuoteForMessage(offset) + " is not a number of MHz (Duplex " +
                       std::string(duplex) + ")";
            }
            // The units are turned back into MHz to add the offset: Frequency 145.6 with Duplex -
            // and Offset 0.6 gives 145.0.
            const double tx = static_cast<double>(rxFrequency.Units()) / Frequency::kUnitsPerMHz +
                              (duplex == "+" ? *megahertz : -*megahertz);
            // Going through text puts the sum under the same check as a typed frequency. Six
            // decimals are whole hertz, so the tiny error of binary addition is rounded away:
            // 145.0 is parsed as "145.000000".
            const Result<std::optional<Frequency>> checked = Frequency::Parse(SixDecimals(tx));
            if (!checked) {
                return "the TX frequency " + SixDecimals(tx) + " (Frequency " +
                       std::string(duplex) + " Offset) " + FrequencyProblem(checked);
            }
            row.tx = checked.value();
        } else if (EqualIgnoringCase(duplex, "split")) {
            if (offset.empty()) {
                return "Duplex split needs the TX frequency in Offset, which is empty";
            }
            const Result<std::optional<Frequency>> checked = Frequency::Parse(offset);
            if (!checked) {
                return "the TX frequency " + QuoteForMessage(offset) +
                       " (Offset of Duplex split) " + FrequencyProblem(checked);
            }
            row.tx = checked.value();
        } else if (!EqualIgnoringCase(duplex, "off")) {
            // Duplex off enters none of the branches, so row.tx keeps the value a new Channel
            // starts with.
            return "Duplex " + QuoteForMessage(duplex) + " is not one of empty, +, -, split or off";
        }
        return {};
    }

    std::string ReadLock(Channel& row) const {
        const std::string_view lock = TrimBlanks(columns_.LockField(*fields_));
        // A missing column and a blank field both end here with row.lock untouched. PlaceChannels
        // then picks the lock, from the row it replaces or from the default.
        if (lock.empty()) {
            return {};
        }
        if (EqualIgnoringCase(lock, kLocked)) {
            row.lock = Lock::Locked;
        } else if (EqualIgnoringCase(lock, kUnlocked)) {
            row.lock = Lock::Unlocked;
        } else {
            return "Lock " + QuoteForMessage(lock) + " is neither Lock nor UnLock";
        }
        return {};
    }

    // The squelch's cell, an entry of the tone list.
    Tone ListedTone(const std::string& cell) const {
        // ReadSquelch hands over either kNoTone or a name taken from this same list. Should the
        // parse fail all the same, the cell becomes Off.
        return Tone::Parse(cell, tones_).value_or(Tone::Off());
    }

    // Never refuses a line. Level names and a blank field pass without a note; watts and unknown
    // texts leave an adjustment that says which level was taken.
    static Power ReadPower(std::string_view field, std::vector<std::string>& adjustments) {
        const std::string_view power = TrimBlanks(field);
        const auto any = [&](std::initializer_list<std::string_view> names) {
            return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
                return EqualIgnoringCase(power, name);
            });
        };
        if (power.empty()) {
            return ChannelRowRules::kDefaultPower;
        }
        if (any({kHighPower, "H"})) {
            return Power::High;
        }
        if (any({kMiddlePower, "M", "Mid", "Med"})) {
            return Power::Middle;
        }
        if (any({kLowPower, "L"})) {
            return Power::Low;
        }
        // The text is not empty here, so cutting one character is valid. If the rest is no number,
        // as in "W" alone, control goes on to the default below.
        if (power.ends_with('W') || power.ends_with('w')) {
            if (const std::optional<double> watts =
                    ReadWholeField(power.substr(0, power.size() - 1))) {
                // 5W becomes High, 2.5W Middle and 1W Low; exactly 4 and exactly 2 belong to the
                // upper level.
                const Power level = *watts >= 4.0   ? Power::High
                                    : *watts >= 2.0 ? Power::Middle
                                                    : Power::Low;
                adjustments.push_back("Power " + QuoteForMessage(power) + " taken as " +
                                      PowerText(level));
                return level;
            }
        }
        adjustments.push_back("Power " + QuoteForMessage(power) +
                              " is no power level of this radio; taken as " +
                              PowerText(ChannelRowRules::kDefaultPower));
        return ChannelRowRules::kDefaultPower;
    }

    // Works on the field as it stands, without trimming. Only a to z are raised to upper case;
    // other characters are judged unchanged.
    static std::string ReadName(std::string_view field, std::vector<std::string>& adjustments) {
        std::string name;
        for (const char c : field) {
            const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            // Dropped characters take up no room, as the length is that of the name built so far.
            // With a limit of six, "repeater" ends as "REPEAT".
            if (IsNameCharacter(upper) && name.size() < kNameLength) {
                name += upper;
            }
        }
        // Compared with the raw field, so a mere change of case is reported too.
        if (name != field) {
            adjustments.push_back("Name " + QuoteForMessage(field) + " stored as " +
                                  QuoteForMessage(name));
        }
        return name;
    }

    const ColumnPositions& columns_;
    const ToneNameTable& tones_;
    // Null until the first Read; the private readers may be called only through it.
    const std::vector<std::string>* fields_ = nullptr;
};

// The record a Location names, or nothing when it names no row of the table.
std::optional<int> ReadLocation(std::string_view field, int rowCount) {
    field = TrimBlanks(field);
    // Nine digits at most, so the largest value, 999999999, still fits a 32-bit int. Signs and
    // points fail the digit test, which makes "-1" and "1.0" no location.
    if (field.empty() || field.size() > 9 || !std::all_of(field.begin(), field.end(), IsDigit)) {
        return std::nullopt;
    }
    const long record = ReadWholeNumber(field);
    if (record >= rowCount) {
        return std::nullopt;
    }
    return static_cast<int>(record);
}

int LineOfOffset(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

}  // namespace

// After the header is accepted, a record ends either in `refused` with one reason or in
// `channels`. Since the records come in file order, the lists are in line order without sorting.
ChannelCsvReading ReadChannelCsv(std::string_view text, int rowCount, CsvLocations locations) {
    ChannelCsvReading reading;
    // Tested before anything walks through the text, so an oversized file costs no reading time.
    if (text.size() > kMaxChannelCsvSize) {
        reading.fileRefusal = {0,
                               "the file is larger than 16 MB, far more than a channel list of "
                               "200 rows takes; it is not read"};
        return reading;
    }
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        reading.fileRefusal = {LineOfOffset(text, nul),
                               "a NUL byte: this is no text file, and a channel CSV is text"};
        return reading;
    }
    CsvRecordReader records(text);
    if (!records.Next()) {
        reading.fileRefusal = {0,
                               "the file is empty; a channel CSV starts with a header line "
                               "(Location,Name,Frequency,...)"};
        return reading;
    }
    ColumnPositions columns;
    // A header record that could not be read properly is reported as such; its fields are not
    // looked at.
    std::string headerProblem = records.Problem();
    if (headerProblem.empty()) {
        headerProblem = columns.Take(records.Fields());
    }
    for (const CsvColumn needed : {CsvColumn::Location, CsvColumn::Frequency}) {
        // The first problem found stands. Location is demanded only when it places the channels;
        // Frequency always is, because a channel without one is refused.
        if (headerProblem.empty() && !columns.Has(needed) &&
            (needed != CsvColumn::Location || locations == CsvLocations::Read)) {
            headerProblem = std::string("the header has no ") + CsvColumnName(needed) +
                            " column; a channel CSV starts with a line such as "
                            "Location,Name,Frequency,Duplex,Offset,Tone,...";
        }
    }
    if (!headerProblem.empty()) {
        reading.fileRefusal = {records.Line(), headerProblem};
        return reading;
    }

    const ToneNameTable tones;
    LineReader lineReader(columns, tones);
    // For each record the line that claimed it. 0 means unclaimed, which works because lines count
    // from 1. ReadLocation admits only records below rowCount, so the index stays within the
    // vector.
    std::vector<int> lineOfRecord(static_cast<std::size_t>(std::max(rowCount, 0)), 0);
    const std::string lastRow = std::to_string(rowCount - 1);
    while (records.Next()) {
        const int line = records.Line();
        const auto refuse = [&](std::string reason) {
            reading.refused.push_back({line, std::move(reason)});
        };
        if (!records.Problem().empty()) {
            refuse(records.Problem());
            continue;
        }
        const std::vector<std::string>& fields = records.Fields();
        // Surplus fields mean the values may have slipped sideways: an unquoted 145,600 splits in
        // two and pushes the rest one column on. Fewer fields are fine and read as empty.
        if (fields.size() > columns.FieldCount()) {
            refuse(std::to_string(fields.size()) + " fields, but the header has " +
                   std::to_string(columns.FieldCount()));
            continue;
        }
        // Stays -1 when locations are ignored; PlaceChannels then has to run with `append`, as it
        // would otherwise use this as a row.
        int location = -1;
        if (locations == CsvLocations::Read) {
            const std::string_view field = columns.Field(fields, CsvColumn::Location);
            const std::optional<int> record = ReadLocation(field, rowCount);
            if (!record) {
                refuse("Location " + QuoteForMessage(TrimBlanks(field)) +
                       " is not a row of this table (0 for Pr, 1 to " + lastRow + ")");
                continue;
            }
            // A reference, so that the assignment below marks the record as taken.
            int& earlier = lineOfRecord[*record];
            if (earlier != 0) {
                refuse("Location " + std::to_string(*record) + " is given already on line " +
                       std::to_string(earlier));
                continue;
            }
            // Claimed before the other cells are read, so a later line with this Location is
            // refused even when this one fails further on.
            earlier = line;
            location = *record;
        }
        LineReading channel = lineReader.Read(fields);
        if (!channel.refusal.empty()) {
            refuse(std::move(channel.refusal));
            continue;
        }
        channel.channel.line = line;
        channel.channel.location = location;
        reading.channels.push_back(std::move(channel.channel));
        // Reached only by lines that were taken, and their notes keep the order in which the
        // reader made them.
        for (std::string& adjustment : channel.adjustments) {
            reading.adjustments.push_back({line, std::move(adjustment)});
        }
    }
    return reading;
}
