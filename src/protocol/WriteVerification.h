#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "image/MemoryImage.h"
#include "ports/SerialPort.h"
#include "protocol/TransferEngine.h"
#include "protocol/TransferHost.h"

// The verify's own texts, exactly as the user sees them.
namespace VerifyText {
inline constexpr const char* kVerifying = "Verifying...";
inline constexpr const char* kVerified = "Verified: the radio holds what was written.";
inline constexpr const char* kCouldNotReadBack = "Verify could not read the radio back.";
}  // namespace VerifyText

// Where a read-back differs from what was written, over every address a write sends.
struct ImageDifference {
    std::size_t count = 0;         // bytes that differ
    std::size_t firstAddress = 0;  // the lowest of them (when count > 0)
};
ImageDifference CompareWrittenBytes(const MemoryImage& written, const MemoryImage& readBack);

// "Verify failed: N bytes differ, first at 0xADDR (channel LABEL)"; an address of the settings
// block says "(settings)" and one of record position 200, which no row shows, "(no channel)".
std::string VerifyFailedText(const ImageDifference& difference);

enum class VerifyOutcomeKind {
    Verified,    // the radio holds every byte that was written
    Differs,     // it holds other bytes; readBack has them
    ReadFailed,  // the read-back did not complete
    Cancelled,   // Cancel during the read-back (no message)
};

struct VerifyOutcome {
    VerifyOutcomeKind kind = VerifyOutcomeKind::Cancelled;
    std::string message;  // the result as its box or line says it; empty when Cancelled
    std::string detail;   // ReadFailed: the read's detail (a port's open failure), may be empty
    std::optional<MemoryImage> readBack;  // Differs: what the radio holds
};

struct WriteOutcome {
    TransferOutcome transfer;             // the write itself
    std::optional<VerifyOutcome> verify;  // when asked for and the write finished
};

// A write of `image` to the radio on `portName` and, with `verify`, a read-back with the same
// handshake compared with it. While the read-back runs, the progress dialog stays open with
// "Verifying..." and its bar running again; the read's failure messages are not shown but
// become the verify's message (its questions still are asked). The read-back never replaces
// `image`.
WriteOutcome RunVerifiedWrite(const std::string& portName, const MemoryImage& image,
                              int channelCount, bool verify, SerialPort& port, TransferHost& host);

// What the radio holds after a write, as far as the write and its verify tell: the image written
// once the write finished (verified, or not read back), the read-back when it differed, and
// nothing known after a write that did not finish.
enum class HeldImage { Unknown, Written, ReadBack };
HeldImage WhatTheRadioHolds(const WriteOutcome& outcome);
