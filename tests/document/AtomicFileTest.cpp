/*
 * Runs WriteFileAtomically against real files and checks the returned status, the content left
 * behind and, through EntriesIn, that no extra file stays in the folder. Each test works in a
 * TemporaryFolder of its own. The umask, the file size limit and the SIGXFSZ handler belong to the
 * whole process, so the tests that change them also put them back.
 */
#include "document/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Counts one level only and includes hidden names, so a leftover temporary file raises the count
// whatever it is called.
std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(WriteFileAtomically, CreatesAndReplacesLeavingNoTemporaryFile) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    EXPECT_TRUE(WriteFileAtomically(file, "first").ok());
    EXPECT_EQ(TemporaryFolder::Read(file), "first");
    EXPECT_TRUE(WriteFileAtomically(file, "second, longer").ok());
    // Shorter than the content before it: without a truncation the file would read "3rdond,
    // longer".
    EXPECT_TRUE(WriteFileAtomically(file, "3rd").ok());
    EXPECT_EQ(TemporaryFolder::Read(file), "3rd");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(WriteFileAtomically, KeepsTheExistingFilesPermissions) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    TemporaryFolder::Write(file, "old");
    // 0640 differs from both 0600 and 0644, so neither a temporary file's mode nor the default for
    // new files can pass for the kept one.
    chmod(file.c_str(), 0640);
    EXPECT_TRUE(WriteFileAtomically(file, "new").ok());
    EXPECT_EQ(ModeOf(file), 0640u);

    // A fixed umask makes the expected mode 0666 & ~022 = 0644 on every machine.
    const mode_t old = umask(022);
    EXPECT_TRUE(WriteFileAtomically(folder / "fresh.m35", "x").ok());
    umask(old);
    EXPECT_EQ(ModeOf(folder / "fresh.m35"), 0644u)
        << "a new file gets the usual mode, not mkstemp's 0600";
}

TEST(WriteFileAtomically, FollowsALinkToItsTargetOrReplacesTheLink) {
    TemporaryFolder folder;
    fs::create_directory(folder / "real");
    const std::string target = folder / "real/plan.m35";
    TemporaryFolder::Write(target, "old");
    fs::create_symlink("real/plan.m35", folder / "link.m35");

    EXPECT_TRUE(WriteFileAtomically(folder / "link.m35", "saved", LinkHandling::FollowLink).ok());
    EXPECT_TRUE(fs::is_symlink(folder / "link.m35"));
    EXPECT_EQ(TemporaryFolder::Read(target), "saved");
    EXPECT_EQ(EntriesIn(folder / "real"), 1u);

    // The target must still hold "saved" from the step above, which shows that only the link's
    // name was taken over.
    EXPECT_TRUE(WriteFileAtomically(folder / "link.m35", "dump", LinkHandling::ReplaceLink).ok());
    EXPECT_FALSE(fs::is_symlink(folder / "link.m35"));
    EXPECT_EQ(TemporaryFolder::Read(folder / "link.m35"), "dump");
    EXPECT_EQ(TemporaryFolder::Read(target), "saved");
}

TEST(WriteFileAtomically, ADanglingLinkCreatesItsTarget) {
    TemporaryFolder folder;
    fs::create_symlink(folder / "missing.m35", folder / "link.m35");
    EXPECT_TRUE(WriteFileAtomically(folder / "link.m35", "made").ok());
    EXPECT_EQ(TemporaryFolder::Read(folder / "missing.m35"), "made");
}

TEST(WriteFileAtomically, FailuresGiveTheReasonAndLeaveTheOldFile) {
    TemporaryFolder folder;
    EXPECT_EQ(WriteFileAtomically(folder / "no/such/folder.m35", "x").error(),
              "No such file or directory");
    fs::create_directory(folder / "a-folder");
    EXPECT_EQ(WriteFileAtomically(folder / "a-folder", "x").error(), "Is a directory");
    fs::create_symlink("loop", folder / "loop");
    EXPECT_EQ(WriteFileAtomically(folder / "loop", "x").error(),
              "Too many levels of symbolic links");
    // A pipe (like a device) stays what it is, also when a link leads to it.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", folder / "to-pipe");
    // Nothing reads the pipe, so a blocking open for writing would hang the test here; the refusal
    // has to come before that.
    EXPECT_EQ(WriteFileAtomically(folder / "pipe", "x").error(), "not a regular file");
    EXPECT_EQ(WriteFileAtomically(folder / "to-pipe", "x").error(), "not a regular file");
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_EQ(EntriesIn(folder.path()), 4u);
}

TEST(WriteFileAtomically, AWriteThatFailsMidwayLeavesTheOldFile) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    TemporaryFolder::Write(file, "the earlier save");
    // A file size limit makes the write fail partway, as a full disk does.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit drops, since a process without privileges may raise it again up to the
    // hard limit. Of the 8192 bytes written below, at most 4096 fit.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const Status result = WriteFileAtomically(file, std::string(8192, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result.error(), "File too large");
    EXPECT_EQ(TemporaryFolder::Read(file), "the earlier save");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

// Runs `check` as an unprivileged user when the tests run as root, where folder permissions bind
// nobody. Returns whether it passed.
template <typename Check>
bool AsUnprivilegedUser(const std::string& folder, Check check) {
    if (geteuid() != 0) {
        return check();
    }
    // setuid as root gives up root for good, so a child takes that step and the test process keeps
    // its rights.
    const pid_t child = fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        // The order matters: chown and setgid need root, which setuid gives away last.
        if (chown(folder.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 ||
            setuid(nobody) != 0) {
            // _exit skips the exit handlers and output buffers copied from the parent, which would
            // otherwise run or print twice.
            _exit(2);
        }
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WriteFileAtomically, WritesInPlaceWhenOnlyTheFileIsWritable) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    // The body returns a bool because an EXPECT that fails in the child would not be recorded in
    // the parent.
    const bool passed = AsUnprivilegedUser(folder.path(), [&] {
        TemporaryFolder::Write(file, "a much longer old content");
        // With 0555 no entry can be added to the folder, so a temporary file is impossible, but
        // the file itself can still be rewritten. The old content is longer, so a missing
        // truncation would show.
        chmod(folder.path().c_str(), 0555);
        bool ok = WriteFileAtomically(file, "new").ok() && TemporaryFolder::Read(file) == "new";
        chmod(file.c_str(), 0444);
        ok = ok && WriteFileAtomically(file, "refused").error() == "Permission denied" &&
             TemporaryFolder::Read(file) == "new" &&
             WriteFileAtomically(folder / "other.m35", "x").error() == "Permission denied";
        chmod(folder.path().c_str(), 0755);
        return ok;
    });
    EXPECT_TRUE(passed);
}

}  // namespace
