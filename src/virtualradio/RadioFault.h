#pragma once

#include <optional>
#include <string>
#include <vector>

// Misbehaviour of the virtual radio, chosen on purpose.
enum class RadioFaultKind {
    None,
    Silent,         // never answers
    GreetingNoise,  // sends another byte before the greeting acknowledgement
    BadConfirm,     // answers the confirmation with a wrong byte
    ShortReplyAt,   // the read reply of block `position` has 9 bytes only
    NoAckAt,        // no acknowledgement for block `position` (write data, or the read's 0x06)
    DisconnectAt,   // from block `position` on hears and sends nothing until the next greeting
    CorruptAt,      // a write stores another byte at `address` than the one it was sent
};

struct RadioFault {
    RadioFaultKind kind = RadioFaultKind::None;
    int position = -1;  // block position 0..609 for the *At kinds but CorruptAt
    int address = -1;   // CorruptAt: an image address that a write sends
};

// Parses "silent", "greeting-noise", "bad-confirm", "short-reply-at=K", "no-ack-at=K",
// "disconnect-at=K" (K from 0 to 609) and "corrupt-at=ADDR" (ADDR in decimal or 0x hex, in the
// channel area or the settings block); nullopt for anything else.
std::optional<RadioFault> ParseRadioFault(const std::string& text);

// The modes ParseRadioFault takes, the ones with a number ending in "=" ("short-reply-at=").
std::vector<std::string> RadioFaultModes();
