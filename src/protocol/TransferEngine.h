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

// How a transfer ended. Every end has closed the port; the front end shows what the end means.
enum class TransferOutcomeKind {
    Done,                    // every block moved: a read's image and channelCount hold the result
    PortError,               // the port did not open: portError holds the port's reason
    NoAnswer,                // Cancel to the communication-error question
    ModelMismatchDeclined,   // Cancel to the radio-type question before a write
    ShortReply,              // a read's reply to `block` was short
    MissingAcknowledgement,  // `block` was not acknowledged (or its frame did not go out)
    Cancelled,               // the cancel flag, seen in a pass
};

struct TransferOutcome {
    TransferDirection direction = TransferDirection::Read;
    TransferOutcomeKind kind = TransferOutcomeKind::Cancelled;
    int block = -1;         // ShortReply, MissingAcknowledgement: the block's position (0..609)
    std::string portError;  // PortError: the system's reason, as the port gave it
    std::optional<MemoryImage>
        image;             // a read that is Done: the document's image with the blocks read
    int channelCount = 0;  // a read that is Done: DeriveChannelCount of image

    bool Done() const { return kind == TransferOutcomeKind::Done; }
};

// Runs one whole transfer on `port`: opens `portName`, runs the handshake and the 610 blocks, and
// closes the port at every end; the front end closes its progress dialog once it has shown the
// end. The direction is fixed for the whole run. A write reads `documentImage` only (the caller
// has committed its grid into it before). A read fills a copy of `documentImage`, so bytes
// 0x12D0-0x1FBF keep their values; the caller adopts outcome.image and outcome.channelCount
// (derived with `currentChannelCount`) only when it is Done, so a failed or cancelled read
// leaves the document as it was.
TransferOutcome RunTransfer(TransferDirection direction, const std::string& portName,
                            const MemoryImage& documentImage, int currentChannelCount,
                            SerialPort& port, TransferHost& host);

constexpr std::size_t kIdentificationSize = 8;

enum class IdentifyOutcomeKind {
    PortError,   // the port did not open: portError holds the port's reason
    Cancelled,   // Cancel in the passes before the greeting
    NoAnswer,    // the greeting was not acknowledged, or the identification read failed
    Identified,  // the greeting was acknowledged and the identification read ended
};

struct IdentifyOutcome {
    IdentifyOutcomeKind kind = IdentifyOutcomeKind::Cancelled;
    std::string portError;  // PortError: the system's reason, as the port gave it
    std::array<std::uint8_t, kIdentificationSize> identification{};
    std::size_t received = 0;  // Identified: the identification bytes that arrived (up to 8)
};

// One handshake attempt up to the identification reply and nothing more: opens `portName`,
// greets, asks for the identification and closes the port, without a confirmation, a question
// or a retry. The radio is left waiting for a confirmation that never comes.
IdentifyOutcome IdentifyRadio(const std::string& portName, SerialPort& port, TransferHost& host);
