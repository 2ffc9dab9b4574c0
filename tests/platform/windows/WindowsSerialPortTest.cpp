// The Win32 calls of WindowsSerialPort, recorded in place of the system's and compared with the
// protocol's port operations and time-out table.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/SerialCalls.h"
#include "platform/windows/WindowsSerialPort.h"

namespace {

// One recorded call: its name and its arguments as numbers (a path as text).
struct Call {
    std::string name;
    std::string path;
    std::vector<unsigned long> arguments;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.name << "(" << call.path;
    for (unsigned long argument : call.arguments) {
        out << " " << argument;
    }
    return out << ")";
}

std::vector<Call> calls;
DWORD lastError = 0;
bool openFails = false;
const HANDLE kPort = reinterpret_cast<HANDLE>(0x1234);

// The line as a port has it before the transfer: odd values everywhere the transfer must not
// touch them.
DCB PortLine() {
    DCB line{};
    line.DCBlength = sizeof line;
    line.BaudRate = 115200;
    line.ByteSize = 7;
    line.Parity = ODDPARITY;
    line.StopBits = TWOSTOPBITS;
    line.fBinary = FALSE;
    line.fParity = TRUE;
    line.fOutxCtsFlow = TRUE;
    line.fDtrControl = DTR_CONTROL_HANDSHAKE;
    line.fOutX = TRUE;
    line.XonChar = 0x11;
    line.EvtChar = 0x7E;
    return line;
}

unsigned long Handle(HANDLE handle) {
    return handle == kPort ? 1 : 0;
}

HANDLE WINAPI RecordCreateFileA(LPCSTR path, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE templateFile) {
    calls.push_back({"CreateFileA",
                     path,
                     {access, share, security == nullptr ? 0ul : 1ul, disposition, flags,
                      templateFile == nullptr ? 0ul : 1ul}});
    if (openFails) {
        return INVALID_HANDLE_VALUE;
    }
    return kPort;
}

BOOL WINAPI RecordSetupComm(HANDLE handle, DWORD input, DWORD output) {
    calls.push_back({"SetupComm", "", {Handle(handle), input, output}});
    return TRUE;
}

BOOL WINAPI RecordSetCommTimeouts(HANDLE handle, LPCOMMTIMEOUTS t) {
    calls.push_back({"SetCommTimeouts",
                     "",
                     {Handle(handle), t->ReadIntervalTimeout, t->ReadTotalTimeoutMultiplier,
                      t->ReadTotalTimeoutConstant, t->WriteTotalTimeoutMultiplier,
                      t->WriteTotalTimeoutConstant}});
    return TRUE;
}

BOOL WINAPI RecordGetCommState(HANDLE handle, LPDCB line) {
    calls.push_back({"GetCommState", "", {Handle(handle)}});
    *line = PortLine();
    return TRUE;
}

DCB lineWritten{};

BOOL WINAPI RecordSetCommState(HANDLE handle, LPDCB line) {
    calls.push_back({"SetCommState",
                     "",
                     {Handle(handle), line->BaudRate, line->ByteSize, line->Parity, line->StopBits,
                      line->fBinary, line->fParity}});
    lineWritten = *line;
    return TRUE;
}

BOOL WINAPI RecordPurgeComm(HANDLE handle, DWORD flags) {
    calls.push_back({"PurgeComm", "", {Handle(handle), flags}});
    return TRUE;
}

BOOL WINAPI RecordWriteFile(HANDLE handle, LPCVOID data, DWORD count, LPDWORD written,
                            LPOVERLAPPED overlapped) {
    std::vector<unsigned long> arguments{Handle(handle), count, overlapped == nullptr ? 0ul : 1ul};
    for (DWORD i = 0; i < count; ++i) {
        arguments.push_back(static_cast<const BYTE*>(data)[i]);
    }
    calls.push_back({"WriteFile", "", arguments});
    *written = count;
    return TRUE;
}

BOOL WINAPI RecordReadFile(HANDLE handle, LPVOID data, DWORD count, LPDWORD received,
                           LPOVERLAPPED overlapped) {
    calls.push_back({"ReadFile", "", {Handle(handle), count, overlapped == nullptr ? 0ul : 1ul}});
    static_cast<BYTE*>(data)[0] = 0x06;
    *received = 1;
    return TRUE;
}

BOOL WINAPI RecordCloseHandle(HANDLE handle) {
    calls.push_back({"CloseHandle", "", {Handle(handle)}});
    return TRUE;
}

DWORD WINAPI RecordGetLastError() {
    return lastError;
}

const SerialCalls kRecorder{RecordCreateFileA,  RecordSetupComm,    RecordSetCommTimeouts,
                            RecordGetCommState, RecordSetCommState, RecordPurgeComm,
                            RecordWriteFile,    RecordReadFile,     RecordCloseHandle,
                            RecordGetLastError};

class WindowsSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        openFails = false;
        lastError = 0;
    }
};

// The port operations as the transfer makes them, each beside the calls it must make: open by
// name with read and write access, no sharing, open existing only; queues 1024/512; the time-out
// table 30/500/90/50/50; line settings read, then written with 9600 baud, 8 data bits, no parity
// and parity checking off, 1 stop bit, binary; the full purge of all four flags; the buffer purge
// of unread input only; a blocking write and read; close.
TEST_F(WindowsSerialPortTest, MakesTheProtocolsCallsWithItsValues) {
    constexpr unsigned long kReadWrite = 0x80000000ul | 0x40000000ul;  // GENERIC_READ | _WRITE
    WindowsSerialPort port([](const std::string& name) { return PortDevice{name}; }, kRecorder);
    std::uint8_t received[8]{};
    std::size_t count = 0;
    const std::uint8_t greeting = 0x02;

    const struct {
        const char* operation;
        std::function<void()> run;
        std::vector<Call> expected;
    } steps[] = {
        {"open",
         [&] { ASSERT_TRUE(port.Open("COM3")); },
         {{"CreateFileA", "\\\\.\\COM3", {kReadWrite, 0, 0, 3 /* OPEN_EXISTING */, 0, 0}}}},
        {"queue sizes",
         [&] { port.SetQueueSizes(1024, 512); },
         {{"SetupComm", "", {1, 1024, 512}}}},
        {"time-outs",
         [&] { port.SetTimeouts(SerialTimeouts{}); },
         {{"SetCommTimeouts", "", {1, 30, 500, 90, 50, 50}}}},
        {"line settings",
         [&] { port.SetLineSettings(SerialLineSettings{}); },
         {{"GetCommState", "", {1}},
          {"SetCommState", "", {1, 9600, 8, 0 /* NOPARITY */, 0 /* ONESTOPBIT */, 1, 0}}}},
        {"full purge",
         [&] { port.PurgeAll(); },
         {{"PurgeComm", "", {1, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR}}}},
        {"buffer purge", [&] { port.PurgeBuffers(); }, {{"PurgeComm", "", {1, PURGE_RXCLEAR}}}},
        {"write",
         [&] { EXPECT_TRUE(port.Write(&greeting, 1)); },
         {{"WriteFile", "", {1, 1, 0, 2}}}},
        {"read",
         [&] { EXPECT_TRUE(port.Read(received, 8, count)); },
         {{"ReadFile", "", {1, 8, 0}}}},
        {"close", [&] { port.Close(); }, {{"CloseHandle", "", {1}}}},
    };
    for (const auto& step : steps) {
        calls.clear();
        step.run();
        EXPECT_EQ(calls, step.expected) << step.operation;
    }
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(port.IsOpen());
}

// Flow control, modem lines and special characters stay as the port had them.
TEST_F(WindowsSerialPortTest, LineSettingsKeepWhatTheProtocolDoesNotSet) {
    WindowsSerialPort port([](const std::string& name) { return PortDevice{name}; }, kRecorder);
    ASSERT_TRUE(port.Open("COM1"));
    port.SetLineSettings(SerialLineSettings{});
    const DCB before = PortLine();
    EXPECT_EQ(lineWritten.fOutxCtsFlow, before.fOutxCtsFlow);
    EXPECT_EQ(lineWritten.fDtrControl, before.fDtrControl);
    EXPECT_EQ(lineWritten.fOutX, before.fOutX);
    EXPECT_EQ(lineWritten.XonChar, before.XonChar);
    EXPECT_EQ(lineWritten.EvtChar, before.EvtChar);
}

TEST_F(WindowsSerialPortTest, ComNamesOpenInTheDeviceNamespace) {
    const struct {
        const char* given;
        const char* opened;
    } cases[] = {
        {"COM1", "\\\\.\\COM1"},        {"COM10", "\\\\.\\COM10"}, {"com12", "\\\\.\\com12"},
        {"\\\\.\\COM7", "\\\\.\\COM7"}, {"COMX", "COMX"},
    };
    for (const auto& c : cases) {
        calls.clear();
        WindowsSerialPort port([](const std::string& name) { return PortDevice{name}; }, kRecorder);
        ASSERT_TRUE(port.Open(c.given));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].path, c.opened) << c.given;
    }
}

// A closed port touches nothing, and a short read from a time-out is a success.
TEST_F(WindowsSerialPortTest, ClosedPortMakesNoCall) {
    WindowsSerialPort port([](const std::string& name) { return PortDevice{name}; }, kRecorder);
    std::uint8_t byte = 0;
    std::size_t count = 0;
    EXPECT_FALSE(port.Write(&byte, 1));
    EXPECT_FALSE(port.Read(&byte, 1, count));
    EXPECT_FALSE(port.SetTimeouts(SerialTimeouts{}));
    port.PurgeAll();
    port.Close();
    EXPECT_TRUE(calls.empty());
}

TEST_F(WindowsSerialPortTest, OpenFailureSaysTheReasonAndWhatToDo) {
    const struct {
        DWORD error;
        const char* advice;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, "No such port here; "},
        {ERROR_ACCESS_DENIED, "The port is busy: another program has it open."},
        {ERROR_SHARING_VIOLATION, "The port is busy: another program has it open."},
    };
    for (const auto& c : cases) {
        openFails = true;
        lastError = c.error;
        WindowsSerialPort port([](const std::string& name) { return PortDevice{name}; }, kRecorder);
        const Status opened = port.Open("COM9");
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().rfind("COM9: ", 0), 0u) << opened.error();
        EXPECT_NE(opened.error().find(c.advice), std::string::npos) << opened.error();
        EXPECT_FALSE(port.IsOpen());
    }
}

}  // namespace
