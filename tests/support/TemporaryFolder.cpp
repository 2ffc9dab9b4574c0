/*
 * Makes a uniquely named folder in the system's temporary directory, keeps its path for the
 * object's lifetime and deletes the whole tree in the destructor. The static read and write
 * helpers take full paths and use no object state.
 */
#include "support/TemporaryFolder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/WholeFile.h"

TemporaryFolder::TemporaryFolder() {
#ifdef _WIN32
    std::mt19937 random{std::random_device{}()};
    for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("rk350-test-" + std::to_string(random() % 1000000u));
        // A name that exists already makes this return false, so the loop draws another number.
        if (std::filesystem::create_directory(folder)) {
            const std::u8string name = folder.generic_u8string();
            path_.assign(name.begin(), name.end());
        }
    }
    if (path_.empty()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "rk350-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
#endif
}

TemporaryFolder::~TemporaryFolder() {
    // A test may have taken the owner's rights away to provoke a failure.
    std::error_code ignored;
    // Without these rights the folder's entries could not be listed or deleted.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Read(const std::string& path) {
    const Result<std::string> bytes = ReadWholeFile(path);
    return bytes.ok() ? bytes.value() : std::string();
}

void TemporaryFolder::Write(const std::string& path, const std::string& bytes) {
    // Binary mode keeps "\n" as one byte on Windows; the temporary stream closes at the end of the
    // statement.
    std::ofstream(path, std::ios::binary) << bytes;
}
