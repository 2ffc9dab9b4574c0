// Files on Windows under names beyond ASCII: UTF-8 inside, UTF-16 at the system's calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/BackupStore.h"
#include "platform/AtomicFile.h"
#include "platform/SameFile.h"
#include "platform/WholeFile.h"
#include "platform/windows/WideText.h"
#include "support/PatternImage.h"
#include "support/TemporaryFolder.h"

namespace {

// "Zoë\Funk" in UTF-8, as a user's folder under C:\Users may be named.
const std::string kFolderName = "Zo\xC3\xAB";

std::filesystem::path Wide(const std::string& utf8) {
    return std::filesystem::path(WideFromUtf8(utf8));
}

class WindowsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temporary_.path() + "\\" + kFolderName + "\\Funk";
        std::filesystem::create_directories(Wide(folder_));
    }

    std::size_t FilesInFolder() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(Wide(folder_))) {
            ++count;
        }
        return count;
    }

    TemporaryFolder temporary_;
    std::string folder_;
};

TEST_F(WindowsFilesTest, SaveReplacesTheFileAndLeavesNothingBeside) {
    const std::string plan = folder_ + "\\plan.m35";
    ASSERT_TRUE(CheckFileWritable(plan));
    ASSERT_TRUE(WriteFileAtomically(plan, "first"));
    ASSERT_TRUE(WriteFileAtomically(plan, std::string("se\0cond\r\n", 9)));
    const Result<std::string> read = ReadWholeFile(plan);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), std::string("se\0cond\r\n", 9));  // no CR LF added or taken
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_TRUE(std::filesystem::exists(Wide(plan)));
}

TEST_F(WindowsFilesTest, ReplacesAFileNamedFromTheCurrentFolder) {
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(SetCurrentDirectoryW(WideFromUtf8(folder_).c_str()));
    const Status first = WriteFileAtomically("plan.m35", "first");
    const Status second = WriteFileAtomically("plan.m35", "second");
    const Result<std::string> read = ReadWholeFile("plan.m35");
    SetCurrentDirectoryW(before);
    EXPECT_TRUE(first) << first.error();
    EXPECT_TRUE(second) << second.error();
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value(), "second");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(WindowsFilesTest, RefusesFoldersAndMissingFolders) {
    EXPECT_FALSE(WriteFileAtomically(folder_, "x"));
    EXPECT_FALSE(CheckFileWritable(folder_));
    EXPECT_FALSE(WriteFileAtomically(folder_ + "\\missing\\plan.m35", "x"));
    EXPECT_FALSE(CheckFileWritable(folder_ + "\\missing\\plan.m35"));
    const Result<std::string> missing = ReadWholeFile(folder_ + "\\none.m35");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().rfind(folder_ + "\\none.m35: ", 0), 0u) << missing.error();
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(WindowsFilesTest, SameFileByAnotherSpelling) {
    const std::string plan = folder_ + "\\plan.m35";
    ASSERT_TRUE(WriteFileAtomically(plan, "x"));
    ASSERT_TRUE(WriteFileAtomically(folder_ + "\\other.m35", "x"));
    EXPECT_TRUE(IsSameFile(plan, folder_ + "/./plan.m35"));
    EXPECT_FALSE(IsSameFile(plan, folder_ + "\\other.m35"));
    EXPECT_FALSE(IsSameFile(plan, folder_ + "\\missing.m35"));
}

TEST_F(WindowsFilesTest, BackupsAreNewFilesUnderTheirOwnNames) {
    const BackupStore store(folder_ + "\\backups");
    const std::time_t when = 1767225600;
    const Result<std::string> first = store.Store(PatternImage(1), BackupDirection::Read, when);
    const Result<std::string> second = store.Store(PatternImage(1), BackupDirection::Read, when);
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(first.value(), second.value());
    EXPECT_EQ(second.value().substr(second.value().size() - 11), "-read-2.m35");
    const Result<std::string> bytes = ReadWholeFile(first.value());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes.value().size(), 8192u);
    ASSERT_EQ(store.List().size(), 2u);
    EXPECT_EQ(store.List()[0].number, 2u);
}

TEST_F(WindowsFilesTest, BackupsGoUnderLocalAppDataUnlessTheFolderIsSet) {
    _wputenv_s(L"RK350_BACKUP_DIR", L"");
    _wputenv_s(L"LOCALAPPDATA", WideFromUtf8(folder_).c_str());
    EXPECT_EQ(BackupStore::DefaultFolder(), folder_ + "\\rk350\\backups");
    _wputenv_s(L"RK350_BACKUP_DIR", WideFromUtf8(folder_ + "\\mine").c_str());
    EXPECT_EQ(BackupStore::DefaultFolder(), folder_ + "\\mine");
}

}  // namespace
