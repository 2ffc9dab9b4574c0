// rk350-cli export and import of a 200-row channel CSV as whole processes: wall time and peak
// memory of the child.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"

namespace {

// Puts the path of the tool, set at build time, before the arguments. MeasureProcess starts it 51
// times, one of them unmeasured, and the result is true only if all of them ended with status 0.
bool Report(const char* what, const std::vector<std::string>& args) {
    std::vector<std::string> arguments = {RK350_CLI};
    arguments.insert(arguments.end(), args.begin(), args.end());
    const ProcessFigures run = MeasureProcess(arguments, 50);
    std::printf("  %-28s wall min %6.2f  median %6.2f  max %6.2f ms   peak median %5.2f MB\n", what,
                run.wallMs.min, run.wallMs.median, run.wallMs.max, run.peakMb.median);
    return run.ok;
}

}  // namespace

int main() {
    const std::string folder = FolderWithFullChannelFile();
    if (folder.empty()) {
        return 1;
    }
    const std::string plan = folder + "/full.m35";
    const std::string csv = folder + "/full.csv";
    std::printf("rk350-cli on a 200-row channel CSV, 50 runs each:\n");
    bool ok = Report("export FILE.m35 -o OUT.csv", {"export", plan, "-o", csv});
    // Imports the CSV that the export has just written, so the order matters. Report stands left
    // of &&, so the import is measured even after a failed export.
    ok = Report("import FILE.csv -o OUT.m35", {"import", csv, "-o", folder + "/back.m35"}) && ok;
    // Comes before the check of ok, so the folder goes away after a failure too.
    std::filesystem::remove_all(folder);
    if (!ok) {
        std::fprintf(stderr, "rk350-cli failed in at least one run\n");
        return 1;
    }
    return 0;
}
