#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "image/MemoryImage.h"
#include "ports/SerialPort.h"
#include "protocol/TransferEngine.h"
#include "protocol/TransferHost.h"

// Where a read-back differs from what was written, over every address a write sends.
struct ImageDifference {
    std::size_t count = 0;         // bytes that differ
    std::size_t firstAddress = 0;  // the lowest of them (when count > 0)
};
ImageDifference CompareWrittenBytes(const MemoryImage& written, const MemoryImage& readBack);

enum class VerifyOutcomeKind {
    Verified,    // the radio holds every byte that was written
    Differs,     // it holds other bytes; difference and readBack say which
    ReadFailed,  // the read-back did not complete; readBackEnd says how it ended
    Cancelled,   // the cancel flag during the read-back
};

struct VerifyOutcome {
    VerifyOutcomeKind kind = VerifyOutcomeKind::Cancelled;
    ImageDifference difference;           // Differs
    std::optional<MemoryImage> readBack;  // Differs: what the radio holds
    TransferOutcome readBackEnd;          // ReadFailed: the read-back's end, without an image
};

struct WriteOutcome {
    TransferOutcome transfer;             // the write itself
    std::optional<VerifyOutcome> verify;  // when asked for and the write finished
};

// A write of `image` to the radio on `portName` and, with `verify`, a read-back with the same
// handshake compared with it. While the read-back runs, the status line says Verifying and the
// bar runs again; its questions are asked but the confirmation's resend notice is not, and how
// it ended becomes the verify's verdict. The read-back never replaces `image`.
WriteOutcome RunVerifiedWrite(const std::string& portName, const MemoryImage& image,
                              int channelCount, bool verify, SerialPort& port, TransferHost& host);

// What the radio holds after a write, as far as the write and its verify tell: the image written
// once the write finished (verified, or not read back), the read-back when it differed, and
// nothing known after a write that did not finish.
enum class HeldImage { Unknown, Written, ReadBack };
HeldImage WhatTheRadioHolds(const WriteOutcome& outcome);
