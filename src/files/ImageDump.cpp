/*
 * Formats the start of an image as decimal text and writes it to a file atomically, with
 * permissions the caller gets from ImageDumpMode beforehand.
 */
#include "files/ImageDump.h"

#include <string_view>

#include "core/QuotedText.h"
#include "platform/AtomicFile.h"

namespace {
// The end is exclusive: the last byte dumped is 0x10DF.
constexpr std::size_t kDumpEnd = 0x10E0;  // 270 rows of 16 bytes
}

std::string FormatImageDump(const MemoryImage& image) {
    std::string text;
    // Room for the longest case, so the text never regrows: 4320 bytes of up to four characters
    // (\"|255\") and 270 line ends of two make 17820.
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

mode_t ImageDumpMode(const std::string& documentPath) {
    return documentPath.empty() ? 0600 : FilePermissions(documentPath).value_or(0600);
}

Status WriteImageDump(const MemoryImage& image, mode_t mode, const std::string& path) {
    const Status written =
        WriteFileAtomically(path, FormatImageDump(image), LinkHandling::ReplaceLink, mode);
    if (!written) {
        return Failure{EscapeFileName(path) + ": " + written.error()};
    }
    return {};
}
