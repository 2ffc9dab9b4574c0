/*
 * Gives the real user id as decimal text, such as "1000".
 */
#include "platform/UserIdentity.h"

#include <unistd.h>

std::string CurrentUserTag() {
    return std::to_string(getuid());
}
