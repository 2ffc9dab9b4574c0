#include "image/ChannelSortOrder.h"

#include <algorithm>

#include "image/ChannelName.h"
#include "image/ChannelRowRules.h"
#include "image/NumberReading.h"

namespace {

// The groups of rows, in the order the sort puts them.
enum class Group { Keyed, EmptyKey, NoFrequency };

const std::string& KeyText(const ChannelRowTexts& row, SortKey key) {
    switch (key) {
        case SortKey::Rx:
            return row[ColumnRx];
        case SortKey::Tx:
            return row[ColumnTx];
        case SortKey::Name:
            break;
    }
    return row[ColumnName];
}

Group GroupOf(const ChannelRowTexts& row, SortKey key) {
    if (!ChannelRowRules::HasFrequency(row)) {
        return Group::NoFrequency;
    }
    return KeyText(row, key).empty() ? Group::EmptyKey : Group::Keyed;
}

bool NameBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return NameCharToCode(x) < NameCharToCode(y);
    });
}

}  // namespace

bool SortsBefore(const ChannelRowTexts& a, const ChannelRowTexts& b, SortKey key) {
    const Group ga = GroupOf(a, key);
    const Group gb = GroupOf(b, key);
    if (ga != gb) {
        return ga < gb;
    }
    if (ga != Group::Keyed) {
        return false;
    }
    if (key == SortKey::Name) {
        return NameBefore(a[ColumnName], b[ColumnName]);
    }
    return ReadNumber(KeyText(a, key)) < ReadNumber(KeyText(b, key));
}
