#pragma once

#include <string>

// The system's own text for a Win32 error code (FormatMessage), in UTF-8, without the line break
// and full stop it ends with; "error N" where the system has no text.
std::string SystemErrorText(unsigned long error);
