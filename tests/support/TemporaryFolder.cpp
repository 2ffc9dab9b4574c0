/*
 * Creates a uniquely named folder under the system's temporary one and deletes it with the object;
 * the static helpers move whole files as raw bytes.
 */
#include "support/TemporaryFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/WholeFile.h"

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rk350-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // A test may have taken the owner's rights away to provoke a failure.
    std::error_code ignored;
    // Errors go to `ignored` because throwing from a destructor would end the test program.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Read(const std::string& path) {
    const Result<std::string> bytes = ReadWholeFile(path);
    return bytes.ok() ? bytes.value() : std::string();
}

void TemporaryFolder::Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
