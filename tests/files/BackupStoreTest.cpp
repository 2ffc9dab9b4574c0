// The backup folder: names by time and direction, exclusive creation, the 200 kept, where the
// folder is, and a folder that cannot take a backup.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "files/BackupStore.h"
#include "files/M35File.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// 2024-01-05 10:11:12 UTC.
constexpr std::time_t kTime = 1704449472;

// Puts n into the first two bytes, low byte first, so that images differ and a loaded one tells
// which it was: 300 becomes 44 and 1. Holds for n from 0 to 65535.
MemoryImage Numbered(int n) {
    MemoryImage image = MemoryImage::NewImage();
    image[0] = static_cast<std::uint8_t>(n);
    image[1] = static_cast<std::uint8_t>(n >> 8);
    return image;
}

// Sorted because a directory iterator has no defined order. Hidden names are included, so a
// temporary file would show up.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BackupStoreTest : public ::testing::Test {
protected:
    // Fixes the zone so that a stamp taken from local time reads 20240105-101112 for kTime on
    // every machine.
    void SetUp() override { setenv("TZ", "UTC", 1); }

    TemporaryFolder dir;
};

TEST_F(BackupStoreTest, StoresTheImageUnderItsTimeAndDirectionAndNeverReplacesOne) {
    const BackupStore store(dir / "a/b/backups");  // created with its parents
    // The order of the entries matters: numbers count per second and direction, so the written
    // backup has no number although two reads came before it, and the read after it gets 3.
    const std::vector<std::pair<BackupDirection, std::string>> stores = {
        {BackupDirection::Read, "20240105-101112-read.m35"},
        {BackupDirection::Read, "20240105-101112-read-2.m35"},
        {BackupDirection::Written, "20240105-101112-written.m35"},
        {BackupDirection::Read, "20240105-101112-read-3.m35"},
    };
    int n = 0;
    for (const auto& [direction, name] : stores) {
        const Result<std::string> stored = store.Store(Numbered(++n), direction, kTime);
        ASSERT_TRUE(stored.ok()) << stored.error();
        EXPECT_EQ(stored.value(), dir / "a/b/backups/" + name);
        const Result<M35Contents> loaded = LoadM35File(stored.value());
        ASSERT_TRUE(loaded.ok());
        EXPECT_EQ(loaded.value().image, Numbered(n));
    }
    // Nothing else is left behind, no temporary file included.
    EXPECT_EQ(
        FilesIn(store.Folder()),
        (std::vector<std::string>{"20240105-101112-read-2.m35", "20240105-101112-read-3.m35",
                                  "20240105-101112-read.m35", "20240105-101112-written.m35"}));
}

TEST_F(BackupStoreTest, ProcessesStoringAtOnceEachGetANameOfTheirOwn) {
    const BackupStore store(dir / "backups");
    constexpr int kThreads = 8;
    constexpr int kEach = 6;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // All threads store at the same kTime, so the 48 calls compete for one stamp and have to
        // end in different names. `t` is captured by value because the loop goes on changing it.
        threads.emplace_back([&store, t] {
            for (int i = 0; i < kEach; ++i) {
                EXPECT_TRUE(
                    store.Store(Numbered(t * kEach + i), BackupDirection::Written, kTime).ok());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::vector<BackupName> names = store.List();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kThreads * kEach));
    std::set<int> contents;
    for (const BackupName& name : names) {
        const Result<M35Contents> loaded = LoadM35File(store.Folder() + "/" + name.fileName);
        ASSERT_TRUE(loaded.ok());
        const MemoryImage& image = loaded.value().image;
        // Undoes Numbered; the shift binds before the |. The numbers run from 0 to 47, so a lost
        // image would leave the set short.
        contents.insert(image[0] | image[1] << 8);
    }
    EXPECT_EQ(contents.size(), names.size());  // none replaced another
}

TEST_F(BackupStoreTest, KeepsTheNewest200ByTimeThenNumber) {
    const BackupStore store(dir / "backups");
    fs::create_directories(store.Folder());
    // 201 older backups: the same second with numbers up to 12 (10 sorts after 9), and earlier
    // seconds; plus files that are not backups.
    std::vector<std::string> older;
    older.push_back("20240105-101111-read.m35");
    for (int number = 2; number <= 12; ++number) {
        older.push_back("20240105-101111-read-" + std::to_string(number) + ".m35");
    }
    // 12 names exist so far, so this adds 189, numbered 000000 to 000188. Those such as 000060 are
    // no real clock times but have to count as backups, or the 200 expected below would not be
    // reached.
    for (int second = 0; older.size() < 201; ++second) {
        char name[64];
        std::snprintf(name, sizeof name, "20231230-%06d-written.m35", second);
        older.push_back(name);
    }
    for (const std::string& name : older) {
        TemporaryFolder::Write(store.Folder() + "/" + name, "x");
    }
    for (const char* other : {"notes.txt", "20240105-101111-read.m35.bak", "x-read.m35"}) {
        TemporaryFolder::Write(store.Folder() + "/" + other, "keep");
    }

    // The new backup is the 202nd, so two have to go.
    ASSERT_TRUE(store.Store(MemoryImage::NewImage(), BackupDirection::Read, kTime).ok());

    const std::vector<BackupName> names = store.List();
    ASSERT_EQ(names.size(), 200u);
    EXPECT_EQ(names[0].fileName, "20240105-101112-read.m35");
    // Numbers compare by value, not as text. In this second, number k stands at index 13 - k, and
    // the name without a number counts as 1: 12 is at index 1, 9 at 4 and 1 at 12.
    EXPECT_EQ(names[1].fileName, "20240105-101111-read-12.m35");
    EXPECT_EQ(names[3].fileName, "20240105-101111-read-10.m35");
    EXPECT_EQ(names[4].fileName, "20240105-101111-read-9.m35");
    EXPECT_EQ(names[11].fileName, "20240105-101111-read-2.m35");
    EXPECT_EQ(names[12].fileName, "20240105-101111-read.m35");
    // The two oldest went.
    std::sort(older.begin(), older.end());
    // Sorted as text, the padded 20231230 names come first: 000000 and 000001 are removed and
    // 000002 is the oldest one kept.
    for (const std::string& name : {older[0], older[1]}) {
        EXPECT_FALSE(fs::exists(store.Folder() + "/" + name)) << name;
    }
    EXPECT_TRUE(fs::exists(store.Folder() + "/" + older[2]));
    for (const char* other : {"notes.txt", "20240105-101111-read.m35.bak", "x-read.m35"}) {
        EXPECT_TRUE(fs::exists(store.Folder() + "/" + other)) << other;
    }
}

// Names a wrong clock gave, more than a day ahead of now, rank below every other backup in their
// own order; the backup just stored is never the one removed.
TEST_F(BackupStoreTest, NamesFromAClockThatWasAheadRankOldestAndTheNewBackupStays) {
    struct Case {
        const char* what;
        std::string firstStamp;         // 200 backups, one second apart from this one on
        std::vector<std::string> kept;  // the first names of List(), newest first
        std::string removed;
    };
    // Now is 20240105-101112, so one day ahead ends at 20240106-101112 and the second case starts
    // one second past it. The 200 stamps span 199 seconds, or 3:19, so 000000 runs to 000319 and
    // 101113 to 101432.
    const Case cases[] = {
        {"years ahead",
         "20300101-000000",
         {"20240105-101112-read.m35", "20300101-000319-read.m35", "20300101-000318-read.m35"},
         "20300101-000000-read.m35"},
        {"just over a day ahead",
         "20240106-101113",
         {"20240105-101112-read.m35", "20240106-101432-read.m35"},
         "20240106-101113-read.m35"},
        // Within a day ahead they rank as they are: all 200 newer than the new one, which stays.
        {"an hour ahead",
         "20240105-111112",
         {"20240105-111431-read.m35", "20240105-111430-read.m35"},
         "20240105-111112-read.m35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const BackupStore store(folder / "backups");
        fs::create_directory(store.Folder());
        std::tm first{};
        strptime(c.firstStamp.c_str(), "%Y%m%d-%H%M%S", &first);
        // timegm reads the fields as UTC and gmtime_r below turns them back the same way; going
        // through seconds carries minutes over, so 000059 is followed by 000100.
        const std::time_t start = timegm(&first);
        for (int i = 0; i < 200; ++i) {
            const std::time_t when = start + i;
            std::tm at{};
            gmtime_r(&when, &at);
            char name[64];
            std::strftime(name, sizeof name, "%Y%m%d-%H%M%S-read.m35", &at);
            TemporaryFolder::Write(store.Folder() + "/" + name, "x");
        }

        // This is the 201st backup, so one has to go. In the case of an hour ahead, the new one is
        // itself the oldest by rank, and the oldest of the others goes in its place.
        const Result<std::string> stored =
            store.Store(MemoryImage::NewImage(), BackupDirection::Read, kTime);
        ASSERT_TRUE(stored.ok()) << stored.error();
        EXPECT_TRUE(fs::exists(stored.value()));
        EXPECT_FALSE(fs::exists(store.Folder() + "/" + c.removed));
        // The time passed in stands for now; by the machine's clock the 20240106 names would no
        // longer be ahead.
        const std::vector<BackupName> names = store.List(kTime);
        ASSERT_EQ(names.size(), 200u);
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(names[i].fileName, c.kept[i]) << i;
        }
        // In the last case the new backup is not among the first names but at the end, so the
        // whole list is searched.
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const BackupName& name) {
            return name.fileName == "20240105-101112-read.m35";
        }));
    }
}

// Whoever else may write the folder could swap a backup for one of their own.
TEST_F(BackupStoreTest, AFolderOthersMayChangeIsRefusedWithTheReason) {
    // Write permission for the group or for others is enough for a refusal, and the sticky bit of
    // 1777 does not excuse it; reading, as in 0755, is allowed.
    const struct {
        mode_t mode;
        bool foreignOwner;
        std::string reason;  // empty: stored
    } cases[] = {
        {0700, false, ""},
        {0755, false, ""},
        {0775, false, "the folder may be written by its group or others (mode 0775)"},
        {0757, false, "the folder may be written by its group or others (mode 0757)"},
        {01777, false, "the folder may be written by its group or others (mode 1777)"},
        {0700, true, "the folder belongs to another user (uid 65534)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        if (c.foreignOwner && geteuid() != 0) {
            continue;  // only root can give a folder away
        }
        TemporaryFolder folder;
        const BackupStore store(folder / "backups");
        fs::create_directory(store.Folder());
        // create_directory is subject to the umask, which would turn 0775 into 0755 under 022;
        // chmod sets the exact mode.
        chmod(store.Folder().c_str(), c.mode);
        if (c.foreignOwner) {
            ASSERT_EQ(chown(store.Folder().c_str(), 65534, 65534), 0);
        }
        const Result<std::string> stored =
            store.Store(MemoryImage::NewImage(), BackupDirection::Read, kTime);
        if (c.reason.empty()) {
            EXPECT_TRUE(stored.ok()) << stored.error();
            continue;
        }
        ASSERT_FALSE(stored.ok());
        EXPECT_EQ(stored.error(),
                  store.Folder() + ": " + c.reason + ", who could change its backups");
        EXPECT_TRUE(FilesIn(store.Folder()).empty());
    }
}

TEST_F(BackupStoreTest, FolderThatCannotBeCreatedIsReportedAndNothingIsStored) {
    TemporaryFolder::Write(dir / "file", "a plain file");
    const BackupStore store(dir / "file/backups");
    const Result<std::string> stored = store.Store(MemoryImage::NewImage(), BackupDirection::Read);
    EXPECT_FALSE(stored.ok());
    // The slash joins text, so this is the path followed by the reason; "file" is no directory,
    // which gives ENOTDIR.
    EXPECT_EQ(stored.error(), dir / "file/backups: Not a directory");
    EXPECT_TRUE(store.List().empty());
}

TEST_F(BackupStoreTest, FolderComesFromTheEnvironment) {
    struct Case {
        const char* backupDir;
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    // RK350_BACKUP_DIR is taken as it stands, while the other two get subfolders added. An empty
    // RK350_BACKUP_DIR counts as unset, and a relative XDG_DATA_HOME is passed over for HOME.
    const Case cases[] = {
        {"/srv/radio-backups", "/data", "/home/u", "/srv/radio-backups"},
        {nullptr, "/data", "/home/u", "/data/rk350/backups"},
        {"", "/data", "/home/u", "/data/rk350/backups"},
        {nullptr, "relative/data", "/home/u", "/home/u/.local/share/rk350/backups"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/rk350/backups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto set = [](const char* name, const char* value) {
            // nullptr removes the variable, so that nothing from the case before or from the
            // user's environment shows through.
            value != nullptr ? setenv(name, value, 1) : unsetenv(name);
        };
        set("RK350_BACKUP_DIR", c.backupDir);
        set("XDG_DATA_HOME", c.dataHome);
        set("HOME", c.home);
        EXPECT_EQ(BackupStore::DefaultFolder(), c.folder);
    }
}

TEST(BackupNameTest, TellsBackupNamesFromOtherFiles) {
    struct Case {
        const char* name;
        bool backup;
        BackupDirection direction;
        unsigned long number;
    };
    // No number means 1, so a written-out -1 is not a backup name. 2024010-5101112 has the right
    // length, but its dash is one place early.
    const Case cases[] = {
        {"20240105-101112-read.m35", true, BackupDirection::Read, 1},
        {"20240105-101112-written.m35", true, BackupDirection::Written, 1},
        {"20240105-101112-written-17.m35", true, BackupDirection::Written, 17},
        {"20240105-101112-read-1.m35", false, {}, 0},
        {"20240105-101112-read-.m35", false, {}, 0},
        {"20240105-101112-read-2x.m35", false, {}, 0},
        {"20240105-101112-wrote.m35", false, {}, 0},
        {"20240105-101112-read.M35", false, {}, 0},
        {"2024010-5101112-read.m35", false, {}, 0},
        {"20240105_101112-read.m35", false, {}, 0},
        {".backup-Ab12Cd", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BackupName> name = ParseBackupName(c.name);
        // Stops the test on a mismatch, so that an empty optional is never dereferenced below.
        ASSERT_EQ(name.has_value(), c.backup);
        if (c.backup) {
            EXPECT_EQ(name->stamp, std::string(c.name).substr(0, 15));
            EXPECT_EQ(name->direction, c.direction);
            EXPECT_EQ(name->number, c.number);
        }
    }
}

}  // namespace
