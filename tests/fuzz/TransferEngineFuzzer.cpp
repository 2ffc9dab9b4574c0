// The transfer engine against a port and a user scripted by the fuzz input. The radio's side is
// the virtual radio, and each port operation takes one decision from the script: go as it should,
// or fail, lose, cut, delay, garble or add bytes. Whatever happens, the transfer ends, opens and
// closes the port once and never touches it after closing, keeps its direction, names the block
// a block's failure happened at, and hands back an image only after a complete read: every
// block's reply arrived whole and the image holds what came. A block frame the port could not
// write never ends in success.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "protocol/BlockMap.h"
#include "protocol/RadioProtocol.h"
#include "protocol/TransferEngine.h"
#include "virtualradio/VirtualRadio.h"

namespace {

class ScriptedPort : public SerialPort {
public:
    ScriptedPort(FuzzInput& script, VirtualRadio& radio) : script_(script), radio_(radio) {}

    int opens = 0;
    int closes = 0;
    bool openFailed = false;
    bool blockFrameFailed = false;  // a block header, block data or read request was not written
    // Each read request's address and every byte the PC received after it.
    std::map<std::uint16_t, std::vector<std::uint8_t>> received;

    Status Open(const std::string&) override {
        FuzzCheck(opens == 0 && closes == 0, "the port is opened once");
        if (script_.Next() == 0xFF) {
            openFailed = true;
            return Failure{"scripted open failure"};
        }
        ++opens;
        return {};
    }
    bool SetQueueSizes(std::size_t, std::size_t) override { return InUse(); }
    bool SetTimeouts(const SerialTimeouts&) override { return InUse(); }
    bool SetLineSettings(const SerialLineSettings&) override { return InUse(); }
    void PurgeAll() override { PurgeBuffers(); }
    void PurgeBuffers() override {
        InUse();
        if (script_.Next() < 0xF0) {
            line_.clear();
        }
    }

    bool Write(const std::uint8_t* data, std::size_t count) override {
        InUse();
        if (count == 4 && data[0] == kReadCommand) {
            request_ = static_cast<std::uint16_t>(data[1] << 8 | data[2]);
            received[*request_].clear();
        }
        const std::uint8_t decision = script_.Next();
        const bool reportedWritten = decision < 0xE0 || decision >= 0xF8;
        const bool blockFrame =
            (count == 4 && (data[0] == kReadCommand || data[0] == kWriteCommand)) ||
            count == kBlockSize;
        blockFrameFailed = blockFrameFailed || (blockFrame && !reportedWritten);
        if (decision >= 0xF0 && decision < 0xF8) {
            return false;  // never left
        }
        std::vector<std::uint8_t> sent(data, data + count);
        if (decision >= 0xF8 && count > 0) {
            sent[decision % count] ^= static_cast<std::uint8_t>(script_.Next() | 1);
        }
        radio_.Receive(sent.data(), sent.size());
        std::vector<std::uint8_t> replies(radio_.PendingReplyBytes());
        radio_.TakeReplies(replies.data(), replies.size());
        line_.insert(line_.end(), replies.begin(), replies.end());
        return reportedWritten;  // 0xE0-0xEF: went out all the same
    }

    bool Read(std::uint8_t* data, std::size_t count, std::size_t& got) override {
        InUse();
        got = 0;
        const std::uint8_t decision = script_.Next();
        if (decision >= 0xF8) {
            return false;  // a port error
        }
        if (decision >= 0xF0) {
            line_.clear();  // lost on the line
            return true;
        }
        if (decision >= 0xE8) {
            return true;  // late: nothing before the time-out, the bytes come afterwards
        }
        if (decision >= 0xE0 && count > 0) {
            data[got++] = script_.Next();  // noise first
        }
        std::size_t wanted = count;
        if (decision >= 0xC0 && decision < 0xD0) {
            wanted = std::min<std::size_t>(count, decision & 0x0F);  // cut short by a gap
        }
        while (got < wanted && !line_.empty()) {
            data[got++] = line_.front();
            line_.pop_front();
        }
        if (decision >= 0xD0 && decision < 0xE0 && got > 0) {
            data[decision % got] = script_.Next();  // garbled
        }
        if (request_) {
            received[*request_].insert(received[*request_].end(), data, data + got);
        }
        return true;
    }

    void Close() override {
        FuzzCheck(opens == 1 && closes == 0, "an open port is closed once");
        ++closes;
    }
    bool IsOpen() const override { return opens > closes; }

private:
    bool InUse() const {
        FuzzCheck(IsOpen(), "the port is used only while open");
        return true;
    }

    FuzzInput& script_;
    VirtualRadio& radio_;
    std::deque<std::uint8_t> line_;  // the radio's replies on their way to the PC
    std::optional<std::uint16_t> request_;
};

// The user: Cancel at a chosen pass, and answers to the questions from the script (Cancel once it
// is used up, so every run ends).
class ScriptedHost : public TransferHost {
public:
    ScriptedHost(FuzzInput& script, const ScriptedPort& port, int cancelAtPass)
        : script_(script), port_(port), cancelAt_(cancelAtPass) {}

    int position = 0;

    void Pause(int) override {}
    void PumpMessages() override { ++passes_; }
    bool CancelRequested() override { return cancelAt_ != 0 && passes_ >= cancelAt_; }
    void ShowStatus(const TransferStatus&) override {}
    void ShowProgress(int value, ProgressMove move) override {
        FuzzCheck(value >= 0 && value <= 609, "the bar stays within 0..609");
        FuzzCheck(move == ProgressMove::Set || value == position + 1, "a block moves it by one");
        position = value;
    }
    TransferAnswer Ask(TransferQuestion question) override {
        FuzzCheck(port_.IsOpen(), "questions are asked while the port is open");
        if (question == TransferQuestion::SendOrderError) {
            return TransferAnswer::Ok;
        }
        if (script_.Next() % 2 == 0) {
            return TransferAnswer::Cancel;
        }
        return question == TransferQuestion::CommunicationError ? TransferAnswer::Retry
                                                                : TransferAnswer::Ok;
    }

private:
    FuzzInput& script_;
    const ScriptedPort& port_;
    int cancelAt_;
    int passes_ = 0;
};

MemoryImage RadioImage() {
    MemoryImage image = MemoryImage::NewImage();
    for (std::size_t a = 0; a < kChannelAreaEnd; ++a) {
        image[a] = static_cast<std::uint8_t>(a * 7 + (a >> 8));
    }
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput script(data, size);
    const auto direction =
        script.Next() % 2 == 0 ? TransferDirection::Read : TransferDirection::Write;
    const std::uint8_t model = script.Next();
    const int cancelAt = script.Next() | script.Next() << 8;  // 0: no Cancel

    // The document starts as the radio's own image, so a script of zeros is a clean transfer.
    const MemoryImage document = RadioImage();
    VirtualRadio radio(RadioImage());
    if (model != 0) {
        radio.SetModelByte(model);
    }
    ScriptedPort port(script, radio);
    ScriptedHost host(script, port, cancelAt);

    const TransferOutcome outcome = RunTransfer(direction, "COM1", document, 200, port, host);

    FuzzCheck(port.closes == port.opens, "every open is closed");
    FuzzCheck((outcome.kind == TransferOutcomeKind::PortError) == port.openFailed,
              "an open failure is the port-error end");
    const bool reading = direction == TransferDirection::Read;
    FuzzCheck(outcome.direction == direction, "the direction is kept");
    FuzzCheck(outcome.kind != (reading ? TransferOutcomeKind::ModelMismatchDeclined
                                       : TransferOutcomeKind::ShortReply),
              "each direction ends only its own ways");
    const bool blockEnd = outcome.kind == TransferOutcomeKind::ShortReply ||
                          outcome.kind == TransferOutcomeKind::MissingAcknowledgement;
    FuzzCheck(blockEnd == (outcome.block >= 0) && outcome.block < kBlockCount &&
                  (!blockEnd || host.position <= outcome.block + 1),
              "a block's end names a block the bar has not passed");
    FuzzCheck(!outcome.Done() || host.position == kBlockCount - 1, "a done transfer fills the bar");
    FuzzCheck(!port.blockFrameFailed || !outcome.Done(),
              "a block frame that was not written ends the transfer");
    FuzzCheck(outcome.image.has_value() == (reading && outcome.Done()),
              "an image comes back only from a read that succeeded");
    if (!outcome.image) {
        return 0;
    }
    for (int position = 0; position < kBlockCount; ++position) {
        const auto reply = port.received.find(BlockMap::BlockAddress(position));
        FuzzCheck(reply != port.received.end() && reply->second.size() >= 12,
                  "every block's reply arrived whole");
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            FuzzCheck((*outcome.image)[reply->first + i] == reply->second[4 + i],
                      "the image holds each reply's data bytes");
        }
    }
    for (std::size_t a = kChannelAreaEnd; a < kSettingsBase; ++a) {
        FuzzCheck((*outcome.image)[a] == document[a],
                  "bytes never transferred stay the document's");
    }
    return 0;
}
