/*
 * Checks the folder layout of src/ against the numbered list in docs/architecture.md, reading the
 * sources as plain text. FolderOrder turns the list into ranks, SourceFolders walks the disk, and
 * ProjectIncludes collects which folders a folder's files include. The tests compare these: the
 * list and the disk must agree, includes must not point upwards, and a folder's CMakeLists.txt may
 * declare one library at most.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// RK350_SOURCE_DIR must be defined by the build as a string holding the project's root folder.
const fs::path kSourceRoot = fs::path(RK350_SOURCE_DIR) / "src";

std::string ReadText(const fs::path& path) {
    // A file that cannot be opened yields an empty string, so a missing architecture.md shows up
    // as a missing "## Order" section.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The numbered list under "## Order" ("1. `core`", ...): folder -> its rank from the bottom.
std::map<std::string, int> FolderOrder() {
    const std::string text = ReadText(fs::path(RK350_SOURCE_DIR) / "docs" / "architecture.md");
    // The text is read in binary, so the heading must stand on a line of its own with plain LF
    // line ends.
    const auto order = text.find("\n## Order\n");
    // EXPECT and a separate return, because ASSERT macros can be used only in functions that
    // return void.
    EXPECT_NE(order, std::string::npos) << "docs/architecture.md has no \"## Order\" section";
    std::map<std::string, int> ranks;
    if (order == std::string::npos)
        return ranks;
    std::istringstream lines(text.substr(order));
    std::string line;
    int rank = 0;
    // The scan goes on to the end of the document, so lines of the same form in a later section
    // would join the order.
    while (std::getline(lines, line)) {
        const auto dot = line.find(". `");
        // Accepts digits, a dot, a blank and a name in backticks that ends the line; other lines
        // are skipped.
        if (dot == std::string::npos || dot == 0 || line.find_first_not_of("0123456789") != dot ||
            line.back() != '`') {
            continue;
        }
        // For "12. `core`" the dot is at 2 and the size is 10, so 4 characters from position 5
        // give "core".
        const std::string folder = line.substr(dot + 3, line.size() - dot - 4);
        // The rank is the place in the list, starting at 0, and not the printed number. A repeated
        // folder keeps its first rank.
        EXPECT_TRUE(ranks.emplace(folder, rank++).second) << folder << " is listed twice";
    }
    return ranks;
}

// Folders of src/ (relative, with '/') that hold a source file of their own.
std::vector<std::string> SourceFolders() {
    std::vector<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        if (!entry.is_directory())
            continue;
        // Looks at direct children, so a folder whose sources all lie in subfolders is not listed
        // itself. Files directly in src/ are not covered either.
        for (const auto& file : fs::directory_iterator(entry.path())) {
            const auto extension = file.path().extension();
            if (extension == ".h" || extension == ".cpp") {
                folders.push_back(fs::relative(entry.path(), kSourceRoot).generic_string());
                break;
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps failure messages in the same order
    // from run to run.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// One include found in a source: `file` is the including file relative to src/, `folder` the
// folder it includes from.
struct Include {
    std::string file;
    std::string folder;
};

// The folder a line `#include "folder/File.h"` names, or "" for any other line.
std::string IncludedFolder(const std::string& line) {
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 1, "#") != 0)
        return {};
    // Blanks may stand before and after the hash, as the preprocessor allows.
    const auto keyword = line.find_first_not_of(" \t", hash + 1);
    if (keyword == std::string::npos || line.compare(keyword, 7, "include") != 0)
        return {};
    const auto open = line.find_first_not_of(" \t", keyword + 7);
    // Includes in angle brackets are left out here, so library headers never reach the order
    // check.
    if (open == std::string::npos || line[open] != '"')
        return {};
    const auto close = line.find('"', open + 1);
    const std::string path = line.substr(open + 1, close - open - 1);
    // Cuts at the last slash: "a/b/File.h" gives "a/b", and "File.h" without a folder gives an
    // empty string.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<Include> ProjectIncludes(const std::string& folder) {
    std::vector<Include> includes;
    for (const auto& file : fs::directory_iterator(kSourceRoot / folder)) {
        const auto extension = file.path().extension();
        if (extension != ".h" && extension != ".cpp")
            continue;
        std::istringstream text(ReadText(file.path()));
        std::string line;
        while (std::getline(text, line)) {
            const auto included = IncludedFolder(line);
            if (!included.empty()) {
                includes.push_back(
                    {fs::relative(file.path(), kSourceRoot).generic_string(), included});
            }
        }
    }
    return includes;
}

TEST(ArchitectureTest, EveryFolderWithSourcesIsInTheOrder) {
    const auto order = FolderOrder();
    // Stops the test when no list was read, instead of reporting each folder as missing.
    ASSERT_FALSE(order.empty());
    for (const auto& folder : SourceFolders()) {
        EXPECT_TRUE(order.count(folder))
            << "src/" << folder << " is missing from docs/architecture.md";
    }
    // The other direction: an entry whose folder was removed or renamed fails as well.
    for (const auto& [folder, rank] : order) {
        EXPECT_TRUE(fs::is_directory(kSourceRoot / folder))
            << folder << " is listed in docs/architecture.md but src/" << folder
            << " does not exist";
    }
}

TEST(ArchitectureTest, NoFolderIncludesOneAboveIt) {
    const auto order = FolderOrder();
    for (const auto& folder : SourceFolders()) {
        // A folder without a rank cannot be compared; the test above reports it.
        if (!order.count(folder))
            continue;
        for (const auto& include : ProjectIncludes(folder)) {
            const auto included = order.find(include.folder);
            if (included == order.end()) {
                ADD_FAILURE() << include.file << " includes from " << include.folder
                              << ", which docs/architecture.md does not list";
            } else {
                // Equal ranks pass, so a folder may include its own headers by full path. If
                // `core` has rank 0 and another folder rank 3, that folder may include `core`, but
                // not the reverse.
                EXPECT_LE(included->second, order.at(folder))
                    << include.file << " includes from " << include.folder << ", above " << folder;
            }
        }
    }
}

TEST(ArchitectureTest, EveryFolderBuildsAtMostOneLibrary) {
    for (const auto& folder : SourceFolders()) {
        const auto lists = kSourceRoot / folder / "CMakeLists.txt";
        if (!fs::exists(lists))
            continue;
        std::istringstream text(ReadText(lists));
        std::string line;
        int count = 0;
        while (std::getline(text, line)) {
            const auto start = line.find_first_not_of(" \t");
            // Counts lines that begin with the call after any blanks, so a call commented out with
            // # does not count. It must be written in lower case with no blank before the bracket.
            if (start != std::string::npos && line.compare(start, 12, "add_library(") == 0)
                ++count;
        }
        EXPECT_LE(count, 1) << "src/" << folder << " builds " << count << " libraries";
    }
}

}  // namespace
