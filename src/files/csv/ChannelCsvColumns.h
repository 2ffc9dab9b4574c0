#pragma once

#include <array>

// The columns of the channel CSV that radio users exchange, in the order writers put them.
enum class CsvColumn {
    Location,
    Name,
    Frequency,
    Duplex,
    Offset,
    Tone,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    RxDtcsCode,
    CrossMode,
    Mode,
    TStep,
    Skip,
    Power,
    Comment,
    UrCall,
    Rpt1Call,
    Rpt2Call,
    DvCode,
};
inline constexpr int kCsvColumnCount = 21;

// The header names, indexed by CsvColumn.
inline constexpr std::array<const char*, kCsvColumnCount> kCsvColumnNames = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// Not one of the standard columns, but read when a file has it.
inline constexpr const char* kCsvLockColumnName = "Lock";

inline constexpr const char* CsvColumnName(CsvColumn column) {
    return kCsvColumnNames[static_cast<int>(column)];
}
