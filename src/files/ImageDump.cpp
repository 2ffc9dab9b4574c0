#include "files/ImageDump.h"

#include <string_view>

#include "platform/AtomicFile.h"

namespace {
constexpr std::size_t kDumpEnd = 0x10E0;  // 270 rows of 16 bytes
}

std::string FormatImageDump(const MemoryImage& image) {
    std::string text;
    text.reserve(kDumpEnd * 4 + (kDumpEnd / 16) * 2);
    for (std::size_t row = 0; row < kDumpEnd; row += 16) {
        for (std::size_t i = row; i < row + 16; ++i) {
            text += '|';
            text += std::to_string(image[i]);
        }
        // The dump was always written in text mode on its first platform: CR LF everywhere.
        text += "\r\n";
    }
    return text;
}

Status WriteImageDump(const MemoryImage& image, const std::string& path) {
    const Status written =
        WriteFileAtomically(path, FormatImageDump(image), LinkHandling::ReplaceLink);
    if (!written) {
        return Failure{path + ": " + written.error()};
    }
    return {};
}
