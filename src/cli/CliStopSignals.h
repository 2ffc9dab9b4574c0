#pragma once

// Ctrl+C, a terminal hang-up and a polite kill, while an object of this class lives: the first
// one asks every running transfer to cancel at its next pass (so each port is closed on the way
// out); a second one ends the program as the signal would.
class CliStopSignals {
public:
    CliStopSignals();
    ~CliStopSignals();
    CliStopSignals(const CliStopSignals&) = delete;
    CliStopSignals& operator=(const CliStopSignals&) = delete;

    // Whether a stop signal came since the object was made; any thread may ask.
    static bool Requested();
};
