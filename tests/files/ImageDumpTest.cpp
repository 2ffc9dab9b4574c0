/*
 * Covers the text dump of a memory image, both its exact layout and the way it reaches the disk.
 * FormatImageDump turns the first 4320 bytes into 270 lines of 16 decimal values, and
 * WriteImageDump puts that text at a path with a given mode, which ImageDumpMode derives from the
 * document's file. The file tests work in a TemporaryFolder; two of them also change process-wide
 * state, the current folder and the umask, and put it back at the end.
 */
#include "files/ImageDump.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TemporaryFolder.h"

namespace {

std::string SixteenTimes(const std::string& item) {
    std::string line;
    for (int i = 0; i < 16; ++i) {
        line += item;
    }
    return line;
}

TEST(ImageDump, NewImageDumpIsExact) {
    std::string expected;
    // 270 lines of 16 values are the bytes 0 to 4319.
    for (int row = 0; row < 270; ++row) {
        expected += SixteenTimes("|255") + "\r\n";
    }
    EXPECT_EQ(FormatImageDump(MemoryImage::NewImage()), expected);
}

TEST(ImageDump, LinesShowBytesZeroTo4319InDecimal) {
    MemoryImage image;
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // 251 is prime and below 256, so the values do not repeat in step with the 16-byte lines,
        // and a shifted or repeated line shows.
        image[a] = static_cast<std::uint8_t>(a % 251);
    }
    const std::string dump = FormatImageDump(image);
    // Ten values of one digit take 20 characters with their bars, six of two digits take 18, and
    // CR LF the last two: 40.
    EXPECT_EQ(dump.substr(0, 40), "|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15\r\n");
    std::string expected;
    for (std::size_t row = 0; row < 270; ++row) {
        for (std::size_t a = row * 16; a < row * 16 + 16; ++a) {
            expected += "|" + std::to_string(a % 251);
        }
        expected += "\r\n";
    }
    EXPECT_EQ(dump, expected);
    EXPECT_EQ(dump.rfind("|", dump.size() - 3), dump.size() - 5) << "last byte is 4319 % 251 = 52";
    EXPECT_EQ(dump.substr(dump.size() - 5), "|52\r\n");
}

TEST(ImageDump, ReplacesALinkInsteadOfWritingThroughIt) {
    TemporaryFolder folder;
    const std::string elsewhere = folder / "precious.txt";
    TemporaryFolder::Write(elsewhere, "keep me");
    // The link stands where the dump goes; a write that followed it would destroy the text of the
    // other file.
    std::filesystem::create_symlink(elsewhere, folder / "1.txt");
    EXPECT_TRUE(WriteImageDump(MemoryImage::NewImage(), 0644, folder / "1.txt").ok());
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "1.txt"));
    EXPECT_EQ(TemporaryFolder::Read(folder / "1.txt"), FormatImageDump(MemoryImage::NewImage()));
    EXPECT_EQ(TemporaryFolder::Read(elsewhere), "keep me");
}

TEST(ImageDump, WritesIntoTheCurrentFolderByDefaultAndReportsFailures) {
    TemporaryFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The default path is relative, so the dump lands in the folder that is current during the
    // call.
    std::filesystem::current_path(folder.path());
    EXPECT_TRUE(WriteImageDump(MemoryImage::NewImage(), 0644).ok());
    std::filesystem::current_path(previous);
    // A line is 16 times |255, four characters each, plus CR LF: 66 bytes, 17820 in all.
    EXPECT_EQ(TemporaryFolder::Read(folder / "1.txt").size(), 270u * (16 * 4 + 2));

    // A folder in the target's place makes the write fail, and the error must name the path as
    // well as the reason.
    std::filesystem::create_directory(folder / "busy.txt");
    EXPECT_EQ(WriteImageDump(MemoryImage::NewImage(), 0644, folder / "busy.txt").error(),
              folder / "busy.txt" + ": Is a directory");
}

// The dump shows every byte of the plan, so it is no more readable than the plan's own file.
TEST(ImageDump, TakesTheDocumentFilesPermissionBits) {
    TemporaryFolder folder;
    const std::string plan = folder / "plan.m35";
    TemporaryFolder::Write(plan, "");
    const std::string dump = folder / "1.txt";
    // The old dump starts out readable by everyone, while the first case expects 0600, so the bits
    // of a replaced file must not carry over.
    TemporaryFolder::Write(dump, "an old dump");
    chmod(dump.c_str(), 0644);
    // A fixed umask keeps the expected modes independent of the environment; 022 takes nothing
    // away from 0600, 0640 or 0644.
    const mode_t old = umask(022);
    // An empty path, or one with no file behind it, falls back to 0600, although plan.m35 itself
    // is 0644 in those cases.
    const struct {
        mode_t planMode;
        std::string documentPath;
        mode_t dumpMode;
    } cases[] = {
        {0600, plan, 0600},
        {0640, plan, 0640},
        {0644, "", 0600},  // unsaved
        {0644, folder / "gone.m35", 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documentPath);
        chmod(plan.c_str(), c.planMode);
        ASSERT_TRUE(
            WriteImageDump(MemoryImage::NewImage(), ImageDumpMode(c.documentPath), dump).ok());
        struct stat info {};
        stat(dump.c_str(), &info);
        // The mask drops the file type held in st_mode and leaves the mode bits.
        EXPECT_EQ(info.st_mode & 07777, c.dumpMode);
    }
    umask(old);
}

}  // namespace
