#include "platform/windows/SerialCalls.h"

const SerialCalls& SystemSerialCalls() {
    static const SerialCalls calls{CreateFileA,  SetupComm,   SetCommTimeouts, GetCommState,
                                   SetCommState, PurgeComm,   WriteFile,       ReadFile,
                                   CloseHandle,  GetLastError};
    return calls;
}
