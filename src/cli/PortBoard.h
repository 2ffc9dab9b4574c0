#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/CliProgressDisplay.h"

// The display of several transfers at once, one row per port, shared by their threads. On a
// terminal the rows stay below the lines written so far, each with its bar, redrawn in place at
// most ten times a second; a line of a port goes above them as "PORT: text". Off a terminal every
// line and each tenth of a port's way is one "PORT: ..." line.
class PortBoard {
public:
    PortBoard(std::FILE* out, std::vector<std::string> ports);
    ~PortBoard();
    PortBoard(const PortBoard&) = delete;
    PortBoard& operator=(const PortBoard&) = delete;

    // The display of port `index` (as given to the constructor), valid while the board lives.
    CliProgressDisplay& Row(std::size_t index);

    // Draws the rows a last time and leaves the terminal's cursor below them.
    void Finish();

private:
    class PortRow;
    struct State {
        int position = 0;
        int lower = 0;
        int upper = 16;
        int plainTenth = -1;
    };

    void Line(std::size_t index, const std::string& text);
    void Progress(std::size_t index, int position, int lower, int upper, bool blockPass);
    // With the lock held.
    void EraseRows();
    void DrawRows();

    std::FILE* out_;
    bool terminal_;
    std::vector<std::string> ports_;
    std::size_t labelWidth_ = 0;
    std::vector<State> states_;
    std::vector<std::unique_ptr<PortRow>> rows_;
    std::mutex mutex_;
    bool rowsShown_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
    std::string frame_;  // the rows as last drawn; its capacity is kept between redraws
};
