#pragma once

#include <string>

// Whether `a` and `b` both exist and are one file (the same file by another name or link).
bool IsSameFile(const std::string& a, const std::string& b);
