#include "protocol/WriteVerification.h"

#include <cstdio>

#include "image/ChannelRow.h"
#include "protocol/BlockMap.h"

namespace {

// "Pr" or the channel number of the row that shows `address`, or what else holds it.
std::string PlaceOf(std::size_t address) {
    int record = -1;
    if (address >= kSettingsBase) {
        return "settings";
    }
    if (address < static_cast<std::size_t>(kRecordCount) * kRecordSize) {
        record = static_cast<int>(address / kRecordSize);
    } else if (address >= kNameSlotBase) {
        record = static_cast<int>((address - kNameSlotBase) / kNameSlotSize);
    }
    if (record < 0) {
        return "no channel";
    }
    std::string label = ChannelRowLabel(record);
    label.erase(0, label.find_first_not_of(' '));
    return "channel " + label;
}

// Passes everything on to the host it wraps.
class ForwardingHost : public TransferHost {
public:
    explicit ForwardingHost(TransferHost& inner) : inner_(inner) {}

    void Pause(int milliseconds) override { inner_.Pause(milliseconds); }
    void PumpMessages() override { inner_.PumpMessages(); }
    bool CancelRequested() override { return inner_.CancelRequested(); }
    void SetStatusText(const std::string& text) override { inner_.SetStatusText(text); }
    void SetProgressRange(int lower, int upper) override { inner_.SetProgressRange(lower, upper); }
    int ProgressPosition() override { return inner_.ProgressPosition(); }
    void SetProgressPosition(int position) override { inner_.SetProgressPosition(position); }
    void StepProgress() override { inner_.StepProgress(); }
    void ShowProgressCount(int position) override { inner_.ShowProgressCount(position); }
    HostAnswer ShowMessage(const std::string& text, HostButtons buttons,
                           const std::string& detail) override {
        return inner_.ShowMessage(text, buttons, detail);
    }
    void CloseProgress() override { inner_.CloseProgress(); }

protected:
    TransferHost& inner_;
};

// The write before a verify: its end leaves the progress dialog open for the read-back.
class WriteBeforeVerifyHost : public ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;
    void CloseProgress() override {}
};

// The read-back: the status line keeps "Verifying...", and a failure's message is kept for the
// verify's own instead of being shown.
class ReadBackHost : public ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;

    void SetStatusText(const std::string&) override {}
    void ShowProgressCount(int) override {}
    HostAnswer ShowMessage(const std::string& text, HostButtons buttons,
                           const std::string& detail) override {
        const HostAnswer answer =
            buttons == HostButtons::Ok ? HostAnswer::Ok : inner_.ShowMessage(text, buttons, detail);
        // A report ends the read; a question ends it only when answered Cancel.
        const bool ends = buttons == HostButtons::Ok || answer == HostAnswer::Cancel;
        lastMessage = ends ? text : std::string();
        lastDetail = ends ? detail : std::string();
        return answer;
    }

    // The message that ended the read, if one did.
    std::string lastMessage;
    std::string lastDetail;
};

VerifyOutcome ReadBackAndCompare(const std::string& portName, const MemoryImage& written,
                                 SerialPort& port, TransferHost& host) {
    host.SetStatusText(VerifyText::kVerifying);
    host.SetProgressPosition(0);
    ReadBackHost readHost(host);
    TransferOutcome read =
        RunTransfer(TransferDirection::Read, portName, written, kRecordCount, port, readHost);
    VerifyOutcome outcome;
    if (read.kind != TransferOutcomeKind::ReadSucceeded) {
        // A cancel with no message before it is the user's Cancel; one after a question (or a
        // failed open) is the read failing.
        if (readHost.lastMessage.empty()) {
            outcome.kind = VerifyOutcomeKind::Cancelled;
            return outcome;
        }
        outcome.kind = VerifyOutcomeKind::ReadFailed;
        outcome.message = std::string(VerifyText::kCouldNotReadBack) + " " + readHost.lastMessage;
        outcome.detail = readHost.lastDetail;
        return outcome;
    }
    const ImageDifference difference = CompareWrittenBytes(written, *read.image);
    if (difference.count == 0) {
        outcome.kind = VerifyOutcomeKind::Verified;
        outcome.message = VerifyText::kVerified;
        return outcome;
    }
    outcome.kind = VerifyOutcomeKind::Differs;
    outcome.message = VerifyFailedText(difference);
    outcome.readBack = std::move(read.image);
    return outcome;
}

}  // namespace

ImageDifference CompareWrittenBytes(const MemoryImage& written, const MemoryImage& readBack) {
    ImageDifference difference;
    for (std::size_t address = 0; address < kImageSize; ++address) {
        if (BlockMap::IsTransferred(address) && written[address] != readBack[address]) {
            if (difference.count++ == 0) {
                difference.firstAddress = address;
            }
        }
    }
    return difference;
}

std::string VerifyFailedText(const ImageDifference& difference) {
    char address[8];
    std::snprintf(address, sizeof address, "%04zX", difference.firstAddress);
    return "Verify failed: " + std::to_string(difference.count) + " bytes differ, first at 0x" +
           address + " (" + PlaceOf(difference.firstAddress) + ")";
}

WriteOutcome RunVerifiedWrite(const std::string& portName, const MemoryImage& image,
                              int channelCount, bool verify, SerialPort& port, TransferHost& host) {
    WriteOutcome outcome;
    if (!verify) {
        outcome.transfer =
            RunTransfer(TransferDirection::Write, portName, image, channelCount, port, host);
        return outcome;
    }
    WriteBeforeVerifyHost writeHost(host);
    outcome.transfer =
        RunTransfer(TransferDirection::Write, portName, image, channelCount, port, writeHost);
    if (outcome.transfer.kind != TransferOutcomeKind::WriteFinished) {
        host.CloseProgress();
        return outcome;
    }
    outcome.verify = ReadBackAndCompare(portName, image, port, host);
    return outcome;
}

HeldImage WhatTheRadioHolds(const WriteOutcome& outcome) {
    if (outcome.transfer.kind != TransferOutcomeKind::WriteFinished) {
        return HeldImage::Unknown;
    }
    if (outcome.verify && outcome.verify->kind == VerifyOutcomeKind::Differs) {
        return HeldImage::ReadBack;
    }
    return HeldImage::Written;
}
