/*
 * Lets several transfer threads share one output stream. Each thread talks to its own PortRow,
 * which adds the row's index and forwards to the board; the board's mutex guards the states, the
 * frame and the stream. On a terminal, the rows are erased, any new line is printed, and the rows
 * are drawn again beneath it.
 */
#include "cli/PortBoard.h"

#include <algorithm>

#include "cli/StreamProgress.h"
#include "core/QuotedText.h"
#include "platform/Terminal.h"

// Holds no state of its own beyond the board and an index, so it must not outlive the board, which
// owns it.
class PortBoard::PortRow : public CliProgressDisplay {
public:
    PortRow(PortBoard& board, std::size_t index) : board_(board), index_(index) {}

    void Line(const std::string& text) override { board_.Line(index_, text); }
    void Progress(int position, int lower, int upper, bool blockPass) override {
        board_.Progress(index_, position, lower, upper, blockPass);
    }
    void Close() override {}

private:
    PortBoard& board_;
    std::size_t index_;
};

PortBoard::PortBoard(std::FILE* out, std::vector<std::string> ports)
    : out_(out),
      terminal_(TakesProgressBar(out)),
      ports_(std::move(ports)),
      states_(ports_.size()) {
    for (std::size_t i = 0; i < ports_.size(); ++i) {
        labelWidth_ = std::max(labelWidth_, ports_[i].size());
        rows_.push_back(std::make_unique<PortRow>(*this, i));
    }
    frame_.reserve(ports_.size() * (labelWidth_ + 80));
}

PortBoard::~PortBoard() = default;

CliProgressDisplay& PortBoard::Row(std::size_t index) {
    return *rows_[index];
}

void PortBoard::Line(std::size_t index, const std::string& text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Does nothing when no rows are shown, which is the case off a terminal.
    EraseRows();
    std::fprintf(out_, "%s: %s\n", EscapeFileName(ports_[index]).c_str(), text.c_str());
    if (terminal_) {
        DrawRows();
    }
    std::fflush(out_);
}

void PortBoard::Progress(std::size_t index, int position, int lower, int upper, bool blockPass) {
    const std::lock_guard<std::mutex> lock(mutex_);
    State& state = states_[index];
    state.position = position;
    state.lower = lower;
    state.upper = upper;
    if (!terminal_) {
        // From 0 to 200, position 50 gives 50 * 10 / 200 = 2. The max keeps an empty range from
        // dividing by zero.
        const int tenth = (position - lower) * 10 / std::max(1, upper - lower);
        // plainTenth starts at -1, so tenth 0 is printed too; after that a line appears only when
        // the tenth changes.
        if (blockPass && tenth != state.plainTenth) {
            state.plainTenth = tenth;
            std::fprintf(out_, "%s: %d/%d\n", EscapeFileName(ports_[index]).c_str(), position,
                         upper);
            std::fflush(out_);
        }
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A block pass too soon after the last drawing is skipped, but its state is already stored and
    // shows at the next one. Other passes are drawn at once.
    if (blockPass && now - lastDraw_ < kRedrawInterval) {
        return;
    }
    EraseRows();
    DrawRows();
    std::fflush(out_);
}

void PortBoard::EraseRows() {
    // Moving up by the number of ports is right only while the cursor stands just below the rows,
    // so whatever prints a line must erase them first.
    if (rowsShown_) {
        // Up to the first row, then clear to the end of the screen.
        std::fprintf(out_, "\x1b[%zuA\r\x1b[J", ports_.size());
        rowsShown_ = false;
    }
}

void PortBoard::DrawRows() {
    frame_.clear();
    char bar[96];
    for (std::size_t i = 0; i < ports_.size(); ++i) {
        const State& state = states_[i];
        frame_.append(ports_[i]);
        // Pads the labels so that the bars line up: with a longest label of 12 characters, "COM1"
        // gets 12 - 4 + 1 = 9 blanks.
        frame_.append(labelWidth_ - ports_[i].size() + 1, ' ');
        const int length =
            FormatProgressBar(bar, sizeof bar, state.position, state.lower, state.upper);
        frame_.append(bar, static_cast<std::size_t>(length));
        frame_.push_back('\n');
    }
    // The whole frame goes out in one call instead of row by row.
    std::fwrite(frame_.data(), 1, frame_.size(), out_);
    rowsShown_ = true;
    lastDraw_ = std::chrono::steady_clock::now();
}

// Shows the latest states, which the redraw interval may have held back. Off a terminal there is
// nothing to draw.
void PortBoard::Finish() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (terminal_) {
        EraseRows();
        DrawRows();
        std::fflush(out_);
    }
}
