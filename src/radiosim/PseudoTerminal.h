#pragma once

#include <string>

#include "core/Result.h"

// The radio's end of a pseudo-terminal, raw from the start, with a symbolic link to the PC's end.
// The link is removed again when the object goes, if it still points there.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates the pair and the link; fails with what failed and the reason.
    Status Create(const std::string& link);

    int MasterFd() const { return master_; }

    // The kernel's exclusive flag on the PC's end, set by the program that opened it. It lasts
    // while any descriptor of that end is open, and this side keeps one, so a PC killed with its
    // port open would leave the line refused to every later normal user.
    bool IsExclusive() const;
    void ClearExclusive() const;

private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the master never sees a hang-up between two transfers
    std::string device_;
    std::string link_;
};
