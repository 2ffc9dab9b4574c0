#pragma once

#include <string>

// A short text naming the user running the program, for names that must differ between users
// of one machine (the user's number on POSIX, the user's name on Windows).
std::string CurrentUserTag();
