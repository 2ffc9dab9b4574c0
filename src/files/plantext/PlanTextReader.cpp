/*
 * Turns a plan text into a memory image and its channel count, or into a failure for the problem
 * that stands earliest in the text. ParsePlanText checks the bounds and the first line, lets
 * toml++ parse, has StructureReader collect values, byte runs and their positions, and then has
 * PlanResolver build the image. The resolver runs only on a structure without problems, since it
 * indexes by what the reader has checked. Runs are laid over the encoded values, and a value that
 * differs from what the result shows counts as changed by hand.
 */
#include "files/plantext/PlanTextReader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <toml++/toml.h>

#include "core/QuotedText.h"
#include "files/plantext/PlanTextBounds.h"
#include "files/plantext/PlanTextFormat.h"
#include "files/plantext/PlanValues.h"
#include "image/ChannelRowRules.h"
#include "image/ModelSettings.h"
#include "image/ToneNameTable.h"

namespace {

// Problems are collected instead of ending the work at the first one; `at` then decides which is
// reported.
struct Problem {
    TextPosition at;
    std::string key;  // empty for a problem of the text as a whole
    std::string reason;
};

// A run of other_bytes as the text gives it.
struct OtherBytesRun {
    std::size_t address = 0;
    std::vector<std::uint8_t> bytes;
    TextPosition at;
    std::string key;
    // One past the last byte: a run of 4 bytes at 0x0010 ends at 0x0014.
    std::size_t End() const { return address + bytes.size(); }
};

// The values of a text and where each stands.
struct PlanSource {
    PlanValues values;
    TextPosition model;
    TextPosition band;
    std::array<TextPosition, kOptionCount> options{};
    // An empty entry means the text does not name that row. There is one entry per possible
    // record, as the model's own row count is not known yet while reading.
    std::vector<std::optional<TextPosition>> rowAt =
        std::vector<std::optional<TextPosition>>(kRecordCount);
    std::vector<std::array<std::optional<TextPosition>, ColumnCount>> cellAt =
        std::vector<std::array<std::optional<TextPosition>, ColumnCount>>(kRecordCount);
    std::vector<OtherBytesRun> runs;
};

TextPosition PositionOf(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

// The characters TOML allows in a key without quotes; an empty key needs quotes too.
bool IsBareKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// One part of a dotted key path as a message shows it.
std::string KeyPart(std::string_view key) {
    return IsBareKey(key) ? std::string(key) : QuoteForMessage(key);
}

std::string ListOf(const auto& entries) {
    std::string list;
    for (const auto& entry : entries) {
        list += list.empty() ? "" : ", ";
        list += entry;
    }
    return list;
}

// The digit's value, 0 to 15, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Writes four digits, highest first: address 42 gives "0x002A".
std::string AddressText(std::size_t address) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += kDigits[(address >> shift) & 0x0F];
    }
    return text;
}

// Reads the structure of a parsed text into a PlanSource, noting every key or value it refuses.
class StructureReader {
public:
    explicit StructureReader(std::vector<Problem>& problems) : problems_(problems) {}

    // The collected source is moved out at the end, so one reader serves one text.
    PlanSource Read(const toml::table& root) {
        for (const auto& [key, node] : root) {
            const std::string_view name = key.str();
            if (name == kModelKey) {
                source_.values.model = StringValue(node, KeyPart(name));
                source_.model = PositionOf(node.source());
            } else if (name == kBandKey) {
                source_.values.band = StringValue(node, KeyPart(name));
                source_.band = PositionOf(node.source());
            } else if (name == kOptionsKey) {
                ForEachEntry(node, kOptionsKey, "a table of the Optional Features labels",
                             [this](const toml::key& k, const toml::node& n) { ReadOption(k, n); });
            } else if (name == kChannelsKey) {
                ForEachEntry(node, kChannelsKey, "a table of rows named Pr, 1 ... 199",
                             [this](const toml::key& k, const toml::node& n) { ReadRow(k, n); });
            } else if (name == kOtherBytesKey) {
                ForEachEntry(node, kOtherBytesKey, "a table of addresses and hex runs",
                             [this](const toml::key& k, const toml::node& n) { ReadRun(k, n); });
            } else {
                Refuse(PositionOf(key.source()), KeyPart(name),
                       "unknown key; a plan text holds model, band, options, channels and "
                       "other_bytes");
            }
        }
        return std::move(source_);
    }

private:
    void Refuse(TextPosition at, std::string key, std::string reason) {
        problems_.push_back({at, std::move(key), std::move(reason)});
    }

    // Notes the problem itself before returning nothing, so a caller can store the empty result
    // and go on; the noted problem keeps such a source from being resolved.
    std::optional<std::string> StringValue(const toml::node& node, const std::string& key) {
        if (const toml::value<std::string>* text = node.as_string()) {
            return text->get();
        }
        Refuse(PositionOf(node.source()), key, "the value must be a quoted string");
        return std::nullopt;
    }

    // Calls `visit` for each entry of a table; anything but a table is refused once and nothing is
    // visited.
    template <typename Visit>
    void ForEachEntry(const toml::node& node, const std::string& key, const char* what,
                      Visit visit) {
        const toml::table* table = node.as_table();
        if (table == nullptr) {
            Refuse(PositionOf(node.source()), key, std::string("must be ") + what);
            return;
        }
        for (const auto& [k, n] : *table) {
            visit(k, n);
        }
    }

    void ReadOption(const toml::key& key, const toml::node& node) {
        const std::string path = std::string(kOptionsKey) + "." + KeyPart(key.str());
        for (const OptionDescriptor& option : OptionDescriptors()) {
            if (key.str() == option.label) {
                const auto index = static_cast<std::size_t>(option.option);
                source_.values.options[index] = StringValue(node, path);
                // The value's position is kept, as a later refusal concerns the value; an unknown
                // label is refused at its key.
                source_.options[index] = PositionOf(node.source());
                return;
            }
        }
        Refuse(PositionOf(key.source()), path,
               "not an option of Optional Features (" + ListOf(OptionLabels()) + ")");
    }

    static std::vector<const char*> OptionLabels() {
        std::vector<const char*> labels;
        for (const OptionDescriptor& option : OptionDescriptors()) {
            labels.push_back(option.label);
        }
        return labels;
    }

    void ReadRow(const toml::key& key, const toml::node& node) {
        const std::string path = std::string(kChannelsKey) + "." + KeyPart(key.str());
        const std::optional<int> record = RecordOfRowLabel(key.str());
        // Comparing the label with the name made from its record admits one spelling per row, so
        // two different keys cannot fill the same record.
        if (!record || ChannelRowName(*record) != key.str()) {
            Refuse(PositionOf(key.source()), path, "not a row label (Pr, 1 ... 199)");
            return;
        }
        const auto r = static_cast<std::size_t>(*record);
        // Noted even if the row's table turns out empty, so that a row past the model's last one
        // is still found.
        source_.rowAt[r] = PositionOf(key.source());
        ForEachEntry(node, path, "an inline table of rx, tx, decode, encode, power, lock, name",
                     [&](const toml::key& cellKey, const toml::node& cell) {
                         const std::string cellPath = path + "." + KeyPart(cellKey.str());
                         // The search starts at ColumnRx because the entry before it is an empty
                         // string, which an empty key would match. The index found is the column:
                         // "encode" is at 4.
                         const auto column = std::find(kCellKeys.begin() + ColumnRx,
                                                       kCellKeys.end(), cellKey.str());
                         if (column == kCellKeys.end()) {
                             Refuse(PositionOf(cellKey.source()), cellPath,
                                    "unknown key; a row holds rx, tx, decode, encode, power, lock "
                                    "and name");
                             return;
                         }
                         const auto c = static_cast<ChannelColumn>(column - kCellKeys.begin());
                         if (std::optional<std::string> text = StringValue(cell, cellPath)) {
                             source_.values.rows[r][c] = std::move(*text);
                             source_.cellAt[r][static_cast<std::size_t>(c)] =
                                 PositionOf(cell.source());
                         }
                     });
    }

    void ReadRun(const toml::key& key, const toml::node& node) {
        const std::string path = std::string(kOtherBytesKey) + "." + KeyPart(key.str());
        const TextPosition keyAt = PositionOf(key.source());
        const std::string_view name = key.str();
        std::size_t address = 0;
        const bool prefixed =
            name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X');
        // At most four digits after the prefix keep the address within 0xFFFF, so it cannot
        // overflow here or in End(). The loop stops at the first character that is no hex digit;
        // shorter forms are fine, "0x1A" being 26.
        bool valid = prefixed && name.size() <= 6;
        for (std::size_t i = 2; valid && i < name.size(); ++i) {
            const int digit = HexDigit(name[i]);
            valid = digit >= 0;
            address = address * 16 + static_cast<std::size_t>(digit < 0 ? 0 : digit);
        }
        if (!valid) {
            Refuse(keyAt, path, "not an address (0x0000 to 0x1FFF)");
            return;
        }
        const std::optional<std::string> text = StringValue(node, path);
        if (!text) {
            return;
        }
        OtherBytesRun run{address, {}, keyAt, path};
        // The first digit of a pair, or -1 between pairs. Spaces are skipped wherever they stand,
        // so "FF 0A" and "F F0A" both give the bytes 255 and 10.
        int high = -1;
        for (std::size_t i = 0; i < text->size(); ++i) {
            if ((*text)[i] == ' ') {
                continue;
            }
            const int digit = HexDigit((*text)[i]);
            if (digit < 0) {
                Refuse(PositionOf(node.source()), path,
                       QuoteForMessage(CharacterAt(*text, i)) +
                           " is not a hex digit; a run is hex byte pairs such as \"FF 0A\"");
                return;
            }
            if (high < 0) {
                high = digit;
            } else {
                run.bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        // A digit left without its partner is an odd count, even when it is the only one: "A" is
        // refused as odd, while an empty or all-space text is refused as holding no byte.
        if (high >= 0 || run.bytes.empty()) {
            Refuse(PositionOf(node.source()), path,
                   run.bytes.empty() && high < 0 ? "the run holds no byte"
                                                 : "an odd number of hex digits");
            return;
        }
        // The resolver indexes and copies by run address without a bounds test of its own, so a
        // run that passes the end must be stopped here.
        if (run.End() > kImageSize) {
            Refuse(keyAt, path, "the run reaches outside the image (0x0000 to 0x1FFF)");
            return;
        }
        source_.runs.push_back(std::move(run));
    }

    std::vector<Problem>& problems_;
    PlanSource source_;
};

// Decides what the values and runs of a well-formed text make of an image, checking every value
// changed by hand.
class PlanResolver {
public:
    // Both arguments are held by reference and must outlive the resolver. Every byte starts with
    // no owner.
    PlanResolver(const PlanSource& source, std::vector<Problem>& problems)
        : source_(source), problems_(problems), owner_(kImageSize, -1) {}

    // The channel count is derived from an image, and a run may set the bytes it depends on. So a
    // first image, encoded with a count of 0 and with the runs applied, serves only to find the
    // count; the rows are then encoded with it.
    M35Contents Resolve() {
        MarkRuns();
        MemoryImage modelOnly = EncodePlan(source_.values, 0);
        ApplyRuns(modelOnly);
        const int count = DeriveChannelCount(modelOnly, kRecordCount);
        // Only rows the text names have a position, so the unnamed ones past the count are no
        // problem.
        for (int r = count; r < kRecordCount; ++r) {
            if (const auto& at = source_.rowAt[static_cast<std::size_t>(r)]) {
                Refuse(*at, std::string(kChannelsKey) + "." + ChannelRowName(r),
                       "past the last row of this model (" + ChannelRowName(count - 1) + ")");
            }
        }
        // Two images are kept: encoded_ stays as the values alone give it, so that TakeBits can
        // fetch bits from it that a run has covered in image_.
        encoded_ = EncodePlan(source_.values, count);
        image_ = encoded_;
        ApplyRuns(image_);
        // What the image says with the runs in place. A value equal to this agrees with the runs
        // and needs no check.
        const PlanValues shown = DescribePlan(image_, count);
        CheckModelValue(source_.values.model, *shown.model, kModelKey, source_.model,
                        kModelTypeLabel, kModelTypeEntries, Settings::ModelType);
        CheckModelValue(source_.values.band, *shown.band, kBandKey, source_.band, kBandLabel,
                        kBandEntries, Settings::BandIndex);
        CheckOptions(shown);
        const ToneNameTable tones;
        for (int r = 0; r < count; ++r) {
            CheckRow(r, DecodeChannel(image_, r), tones);
        }
        // The image is returned even when problems were noted; the caller must look at the list
        // before using it.
        return {image_, count};
    }

private:
    void Refuse(TextPosition at, std::string key, std::string reason) {
        problems_.push_back({at, std::move(key), std::move(reason)});
    }

    // Which run sets each byte; a byte set twice is refused where the later run stands.
    void MarkRuns() {
        // Assigns each byte the index of its run. With 4 bytes at 0x0010 and another run at
        // 0x0012, the second finds byte 0x0012 owned and is compared with the first.
        for (std::size_t i = 0; i < source_.runs.size(); ++i) {
            const OtherBytesRun& run = source_.runs[i];
            for (std::size_t a = run.address; a < run.End(); ++a) {
                int& owner = owner_[a];
                if (owner >= 0) {
                    const OtherBytesRun& other = source_.runs[static_cast<std::size_t>(owner)];
                    // toml++ hands out a table's entries sorted by key, not in text order, so the
                    // positions decide which run is the later one.
                    const bool otherLater =
                        other.at.line > run.at.line ||
                        (other.at.line == run.at.line && other.at.column > run.at.column);
                    const OtherBytesRun& later = otherLater ? other : run;
                    const OtherBytesRun& earlier = otherLater ? run : other;
                    Refuse(later.at, later.key,
                           "byte " + AddressText(a) + " is given already by " + earlier.key +
                               " on line " + std::to_string(earlier.at.line));
                    // One clash per run is enough; going on would repeat the message for each
                    // further shared byte.
                    break;
                }
                owner = static_cast<int>(i);
            }
        }
    }

    // Must come after encoding, as the runs replace whatever the values gave for their bytes.
    void ApplyRuns(MemoryImage& image) const {
        for (const OtherBytesRun& run : source_.runs) {
            std::copy(run.bytes.begin(), run.bytes.end(), image.data() + run.address);
        }
    }

    // A value changed by hand that owns the bytes [first, first + size) whole: the runs must leave
    // them alone, as they then hold what the text now states.
    void ClaimBytes(std::size_t first, std::size_t size, const std::string& what) {
        // Refuses at the run's position, not the value's, and only for the first byte that
        // clashes.
        for (std::size_t a = first; a < first + size; ++a) {
            if (owner_[a] >= 0) {
                const OtherBytesRun& run = source_.runs[static_cast<std::size_t>(owner_[a])];
                Refuse(run.at, run.key,
                       "sets byte " + AddressText(a) + " of " + what +
                           ", which was changed by hand; remove the run or keep the value");
                return;
            }
        }
    }

    // The value's bits of a byte it shares come from what the text states; a run keeps the others.
    void TakeBits(std::size_t address, std::uint8_t mask, const MemoryImage& from) {
        // With mask 0x30, a byte 0x4B and a source byte 0x10 give 0x5B: the two masked bits come
        // from the source, the other six stay.
        image_[address] =
            static_cast<std::uint8_t>((image_[address] & ~mask) | (from[address] & mask));
    }

    template <typename Entries>
    void CheckModelValue(const std::optional<std::string>& given, const std::string& shown,
                         const char* key, TextPosition at, const char* label,
                         const Entries& entries, std::uint16_t address) {
        // Tested before the list of entries, so a text equal to what the image shows is accepted
        // even if it is no entry.
        if (!given || *given == shown) {
            return;
        }
        if (EntryIndex(entries, *given) < 0) {
            Refuse(at, key,
                   QuoteForMessage(*given) + " is not an entry of " + label + " (" +
                       ListOf(entries) + ")");
            return;
        }
        // No copy is needed: a byte without a run still holds what EncodePlan gave it.
        ClaimBytes(address, 1, key);
    }

    void CheckOptions(const PlanValues& shown) {
        for (const OptionDescriptor& option : OptionDescriptors()) {
            const auto index = static_cast<std::size_t>(option.option);
            const std::optional<std::string>& given = source_.values.options[index];
            if (!given || *given == *shown.options[index]) {
                continue;
            }
            const std::string key = std::string(kOptionsKey) + "." + KeyPart(option.label);
            if (EntryIndex(option.entries, *given) < 0) {
                Refuse(source_.options[index], key,
                       QuoteForMessage(*given) + " is not an entry of " + option.label + " (" +
                           ListOf(option.entries) + ")");
                continue;
            }
            const OptionBits place = BitsOf(option.option);
            // An option with a whole byte to itself cannot share it with a run. One with only some
            // bits can: its bits are taken from encoded_ over the run's, and the rest of the run's
            // byte stays.
            if (place.mask == 0xFF) {
                ClaimBytes(place.address, 1, key);
            } else {
                TakeBits(place.address, place.mask, encoded_);
            }
        }
    }

    TextPosition CellPosition(int r, ChannelColumn c) const {
        const auto row = static_cast<std::size_t>(r);
        // A refused cell need not be in the text, as a run or the row rules can bring it in. The
        // row's label then gives the position, and the start of the text if the row is not named
        // either.
        if (const auto& at = source_.cellAt[row][static_cast<std::size_t>(c)]) {
            return *at;
        }
        return source_.rowAt[row].value_or(TextPosition{});
    }

    // Builds the full path of a cell, such as channels.5.tx.
    std::string CellKey(int r, ChannelColumn c) const {
        return std::string(kChannelsKey) + "." + ChannelRowName(r) + "." +
               kCellKeys[static_cast<std::size_t>(c)];
    }

    // A row whose texts differ from what the image shows: its changed cells are checked as
    // `apply` checks them, the row completed by the row rules, and only the changed fields stored.
    void CheckRow(int r, const Channel& shown, const ToneNameTable& tones) {
        const ChannelRowTexts& given = source_.values.rows[static_cast<std::size_t>(r)];
        const ChannelRowTexts shownTexts = shown.Texts();
        // A row that reads the same as the image passes without any check, so bytes set by runs
        // stay as they are.
        if (given == shownTexts) {
            return;
        }
        // Starting from the decoded row leaves the unchanged cells with what the image holds; only
        // differing texts go through the cell check.
        Channel row = shown;
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            const auto column = static_cast<ChannelColumn>(c);
            if (given[column] == shownTexts[column]) {
                continue;
            }
            const Status checked =
                ChannelRowRules::SetCheckedCell(row, column, given[column], tones);
            if (!checked) {
                Refuse(CellPosition(r, column), CellKey(r, column), checked.error());
                // The row is given up at its first refused cell, since the row rules below expect
                // cells that have passed.
                return;
            }
        }
        if (const auto refused = ChannelRowRules::CompleteGivenRow(row)) {
            Refuse(CellPosition(r, refused->column), CellKey(r, refused->column), refused->reason);
            return;
        }
        // The finished row is encoded into a copy, from which only changed fields are taken.
        // Encoding straight into image_ could rewrite bytes of unchanged fields that a run had
        // set.
        MemoryImage stated = image_;
        EncodeChannel(stated, r, row);
        const std::size_t record = static_cast<std::size_t>(r) * kRecordSize;
        // Names lie in a table of their own, so a row's name has a different base and stride from
        // its record.
        const std::size_t slot = kNameSlotBase + static_cast<std::size_t>(r) * kNameSlotSize;
        struct Field {
            ChannelColumn column;
            std::size_t first;
            std::size_t size;
            std::uint8_t mask;  // 0xFF: the bytes are the field's own
        };
        // Power and lock share the flags byte, so they carry the masks 0x30 and 0x08 and are
        // merged bit by bit; the other fields own their bytes.
        const Field fields[] = {
            {ColumnRx, record + RecordField::RxFrequency, 4, 0xFF},
            {ColumnTx, record + RecordField::TxFrequency, 4, 0xFF},
            {ColumnDecodeTone, record + RecordField::DecodeTone, 2, 0xFF},
            {ColumnEncodeTone, record + RecordField::EncodeTone, 2, 0xFF},
            {ColumnPower, record + RecordField::Flags, 1, 0x30},
            {ColumnLock, record + RecordField::Flags, 1, 0x08},
            {ColumnName, slot, kNameSlotSize, 0xFF},
        };
        for (const Field& field : fields) {
            // The completed row is compared, not the given texts, so a cell the row rules changed
            // is stored as well.
            if (row.CellText(field.column) == shownTexts[field.column]) {
                continue;
            }
            if (field.mask != 0xFF) {
                TakeBits(field.first, field.mask, stated);
                continue;
            }
            // ClaimBytes reports a clash only by adding a problem, so a longer list means the
            // field must not be copied.
            const std::size_t before = problems_.size();
            ClaimBytes(field.first, field.size, CellKey(r, field.column));
            if (problems_.size() != before) {
                return;
            }
            std::copy(stated.data() + field.first, stated.data() + field.first + field.size,
                      image_.data() + field.first);
        }
    }

    const PlanSource& source_;
    std::vector<Problem>& problems_;
    std::vector<int> owner_;  // by address: the index of the run that sets the byte, or -1
    MemoryImage encoded_;     // what the values alone give
    MemoryImage image_;       // the image being finished
};

// The parser's own description, with any byte outside printable ASCII written as \xHH.
std::string PrintableText(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string printable;
    for (const char c : text) {
        // Through unsigned char, because a negative char would give a negative index into the
        // digits. A line feed comes out as \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            printable += c;
        } else {
            printable += "\\x";
            printable += kDigits[byte >> 4];
            printable += kDigits[byte & 0x0F];
        }
    }
    return printable;
}

// Gives "plan.toml:12:5: channels.5.rx: reason", without the key part when the problem concerns
// the whole text.
std::string Describe(const std::string& fileName, const Problem& problem) {
    std::string line = EscapeFileName(fileName) + ":" + std::to_string(problem.at.line) + ":" +
                       std::to_string(problem.at.column) + ": ";
    if (!problem.key.empty()) {
        line += problem.key + ": ";
    }
    return line + problem.reason;
}

// `problems` must not be empty, as the result of the search is dereferenced. The search is needed
// because problems are noted in the order of the checks, which is not the order of the text; of
// two at the same place, the one noted first wins.
Failure Earliest(const std::string& fileName, const std::vector<Problem>& problems) {
    const auto earliest =
        std::min_element(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
            return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
        });
    return Failure{Describe(fileName, *earliest)};
}

}  // namespace

Result<M35Contents> ParsePlanText(std::string_view text, const std::string& fileName) {
    // Has to come before the parser, whose recursion follows the nesting of the text.
    if (const std::optional<BoundsViolation> violation = CheckPlanTextBounds(text)) {
        return Failure{Describe(fileName, {violation->position, "", violation->reason})};
    }
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    // Tested before parsing, so a text of another version is refused for its version and not for
    // some syntax error. A first line without the marker is let through.
    if (firstLine.starts_with(kPlanTextMarker) && firstLine != kPlanTextFirstLine) {
        return Failure{Describe(
            fileName, {{1, 1},
                       "",
                       "the text names another version of the format (this program reads \"" +
                           std::string(kPlanTextFirstLine) + "\")"})};
    }
    const toml::parse_result parsed = toml::parse(text, fileName);
    // A syntax error comes back in the result instead of as an exception; the parser's position is
    // kept and its description made printable.
    if (!parsed) {
        return Failure{Describe(fileName, {PositionOf(parsed.error().source()), "",
                                           PrintableText(parsed.error().description())})};
    }
    std::vector<Problem> problems;
    // A named object, because the resolver keeps a reference to it.
    const PlanSource source = StructureReader(problems).Read(parsed.table());
    if (!problems.empty()) {
        return Earliest(fileName, problems);
    }
    M35Contents contents = PlanResolver(source, problems).Resolve();
    // The same list was empty before resolving, so whatever it holds now comes from the resolver,
    // and the image built so far is dropped.
    if (!problems.empty()) {
        return Earliest(fileName, problems);
    }
    return contents;
}
