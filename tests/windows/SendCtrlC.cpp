// send-ctrl-c MILLISECONDS COMMAND-LINE: starts COMMAND-LINE in this console, sends Ctrl+C to
// the console after MILLISECONDS, waits for the program and ends with its exit status. Exit 125
// when the program could not be started, 126 when Ctrl+C could not be sent.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: send-ctrl-c MILLISECONDS COMMAND-LINE\n");
        return 2;
    }
    const DWORD delay = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    std::wstring command = argv[2];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == FALSE) {
        std::fwprintf(stderr, L"send-ctrl-c: cannot start the program (error %lu)\n",
                      GetLastError());
        return 125;
    }
    // The event reaches every process of the console, this one too: it ignores it.
    SetConsoleCtrlHandler(nullptr, TRUE);
    int status = 0;
    if (WaitForSingleObject(process.hProcess, delay) == WAIT_TIMEOUT &&
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) == FALSE) {
        std::fwprintf(stderr, L"send-ctrl-c: cannot send Ctrl+C (error %lu)\n", GetLastError());
        TerminateProcess(process.hProcess, 126);
        status = 126;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status != 0 ? status : static_cast<int>(exitCode);
}
