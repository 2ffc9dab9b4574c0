/*
 * Shows a transfer either as a bar that overwrites itself on a terminal or as sparse plain lines
 * elsewhere; the constructor picks the mode once for the stream. The flag barShown_ records that a
 * bar was drawn without a line end, so Line and Close end that line before they go on.
 */
#include "cli/StreamProgress.h"

#include <algorithm>
#include <cstring>

#include "platform/Terminal.h"

int FormatProgressBar(char* out, std::size_t size, int position, int lower, int upper) {
    constexpr int kWidth = 40;
    const int span = std::max(1, upper - lower);
    // Position 123 in 0..609 gives 123 * 40 / 609 = 8 filled cells. The clamp keeps both memset
    // counts inside the buffer for a position outside the range.
    const int filled = std::clamp((position - lower) * kWidth / span, 0, kWidth);
    char bar[kWidth + 1];
    std::memset(bar, '#', static_cast<std::size_t>(filled));
    std::memset(bar + filled, '.', static_cast<std::size_t>(kWidth - filled));
    bar[kWidth] = '\0';
    return std::snprintf(out, size, "[%s] %3d/%d", bar, position, upper);
}

StreamProgress::StreamProgress(std::FILE* out) : out_(out), terminal_(TakesProgressBar(out)) {}

void StreamProgress::Line(const std::string& text) {
    EndBarLine();
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void StreamProgress::Progress(int position, int lower, int upper, bool blockPass) {
    if (!terminal_) {
        if (!blockPass) {
            return;
        }
        const int tenth = (position - lower) * 10 / std::max(1, upper - lower);
        // The stored tenth starts at -1, so tenth 0 prints a line too.
        if (tenth != lastPlainTenth_) {
            lastPlainTenth_ = tenth;
            std::fprintf(out_, "%d/%d\n", position, upper);
        }
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A block pass waits out the redraw interval; any other pass draws only while no bar is shown.
    if (blockPass ? now - lastDraw_ < kRedrawInterval : !barShown_) {
        return;
    }
    lastDraw_ = now;
    DrawBar(position, lower, upper);
}

void StreamProgress::DrawBar(int position, int lower, int upper) {
    char line[96];
    line[0] = '\r';
    // snprintf returns the length it wanted, not what fitted; the longest bar text is 66
    // characters, so the count is good for fwrite.
    const int length = FormatProgressBar(line + 1, sizeof line - 1, position, lower, upper);
    std::fwrite(line, 1, static_cast<std::size_t>(length) + 1, out_);
    std::fflush(out_);
    barShown_ = true;
}

void StreamProgress::EndBarLine() {
    if (barShown_) {
        std::fputc('\n', out_);
        barShown_ = false;
    }
}

void StreamProgress::Close() {
    EndBarLine();
    std::fflush(out_);
}
