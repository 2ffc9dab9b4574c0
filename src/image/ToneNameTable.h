#pragma once

#include <string>
#include <string_view>
#include <vector>

// The 265 tone texts the tone editor offers: "OFF", 50 CTCSS tones, 107 DCS codes with "N" and the
// same 107 with "I". Built once, read-only afterwards.
class ToneNameTable {
public:
    static constexpr int kSize = 265;
    static constexpr int kFirstCtcss = 1;
    static constexpr int kFirstDcsNormal = 51;
    static constexpr int kFirstDcsInverted = 158;

    ToneNameTable();

    const std::vector<std::string>& Entries() const { return entries_; }
    const std::string& operator[](int index) const { return entries_[index]; }
    int size() const { return static_cast<int>(entries_.size()); }

    // Index of the entry equal to `text` without regard to ASCII case, or -1.
    int FindIgnoringCase(std::string_view text) const;
    // Index of the entry `text` names, or -1: an entry equal to it without regard to ASCII case,
    // or, for a plain decimal number, the CTCSS tone of that value ("100", "100.00" and "067"
    // name "100.0").
    int Find(std::string_view text) const;

private:
    std::vector<std::string> entries_;
};
