#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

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

// A pipe never makes a read wait for a writer that is not there; one with a writer is read to its
// end, under the same limit as a file. A window takes regular files only.
TEST(WholeFile, APipeWithoutAWriterReadsAsEmptyAndOneWithAWriterIsRead) {
    TemporaryFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    alarm(60);  // a read that waits for ever ends the test instead of hanging it

    const Result<FileBytes> empty = ReadFileBytes(fifo, 100, FileKinds::StreamsToo);
    ASSERT_TRUE(empty.ok()) << empty.error();
    EXPECT_EQ(empty.value().bytes, "");
    EXPECT_FALSE(empty.value().regular);

    const Result<FileBytes> refused = ReadFileBytes(fifo, 100, FileKinds::RegularOnly);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), fifo + ": not a regular file");

    // The writer is there before the read opens; it finds the pipe closed after the limit.
    signal(SIGPIPE, SIG_IGN);
    const int holder = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::thread writer([&] {
        (void)!WriteAll(fd, std::string(70'000, 'p'));
        close(fd);
    });
    const Result<std::string> written = ReadWholeFile(fifo, 65'537);
    close(holder);
    writer.join();
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(written.value(), std::string(65'537, 'p'));

    const Result<std::string> zeros = ReadWholeFile("/dev/zero", 100'000);
    ASSERT_TRUE(zeros.ok());
    EXPECT_EQ(zeros.value(), std::string(100'000, '\0'));
    alarm(0);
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
