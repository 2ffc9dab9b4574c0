#pragma once

#include <string>

class ToneNameTable;

// The squelch columns of one line of the channel CSV. Default-constructed, they hold what writers
// put into the columns a channel does not use.
struct CsvSquelch {
    std::string tone;  // the squelch mode: "", "Tone", "TSQL", "DTCS" or "Cross"
    std::string rToneFreq = "88.5";
    std::string cToneFreq = "88.5";
    std::string dtcsCode = "023";
    std::string dtcsPolarity = "NN";
    std::string rxDtcsCode = "023";
    std::string crossMode = "Tone->Tone";
    bool operator==(const CsvSquelch&) const = default;
};

// The decode (what the receiver requires) and encode (what the transmitter sends) cells of a row.
struct ToneCells {
    std::string decode;
    std::string encode;
    bool operator==(const ToneCells&) const = default;
};

struct SquelchReading {
    ToneCells cells;      // in the tone list's spelling, "OFF" for no tone
    std::string refusal;  // why the line cannot be taken, or empty
};

// The cells a line's squelch columns give. Mode names are compared without regard to case; tones
// must be entries of the tone list (a CTCSS tone as a number of Hz, a DCS code as up to three
// digits); the columns the mode does not use are not looked at.
[[nodiscard]] SquelchReading ReadSquelch(const CsvSquelch& columns, const ToneNameTable& tones);

// The columns that give `cells` back: the first mode of the mapping that fits, in the order
// empty, Tone, TSQL, DTCS, then Cross with its cross mode. An empty cell counts as "OFF".
CsvSquelch WriteSquelch(const ToneCells& cells);
