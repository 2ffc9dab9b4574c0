#include "image/ChannelSortOrder.h"

#include <algorithm>

namespace {

// The groups of rows, in the order the sort puts them.
enum class Group { Keyed, EmptyKey, NoFrequency };

const std::optional<Frequency>& KeyFrequency(const Channel& row, SortKey key) {
    return key == SortKey::Tx ? row.tx : row.rx;
}

bool KeyEmpty(const Channel& row, SortKey key) {
    return key == SortKey::Name ? row.name.IsEmpty() : !KeyFrequency(row, key).has_value();
}

Group GroupOf(const Channel& row, SortKey key) {
    if (!row.HasFrequency()) {
        return Group::NoFrequency;
    }
    return KeyEmpty(row, key) ? Group::EmptyKey : Group::Keyed;
}

// Characters outside the radio's set all map to 0xFF, so they sort after "_" and equal to one
// another.
bool NameBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return NameCharToCode(x) < NameCharToCode(y);
    });
}

}  // namespace

bool SortsBefore(const Channel& a, const Channel& b, SortKey key) {
    const Group ga = GroupOf(a, key);
    const Group gb = GroupOf(b, key);
    if (ga != gb) {
        return ga < gb;
    }
    if (ga != Group::Keyed) {
        return false;
    }
    if (key == SortKey::Name) {
        return NameBefore(a.name.Text(), b.name.Text());
    }
    return *KeyFrequency(a, key) < *KeyFrequency(b, key);
}
