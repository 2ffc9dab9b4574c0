#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ToneNameTable;

// A DCS normal code decodes only below 0x90 in the decode-tone column, below 0xC0 in the encode
// one.
enum class ToneColumn { Decode, Encode };

struct ToneBytes {
    std::uint8_t low;
    std::uint8_t high;
    bool operator==(const ToneBytes&) const = default;
};

// A squelch tone cell: empty (how the bytes of no tone show), "OFF" (chosen, stored as no tone), a
// CTCSS tone in tenths of a hertz, or a DCS code with its polarity. Any value the bytes give is
// held, also one the tone list does not offer (1105.5, a code with a nibble above 9).
class Tone {
public:
    enum class Kind : std::uint8_t { Empty, Off, Ctcss, Dcs };

    static Tone Empty() { return Tone(Kind::Empty, 0, 0, false); }
    static Tone Off() { return Tone(Kind::Off, 0, 0, false); }
    static Tone Ctcss(long tenths) { return Tone(Kind::Ctcss, tenths, 0, false); }
    // Code = hundreds * 100 + rest, as the high byte and the low BCD pair count it.
    static Tone Dcs(long hundreds, long rest, bool inverted) {
        return Tone(Kind::Dcs, hundreds, rest, inverted);
    }

    Kind GetKind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }

    // "", "OFF", "67.0", "D023N", "D754I"; "D0" stands before the codes of high byte 0x80 / 0xC0.
    std::string Text() const;

    // The entry of the tone list `text` names (case ignored, a CTCSS tone also by its value:
    // "100" is 100.0); none when it names no entry. An empty text is the empty cell.
    static std::optional<Tone> Parse(std::string_view text, const ToneNameTable& tones);
    // A cell's text read as the record stores it: a text with a "D" as a code (its polarity "N",
    // else inverted), else its leading number as tenths (truncated); anything else is OFF.
    static Tone FromCellText(std::string_view text);

    // Empty when the high byte is 0x00 or 0xFF.
    static Tone FromBytes(ToneBytes bytes, ToneColumn column);
    // No tone (0xFF 0xFF) for empty, OFF and CTCSS outside 0.1 to 799.9 Hz (from 800.0 Hz on the
    // high byte would fall into the DCS codes).
    ToneBytes Bytes() const;

    bool operator==(const Tone&) const = default;

private:
    Tone(Kind kind, long first, long rest, bool inverted)
        : kind_(kind),
          inverted_(inverted),
          rest_(static_cast<std::int16_t>(rest)),
          first_(static_cast<std::int32_t>(first)) {}

    // Small, as an undo history keeps many rows of these.
    Kind kind_;
    bool inverted_;
    std::int16_t rest_;   // the rest of a DCS code: a BCD pair, nibbles above 9 included
    std::int32_t first_;  // tenths of a CTCSS tone, the hundreds of a DCS code
};
