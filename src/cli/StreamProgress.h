#pragma once

#include <chrono>
#include <cstdio>

#include "cli/CliProgressDisplay.h"

// One transfer's display on a stream (standard error): on a terminal a bar redrawn in place, at
// most ten times a second; otherwise a "position/upper" line at each tenth of the way. Lines
// are written as they come. Drawing allocates nothing and makes one write.
class StreamProgress : public CliProgressDisplay {
public:
    explicit StreamProgress(std::FILE* out);

    void Line(const std::string& text) override;
    void Progress(int position, int lower, int upper, bool blockPass) override;
    void Close() override;

private:
    void DrawBar(int position, int lower, int upper);
    void EndBarLine();

    std::FILE* out_;
    bool terminal_;
    bool barShown_ = false;
    int lastPlainTenth_ = -1;
    std::chrono::steady_clock::time_point lastDraw_{};
};

// The bar of `position` in lower..upper, "[####....] 123/609", into `out` (at least 64 bytes);
// returns its length.
int FormatProgressBar(char* out, std::size_t size, int position, int lower, int upper);

// At most ten redraws a second.
inline constexpr std::chrono::milliseconds kRedrawInterval{100};
