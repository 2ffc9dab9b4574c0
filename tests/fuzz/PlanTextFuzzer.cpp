// The plan text both ways: an input of 8192 bytes or more is an image whose text gives the same
// bytes back, and whose image gives the same text back; any input read as a text is refused with
// one line that names where, or gives an image whose own text reads back to it unchanged.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/plantext/PlanTextReader.h"
#include "files/plantext/PlanTextWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= kImageSize) {
        MemoryImage image;
        std::copy(data, data + kImageSize, image.data());
        const std::string text = FormatPlanText(image);
        const Result<M35Contents> read = ParsePlanText(text, "plan.toml");
        FuzzCheck(read.ok(), "a text the program wrote reads");
        FuzzCheck(read.value().image == image, "image -> text -> image gives the same bytes");
        FuzzCheck(FormatPlanText(read.value().image) == text,
                  "text -> image -> text gives the same text");
    }

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Result<M35Contents> read = ParsePlanText(input, "input.toml");
    if (!read) {
        FuzzCheck(
            read.error().starts_with("input.toml:") && read.error().find('\n') == std::string::npos,
            "a refusal is one line that names the file");
        return 0;
    }
    const std::string text = FormatPlanText(read.value().image);
    const Result<M35Contents> again = ParsePlanText(text, "again.toml");
    FuzzCheck(again.ok() && again.value().image == read.value().image &&
                  again.value().channelCount == read.value().channelCount,
              "what a text gives, written again, reads back the same");
    return 0;
}
