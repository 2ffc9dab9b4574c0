#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "image/MemoryImage.h"
#include "ports/SerialPort.h"
#include "protocol/TransferHost.h"

enum class TransferDirection { Read, Write };

enum class TransferOutcomeKind {
    OpenFailed,        // the port could not be opened; the message was shown
    Cancelled,         // the cancel exit: Cancel in a pass or in a question
    ReadFailed,        // a block of a read failed; the message was shown
    ReadSucceeded,     // all 610 blocks read: image and channelCount hold the result
    WriteFinished,     // all 610 blocks written and acknowledged
    WriteInterrupted,  // a block of a write was not acknowledged; the message was shown
};

struct TransferOutcome {
    TransferOutcomeKind kind = TransferOutcomeKind::Cancelled;
    std::string openFailureReason;  // OpenFailed: the system's reason
    std::optional<MemoryImage>
        image;             // ReadSucceeded only: the document's image with the blocks read
    int channelCount = 0;  // ReadSucceeded only: DeriveChannelCount of image
};

// Runs one whole transfer on `port`: opens `portName`, runs the handshake and the 610 blocks, and
// closes the port and the progress dialog at every end. The direction is fixed for the whole
// run. A write reads `documentImage` only (the caller has committed its grid into it before). A
// read fills a copy of `documentImage`, so bytes 0x12D0-0x1FBF keep their values; the caller
// adopts outcome.image and outcome.channelCount (derived with `currentChannelCount`) only on
// ReadSucceeded, so a failed or cancelled read leaves the document as it was.
TransferOutcome RunTransfer(TransferDirection direction, const std::string& portName,
                            const MemoryImage& documentImage, int currentChannelCount,
                            SerialPort& port, TransferHost& host);

constexpr std::size_t kIdentificationSize = 8;

enum class IdentifyOutcomeKind {
    OpenFailed,  // the port could not be opened; the message was shown
    Cancelled,   // Cancel in the passes before the greeting
    NoAnswer,    // the greeting was not acknowledged, or the identification read failed
    Identified,  // the greeting was acknowledged and the identification read ended
};

struct IdentifyOutcome {
    IdentifyOutcomeKind kind = IdentifyOutcomeKind::Cancelled;
    std::string openFailureReason;  // OpenFailed: the system's reason
    std::array<std::uint8_t, kIdentificationSize> identification{};
    std::size_t received = 0;  // Identified: the identification bytes that arrived (up to 8)
};

// One handshake attempt up to the identification reply and nothing more: opens `portName`,
// greets, asks for the identification and closes the port, without a confirmation, a question
// or a retry. The radio is left waiting for a confirmation that never comes.
IdentifyOutcome IdentifyRadio(const std::string& portName, SerialPort& port, TransferHost& host);
