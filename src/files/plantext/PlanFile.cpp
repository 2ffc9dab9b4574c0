#include "files/plantext/PlanFile.h"

#include <algorithm>

#include "core/WholeFile.h"
#include "files/AtomicFile.h"
#include "files/plantext/PlanTextFormat.h"
#include "files/plantext/PlanTextReader.h"
#include "files/plantext/PlanTextWriter.h"

bool IsPlanTextPath(std::string_view path) {
    constexpr std::string_view kSuffix = ".toml";
    return path.size() > kSuffix.size() &&
           std::equal(kSuffix.rbegin(), kSuffix.rend(), path.rbegin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

Result<M35Contents> LoadPlanFile(const std::string& path) {
    if (!IsPlanTextPath(path)) {
        return LoadM35File(path);
    }
    // One byte past the bound is enough to tell a file that is too long.
    const Result<std::string> text = ReadWholeFile(path, kPlanTextMaxBytes + 1);
    if (!text) {
        return Failure{text.error()};
    }
    return ParsePlanText(text.value(), path);
}

Status SavePlanFile(const std::string& path, const MemoryImage& image) {
    if (!IsPlanTextPath(path)) {
        return SaveM35File(path, image);
    }
    const Status saved = WriteFileAtomically(path, FormatPlanText(image), LinkHandling::FollowLink);
    if (!saved) {
        return Failure{path + ": " + saved.error()};
    }
    return {};
}
