#pragma once

#include <string>
#include <string_view>

#include "core/Result.h"
#include "files/M35File.h"

// A plan on disk in either form, told apart by the name: "NAME.toml" (any case) is a plan text,
// anything else a ".m35" image.
bool IsPlanTextPath(std::string_view path);

// Loads either form; a plan text is read with its bounds and checks (ParsePlanText). `kinds` says
// whether a pipe or device is read too (ReadFileBytes). Fails with the file's name and the reason.
Result<M35Contents> LoadPlanFile(const std::string& path, FileKinds kinds = FileKinds::StreamsToo);

// What a loaded plan gives a document: the plan, and whether its text held comments a person
// wrote, which a save does not keep.
struct LoadedPlan {
    M35Contents contents;
    bool holdsComments = false;
};
Result<LoadedPlan> LoadPlan(const std::string& path, FileKinds kinds = FileKinds::StreamsToo);

// Writes the image in the form the name asks for, atomically. Fails with the file's name and the
// reason.
Status SavePlanFile(const std::string& path, const MemoryImage& image);
