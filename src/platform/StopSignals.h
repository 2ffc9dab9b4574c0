#pragma once

#include "ports/SerialPort.h"

// Ctrl+C, a terminal hang-up and a polite kill (on Windows: Ctrl+C, Ctrl+Break, the console
// closing), while an object of this class lives: the first one asks every running transfer to
// cancel at its next pass (so each port is closed on the way out); a second one ends the program
// as the signal would, closing the ports first.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a stop signal came since the object was made; any thread may ask.
    static bool Requested();

    // While it lives, a second stop signal closes `port` before the program ends. Killed with its
    // port open, the program would leave a POSIX port's exclusive flag on a pty whose other end
    // stays open (the virtual radio), and every later open by a normal user would be refused.
    // Windows closes the handles of an ending process itself.
    class PortToClose {
    public:
        explicit PortToClose(SerialPort& port);
        ~PortToClose();
        PortToClose(const PortToClose&) = delete;
        PortToClose& operator=(const PortToClose&) = delete;

    private:
        int slot_ = -1;  // -1 when every slot was taken
    };
};
