#include "platform/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/posix/WriteAll.h"
#include "support/TemporaryFolder.h"

namespace {

TEST(WholeFile, WritesAndReadsEveryByteAndStopsAtTheLimit) {
    // Several times the reading buffer, with every byte value, so a lost or repeated chunk shows.
    std::string bytes(200'003, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7 % 251);
    }
    TemporaryFolder folder;
    const std::string path = folder / "bytes";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, bytes));
    close(fd);

    const Result<std::string> whole = ReadWholeFile(path);
    ASSERT_TRUE(whole.ok()) << whole.error();
    EXPECT_TRUE(whole.value() == bytes);
    const Result<std::string> start = ReadWholeFile(path, 70'000);
    ASSERT_TRUE(start.ok());
    EXPECT_TRUE(start.value() == bytes.substr(0, 70'000));

    const Result<std::string> missing = ReadWholeFile(folder / "missing");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), folder / "missing" + ": No such file or directory");
    EXPECT_EQ(ReadWholeFile(folder.path()).error(), folder.path() + ": Is a directory");
}

TEST(WholeFile, WriteAllReportsAClosedDescriptor) {
    const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    close(fd);
    errno = 0;
    EXPECT_FALSE(WriteAll(fd, "x"));
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
