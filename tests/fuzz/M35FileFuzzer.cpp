// The .m35 loader and saver on any file: a file holds the new image (empty), is refused with its
// size (short) or gives its first 8192 bytes; a save writes exactly those bytes and loads back the
// same; the loaded image shows as a channel table and a dump, and its own table applies to it.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "files/ChannelTableText.h"
#include "files/ImageDump.h"
#include "files/M35File.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, in memory where the machine has one (saves sync their files).
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path base =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "rk350-fuzz-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    const std::string input = folder / "input.m35";
    const std::string saved = folder / "saved.m35";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const Result<M35Contents> read = LoadM35File(input);
    if (size > 0 && size < kImageSize) {
        FuzzCheck(!read && read.error().find(" holds " + std::to_string(size) + " byte") !=
                               std::string::npos,
                  "a short file is refused with its size");
        return 0;
    }
    FuzzCheck(read.ok(), "an empty file or one of 8192 bytes or more loads");
    const M35Contents& loaded = read.value();
    if (size == 0) {
        FuzzCheck(loaded.image == MemoryImage::NewImage() && loaded.channelCount == kRecordCount,
                  "an empty file loads as the new image with 200 rows");
    } else {
        FuzzCheck(std::equal(loaded.image.data(), loaded.image.data() + kImageSize, data),
                  "a long enough file gives its first 8192 bytes");
        FuzzCheck(loaded.channelCount == DeriveChannelCount(loaded.image, kRecordCount),
                  "the row count follows the image");
    }

    FuzzCheck(SaveM35File(saved, loaded.image).ok(), "a save into a writable folder works");
    const std::string bytes = ReadBytes(saved);
    FuzzCheck(
        bytes.size() == kImageSize &&
            std::equal(bytes.begin(), bytes.end(), loaded.image.data(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }),
        "a save writes exactly the image");
    const Result<M35Contents> again = LoadM35File(saved);
    FuzzCheck(again.ok() && again.value().image == loaded.image &&
                  again.value().channelCount == loaded.channelCount,
              "a saved file loads back the same");

    FormatImageDump(loaded.image);
    MemoryImage image = loaded.image;
    const std::string table = FormatChannelTable(image, loaded.channelCount);
    FuzzCheck(ApplyChannelTable(image, loaded.channelCount, table, "own.tsv").ok(),
              "an image's own channel table applies to it");
    return 0;
}
