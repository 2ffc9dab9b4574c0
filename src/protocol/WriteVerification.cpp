/*
 * Writes an image to the radio and, on request, reads it back and compares the two. The write goes
 * through RunTransfer with the caller's host; after a finished write the same port is used for a
 * second transfer in the read direction, behind a host wrapper that filters status and one
 * question. The result keeps write and verify apart, and WhatTheRadioHolds reduces both to one
 * answer.
 */
#include "protocol/WriteVerification.h"

#include "protocol/BlockMap.h"

namespace {

// The read-back's host: the status line keeps Verifying, and the confirmation's resend notice is
// answered without being shown; the verdict tells how the read ended.
class ReadBackHost : public TransferHost {
public:
    explicit ReadBackHost(TransferHost& inner) : inner_(inner) {}

    void Pause(int milliseconds) override { inner_.Pause(milliseconds); }
    void PumpMessages() override { inner_.PumpMessages(); }
    bool CancelRequested() override { return inner_.CancelRequested(); }
    void ShowStatus(const TransferStatus&) override {}
    void ShowProgress(int position, ProgressMove move) override {
        inner_.ShowProgress(position, move);
    }
    TransferAnswer Ask(TransferQuestion question) override {
        // Answering Ok here keeps the notice from the user; other questions still reach the real
        // host.
        return question == TransferQuestion::SendOrderError ? TransferAnswer::Ok
                                                            : inner_.Ask(question);
    }

private:
    TransferHost& inner_;
};

VerifyOutcome ReadBackAndCompare(const std::string& portName, const MemoryImage& written,
                                 SerialPort& port, TransferHost& host) {
    host.ShowStatus({TransferStatus::Stage::Verifying});
    host.ShowProgress(0, ProgressMove::Set);
    ReadBackHost readHost(host);
    // Passes kRecordCount, not the write's channelCount, because the comparison below walks the
    // whole image.
    TransferOutcome read =
        RunTransfer(TransferDirection::Read, portName, written, kRecordCount, port, readHost);
    VerifyOutcome outcome;
    if (!read.Done()) {
        outcome.kind = read.kind == TransferOutcomeKind::Cancelled ? VerifyOutcomeKind::Cancelled
                                                                   : VerifyOutcomeKind::ReadFailed;
        // Kept for a cancelled read as well as a failed one. The kind is examined first, since
        // this moves the outcome away.
        outcome.readBackEnd = std::move(read);
        return outcome;
    }
    outcome.difference = CompareWrittenBytes(written, *read.image);
    if (outcome.difference.count == 0) {
        outcome.kind = VerifyOutcomeKind::Verified;
        return outcome;
    }
    outcome.kind = VerifyOutcomeKind::Differs;
    outcome.readBack = std::move(read.image);
    return outcome;
}

}  // namespace

ImageDifference CompareWrittenBytes(const MemoryImage& written, const MemoryImage& readBack) {
    ImageDifference difference;
    for (std::size_t address = 0; address < kImageSize; ++address) {
        if (BlockMap::IsTransferred(address) && written[address] != readBack[address]) {
            // The post-increment is zero just for the first mismatch: if transferred addresses
            // 0x20 and 0x31 differ, firstAddress stays 0x20 and count ends at 2.
            if (difference.count++ == 0) {
                difference.firstAddress = address;
            }
        }
    }
    return difference;
}

WriteOutcome RunVerifiedWrite(const std::string& portName, const MemoryImage& image,
                              int channelCount, bool verify, SerialPort& port, TransferHost& host) {
    WriteOutcome outcome;
    outcome.transfer =
        RunTransfer(TransferDirection::Write, portName, image, channelCount, port, host);
    if (verify && outcome.transfer.Done()) {
        outcome.verify = ReadBackAndCompare(portName, image, port, host);
    }
    return outcome;
}

HeldImage WhatTheRadioHolds(const WriteOutcome& outcome) {
    if (!outcome.transfer.Done()) {
        return HeldImage::Unknown;
    }
    // A failed or cancelled read-back does not land here: the write itself finished, so the answer
    // stays Written.
    if (outcome.verify && outcome.verify->kind == VerifyOutcomeKind::Differs) {
        return HeldImage::ReadBack;
    }
    return HeldImage::Written;
}
