#pragma once

#include <string>

// A fresh folder per test, removed afterwards with everything in it: tests of one executable run
// as parallel processes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

    // A file's whole content; empty when it cannot be read.
    static std::string Read(const std::string& path);
    // Replaces the file's content with `bytes`.
    static void Write(const std::string& path, const std::string& bytes);

private:
    std::string path_;
};
