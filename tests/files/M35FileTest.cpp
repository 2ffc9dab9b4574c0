/*
 * Runs the loader and saver of 8192-byte images against real files, each test in a temporary
 * folder of its own. The tests cover which file sizes load, how the channel count follows the
 * model byte, that a save replaces the whole file, and how error texts are built. Images and file
 * contents are compared as byte strings, so one differing byte fails a test.
 */
#include "files/M35File.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PatternImage.h"
#include "support/TemporaryFolder.h"

namespace {

// The length is passed along, so zero bytes inside the image do not end the string early.
std::string Bytes(const MemoryImage& image) {
    return {reinterpret_cast<const char*>(image.data()), image.size()};
}

// The model byte is pinned to 1 so that a load derives 200 channels whatever the pattern puts
// there.
MemoryImage Patterned() {
    MemoryImage image = PatternImage(3);
    image[Settings::ModelType] = 1;
    return image;
}

TEST(M35File, LoadsBySize) {
    TemporaryFolder folder;
    const std::string patterned = Bytes(Patterned());
    struct Case {
        std::size_t size;
        bool loads;
    };
    for (const Case c : {Case{0, true}, Case{100, false}, Case{8191, false}, Case{8192, true},
                         Case{10000, true}}) {
        const std::string file = folder / ("size" + std::to_string(c.size) + ".m35");
        // 8192 + 2000 = 10192 bytes, more than the largest case, so the resize only ever cuts. At
        // 10000 the last 1808 bytes are 0x42, and the loaded image must not depend on them.
        std::string content = patterned + std::string(2000, '\x42');
        content.resize(c.size);
        TemporaryFolder::Write(file, content);
        const Result<M35Contents> loaded = LoadM35File(file);
        ASSERT_EQ(loaded.ok(), c.loads) << c.size << ": " << loaded.error();
        if (!c.loads) {
            EXPECT_EQ(loaded.error(), file + ": the file holds " + std::to_string(c.size) +
                                          " bytes; a document file holds 8192");
            continue;
        }
        EXPECT_EQ(loaded.value().channelCount, 200);
        EXPECT_EQ(Bytes(loaded.value().image),
                  c.size == 0 ? Bytes(MemoryImage::NewImage()) : patterned)
            << c.size;
    }
}

TEST(M35File, ChannelCountFollowsTheModelByte) {
    TemporaryFolder folder;
    const std::string file = folder / "model.m35";
    for (int model : {0, 1, 3, 4, 5, 6, 7, 8, 0xFF}) {
        MemoryImage image = MemoryImage::NewImage();
        image[Settings::ModelType] = static_cast<std::uint8_t>(model);
        ASSERT_TRUE(SaveM35File(file, image).ok());
        EXPECT_EQ(LoadM35File(file).value().channelCount, model == 4 || model == 5 ? 160 : 200)
            << model;
    }
}

TEST(M35File, SaveWritesExactlyTheImageAndLoadsItBack) {
    TemporaryFolder folder;
    const std::string file = folder / "plan.m35";
    // Starts longer than an image: a save that overwrote without truncating would leave 1808 old
    // bytes behind and fail the comparison.
    TemporaryFolder::Write(file, std::string(10000, 'x'));
    ASSERT_TRUE(SaveM35File(file, Patterned()).ok());
    EXPECT_EQ(TemporaryFolder::Read(file), Bytes(Patterned()));
    const Result<M35Contents> loaded = LoadM35File(file);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value().image, Patterned());
    ASSERT_TRUE(SaveM35File(file, loaded.value().image).ok());
    EXPECT_EQ(TemporaryFolder::Read(file), Bytes(Patterned()));
}

// The system's own reason: POSIX's texts here, Windows' (which its version and language decide)
// only as far as that it follows the file's name.
std::string SystemReason(const char* posix) {
#ifdef _WIN32
    (void)posix;
    // An empty reason makes NamesFileThenReason check only the prefix.
    return "";
#else
    return posix;
#endif
}

::testing::AssertionResult NamesFileThenReason(const std::string& error, const std::string& file,
                                               const std::string& reason) {
    // Searching backwards from position 0 can match only at the start. The size test then asks for
    // at least one character after the colon and space.
    const bool named = reason.empty()
                           ? error.rfind(file + ": ", 0) == 0 && error.size() > file.size() + 2
                           : error == file + ": " + reason;
    return named ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << error;
}

TEST(M35File, ErrorsNameTheFileAndTheReason) {
    TemporaryFolder folder;
    EXPECT_TRUE(NamesFileThenReason(LoadM35File(folder / "missing.m35").error(),
                                    folder / "missing.m35",
                                    SystemReason("No such file or directory")));
    EXPECT_TRUE(NamesFileThenReason(LoadM35File(folder.path()).error(), folder.path(),
                                    SystemReason("Is a directory")));
    // Nothing has been written under this name yet, so this load fails; after the write below, the
    // same path gets as far as the size check, whose text must use the singular "byte".
    EXPECT_EQ(LoadM35File(folder / "one.m35").ok(), false);
    TemporaryFolder::Write(folder / "one.m35", "x");
    EXPECT_EQ(LoadM35File(folder / "one.m35").error(),
              folder / "one.m35" + ": the file holds 1 byte; a document file holds 8192");
    // The folder "no" is never created, so a save has to fail rather than make missing parents.
    EXPECT_TRUE(NamesFileThenReason(SaveM35File(folder / "no/plan.m35", Patterned()).error(),
                                    folder / "no/plan.m35",
                                    SystemReason("No such file or directory")));
}

}  // namespace
