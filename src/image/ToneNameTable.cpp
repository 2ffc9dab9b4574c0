/*
 * Builds the fixed list of tone texts and finds the index that a typed text stands for. The
 * constructor appends four groups in order, and the index constants of the class depend on that
 * order and on the array sizes: "OFF" at 0, CTCSS tones at 1 to 50, "N" codes at 51 to 157 and "I"
 * codes at 158 to 264. Find first compares texts and only then numeric values.
 */
#include "image/ToneNameTable.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "image/ChannelVocabulary.h"

namespace {

constexpr std::array<const char*, 50> kCtcssTones = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

// The normal group's order: ascending except that 246 comes before 245.
constexpr std::array<const char*, 107> kDcsCodes = {
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053",
    "054", "065", "071", "072", "073", "074", "114", "115", "116", "122", "125", "131",
    "132", "134", "143", "145", "152", "155", "156", "162", "165", "172", "174", "205",
    "212", "223", "225", "226", "243", "244", "246", "245", "251", "252", "255", "261",
    "263", "265", "266", "271", "274", "306", "311", "315", "325", "331", "332", "343",
    "346", "351", "356", "364", "365", "371", "411", "412", "413", "423", "431", "432",
    "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516",
    "523", "526", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with an optional point and fraction, written without leading zeros in the whole part and
// without trailing zeros in the fraction ("067.50" gives "67.5", "100.0" gives "100"), so that
// two such numbers are equal in value exactly when their forms are equal. Empty when `text` is
// not such a number.
std::string PlainDecimalForm(std::string_view text) {
    // Without a point, find gives npos, which min turns into the text's length, so the whole text
    // becomes the whole part.
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
    // At least one digit is needed before the point, so ".5" is refused. An empty fraction passes,
    // so "67." gives "67", while a second point or a sign fails the digit test.
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
        return {};
    }
    // The last digit is kept even if it is zero, so "000" gives "0" and not the empty form that
    // means no number.
    while (whole.size() > 1 && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    std::string form(whole);
    if (!fraction.empty()) {
        form += '.';
        form += fraction;
    }
    return form;
}

}  // namespace

ToneNameTable::ToneNameTable() {
    entries_.reserve(kSize);
    entries_.emplace_back(kNoTone);
    for (const char* tone : kCtcssTones) {
        entries_.emplace_back(tone);
    }
    for (const char* code : kDcsCodes) {
        entries_.push_back(std::string("D") + code + "N");
    }
    // The inverted group is strictly ascending, so it needs a sorted copy: here 245 comes before
    // 246, unlike in the normal group.
    std::array<const char*, 107> ascending = kDcsCodes;
    // Comparing the pointers themselves would order by address, so the texts are compared. All
    // codes have three digits, which makes text order the same as numeric order.
    std::sort(ascending.begin(), ascending.end(), [](const char* a, const char* b) {
        return std::string_view(a) < std::string_view(b);
    });
    for (const char* code : ascending) {
        entries_.push_back(std::string("D") + code + "I");
    }
}

int ToneNameTable::FindIgnoringCase(std::string_view text) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (EqualIgnoringCase(entries_[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ToneNameTable::Find(std::string_view text) const {
    if (const int index = FindIgnoringCase(text); index >= 0) {
        return index;
    }
    const std::string value = PlainDecimalForm(text);
    if (value.empty()) {
        return -1;
    }
    // Only CTCSS entries are compared by value. "067" is reduced to "67", as is the entry "67.0",
    // so index 1 is returned; "023" matches no tone and does not name a DCS code.
    for (int i = kFirstCtcss; i < kFirstDcsNormal; ++i) {
        if (PlainDecimalForm(entries_[static_cast<std::size_t>(i)]) == value) {
            return i;
        }
    }
    return -1;
}
