#pragma once

#include <cstdio>

// Whether `out` is a terminal that takes the progress bar (a carriage return and the cursor
// movements of the bar of several ports): a terminal on POSIX; on Windows a console that takes
// virtual-terminal sequences, which this turns on. Anything else gets plain lines.
bool TakesProgressBar(std::FILE* out);
