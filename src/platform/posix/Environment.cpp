/*
 * Looks up an environment variable; unset and empty both give "".
 */
#include "platform/Environment.h"

#include <cstdlib>

std::string EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
