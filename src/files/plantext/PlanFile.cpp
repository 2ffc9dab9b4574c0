/*
 * Loads and saves a plan either as plan text or as an image, the form chosen by the path alone and
 * not by the content. LoadPlan does the reading for both forms, and LoadPlanFile is the same load
 * without the comment flag. Reasons from the image loader and the text parser are passed on
 * unchanged.
 */
#include "files/plantext/PlanFile.h"

#include <algorithm>

#include "core/QuotedText.h"
#include "files/plantext/PlanTextBounds.h"
#include "files/plantext/PlanTextFormat.h"
#include "files/plantext/PlanTextReader.h"
#include "files/plantext/PlanTextWriter.h"
#include "platform/AtomicFile.h"
#include "platform/WholeFile.h"

bool IsPlanTextPath(std::string_view path) {
    constexpr std::string_view kSuffix = ".toml";
    // A path that is just ".toml" is not a plan text. The size test also keeps the backward
    // comparison from running past the front of a shorter path.
    return path.size() > kSuffix.size() &&
           std::equal(kSuffix.rbegin(), kSuffix.rend(), path.rbegin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

Result<LoadedPlan> LoadPlan(const std::string& path, FileKinds kinds) {
    if (!IsPlanTextPath(path)) {
        Result<M35Contents> image = LoadM35File(path, kinds);
        if (!image) {
            return Failure{image.error()};
        }
        return LoadedPlan{std::move(image).value(), false};
    }
    // One byte past the bound is enough to tell a file that is too long.
    const Result<FileBytes> file = ReadFileBytes(path, kPlanTextMaxBytes + 1, kinds);
    if (!file) {
        return Failure{file.error()};
    }
    const std::string& text = file.value().bytes;
    // Only an empty stream is refused here; an empty regular file goes on to the parser.
    if (text.empty() && !file.value().regular) {
        return Failure{EscapeFileName(path) + ": nothing came from this pipe or device"};
    }
    Result<M35Contents> plan = ParsePlanText(text, path);
    if (!plan) {
        return Failure{plan.error()};
    }
    // Comments are looked for after a successful parse, when the text is known to keep the bounds
    // the scan relies on.
    return LoadedPlan{std::move(plan).value(), PlanTextHoldsComments(text)};
}

Result<M35Contents> LoadPlanFile(const std::string& path, FileKinds kinds) {
    Result<LoadedPlan> loaded = LoadPlan(path, kinds);
    if (!loaded) {
        return Failure{loaded.error()};
    }
    return std::move(loaded).value().contents;
}

Status SavePlanFile(const std::string& path, const MemoryImage& image) {
    if (!IsPlanTextPath(path)) {
        return SaveM35File(path, image);
    }
    const Status saved = WriteFileAtomically(path, FormatPlanText(image), LinkHandling::FollowLink);
    if (!saved) {
        return Failure{EscapeFileName(path) + ": " + saved.error()};
    }
    return {};
}
