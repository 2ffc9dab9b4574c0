/*
 * Allows a progress bar on terminals, not in files or pipes.
 */
#include "platform/Terminal.h"

#include <unistd.h>

bool TakesProgressBar(std::FILE* out) {
    return isatty(fileno(out)) != 0;
}
