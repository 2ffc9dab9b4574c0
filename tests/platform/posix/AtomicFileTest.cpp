#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "support/TemporaryFolder.h"
#include "support/UnprivilegedUser.h"

namespace {

namespace fs = std::filesystem;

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
    EXPECT_TRUE(WriteFileAtomically(file, "3rd").ok());
    EXPECT_EQ(TemporaryFolder::Read(file), "3rd");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(WriteFileAtomically, KeepsTheExistingFilesPermissions) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    TemporaryFolder::Write(file, "old");
    chmod(file.c_str(), 0640);
    EXPECT_TRUE(WriteFileAtomically(file, "new").ok());
    EXPECT_EQ(ModeOf(file), 0640u);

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

    EXPECT_TRUE(WriteFileAtomically(folder / "link.m35", "dump", LinkHandling::ReplaceLink).ok());
    EXPECT_FALSE(fs::is_symlink(folder / "link.m35"));
    EXPECT_EQ(TemporaryFolder::Read(folder / "link.m35"), "dump");
    EXPECT_EQ(TemporaryFolder::Read(target), "saved");
}

// A link another user planted in a folder like /tmp must not redirect a save to a file of the
// user's own; a link of the user or of the folder's owner, or any link elsewhere, is followed.
TEST(WriteFileAtomically, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    constexpr uid_t kOther = 65534;
    const uid_t self = geteuid();
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link, sticky folder all may write", 01777, self, kOther, false},
        {"own link there", 01777, self, self, true},
        {"the folder owner's link there", 01777, kOther, kOther, true},
        {"another user's link, folder not sticky", 0777, self, kOther, true},
        {"another user's link, sticky folder only its owner writes", 01775, self, kOther, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const std::string own = folder / "own.m35";
        TemporaryFolder::Write(own, "mine");
        const std::string shared = folder / "shared";
        fs::create_directory(shared);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        const std::string link = shared + "/plan.m35";
        fs::create_symlink(own, link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const Status checked = CheckFileWritable(link);
        const Status saved = WriteFileAtomically(link, "saved");
        if (c.followed) {
            EXPECT_TRUE(checked.ok()) << checked.error();
            EXPECT_TRUE(saved.ok()) << saved.error();
            EXPECT_EQ(TemporaryFolder::Read(own), "saved");
            continue;
        }
        const std::string refusal =
            "a symbolic link of another user in a shared folder (sticky and writable by all); it "
            "is not followed";
        ASSERT_FALSE(checked.ok());
        EXPECT_EQ(checked.error(), refusal);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error(), refusal);
        EXPECT_EQ(TemporaryFolder::Read(own), "mine");
        EXPECT_TRUE(fs::is_symlink(link));
    }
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
    small.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const Status result = WriteFileAtomically(file, std::string(8192, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result.error(), "File too large");
    EXPECT_EQ(TemporaryFolder::Read(file), "the earlier save");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(WriteFileAtomically, WritesInPlaceWhenOnlyTheFileIsWritable) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    const bool passed = AsUnprivilegedUser(folder.path(), [&] {
        TemporaryFolder::Write(file, "a much longer old content");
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

// As root in a child with a mount namespace of its own (nothing stays mounted when it ends): a
// 64 KiB file system of `type` on `folder`, then `prepare`. An error text, or empty.
std::string MountOwnFileSystem(const std::string& folder, const char* type,
                               const std::function<void()>& prepare) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("rk350-test", folder.c_str(), type, 0, "size=64k,mode=0755") != 0) {
        return std::string("could not mount ") + type + ": " + std::strerror(errno);
    }
    prepare();
    return {};
}

// The case a full disk used to corrupt: a folder of mode 555 holding a writable 40-byte file,
// saved over with a whole image by an unprivileged user.
TEST(WriteFileAtomically, InPlaceWriteThatCannotReserveLeavesTheFileUntouched) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    struct Case {
        const char* type;
        std::string reason;
    };
    const Case cases[] = {
        {"tmpfs", "No space left on device"},  // filled up before the save
        {"ramfs",
         "the folder takes no new file and the file system cannot reserve the space to write the "
         "file in place (Operation not supported)"},
    };
    const std::string old(40, 'o');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TemporaryFolder folder;
        const std::string readOnly = folder / "ro";
        const std::string file = readOnly + "/out.m35";
        const auto prepare = [&] {
            mkdir(readOnly.c_str(), 0555);
            TemporaryFolder::Write(file, old);
            chown(file.c_str(), 65534, 65534);
            // ramfs has no size limit: only tmpfs is filled.
            if (std::string(c.type) == "tmpfs") {
                const int filler = open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
                const std::string block(4096, 'f');
                while (write(filler, block.data(), block.size()) > 0) {
                }
                close(filler);
            }
        };
        const std::string outcome = RunAsNobody(
            [&] {
                const Status saved = WriteFileAtomically(file, std::string(8192, 'n'));
                return saved.error() + "|" + TemporaryFolder::Read(file);
            },
            [&] { return MountOwnFileSystem(folder.path(), c.type, prepare); });
        EXPECT_EQ(outcome, c.reason + "|" + old);
    }
}

// The check a verb makes before long work gives the reason the write would give, without writing.
TEST(CheckFileWritable, SaysWhyAWriteCouldNotTakePlace) {
    TemporaryFolder folder;
    fs::create_directory(folder / "a-folder");
    TemporaryFolder::Write(folder / "plan.m35", "old");
    fs::create_symlink("plan.m35", folder / "link.m35");
    fs::create_symlink("loop", folder / "loop");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string error;  // empty: writable
    } cases[] = {
        {folder / "new.m35", ""},
        {folder / "plan.m35", ""},
        {folder / "link.m35", ""},
        {folder / "no/such/folder.m35", "No such file or directory"},
        {folder / "plan.m35/below.m35", "Not a directory"},
        {folder / "a-folder", "Is a directory"},
        {folder / "loop", "Too many levels of symbolic links"},
        {folder / "pipe", "not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckFileWritable(c.path).error(), c.error) << c.path;
    }
    EXPECT_EQ(EntriesIn(folder.path()), 5u);
    EXPECT_EQ(TemporaryFolder::Read(folder / "plan.m35"), "old");
}

TEST(CheckFileWritable, AFolderThatTakesNoFileLeavesOnlyWritingInPlace) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    const bool passed = AsUnprivilegedUser(folder.path(), [&] {
        TemporaryFolder::Write(file, "old");
        chmod(folder.path().c_str(), 0555);
        bool ok = CheckFileWritable(file).ok() &&
                  CheckFileWritable(folder / "other.m35").error() == "Permission denied";
        chmod(file.c_str(), 0444);
        ok = ok && CheckFileWritable(file).error() == "Permission denied";
        chmod(folder.path().c_str(), 0755);
        return ok;
    });
    EXPECT_TRUE(passed);
}

}  // namespace
