// `rk350-cli channels` on a full file as a whole process: wall time and peak memory of the child.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"

namespace {

constexpr double kWallTargetMs = 20.0;
constexpr double kPeakTargetMb = 15.0;

}  // namespace

int main() {
    const std::string folder = FolderWithFullChannelFile();
    if (folder.empty()) {
        return 1;
    }

    constexpr int kRuns = 50;
    std::vector<double> walls;
    std::vector<double> peaks;
    bool allOk = true;
    // The first element serves both as the path to execute and as the child's argv[0]. RunProcess
    // uses execv, which does not search PATH.
    const std::vector<std::string> channels = {RK350_CLI, "channels", folder + "/full.m35"};
    RunProcess(channels);  // warm the page cache
    for (int i = 0; i < kRuns; ++i) {
        const ProcessRun run = RunProcess(channels);
        // A failed run still adds its figures; the flag remembers it, so the table is printed
        // first and the status becomes 1 afterwards.
        allOk = allOk && run.ok;
        walls.push_back(run.wallMs);
        peaks.push_back(run.peakMb);
    }
    // The figures are in memory by now, so removing the folder here covers both returns below.
    std::filesystem::remove_all(folder);

    const BenchFigures wall = Summarise(walls);
    const BenchFigures peak = Summarise(peaks);
    std::printf("rk350-cli channels on a full 200-row file, %d runs:\n", kRuns);
    std::printf("  wall  min %6.2f ms   median %6.2f ms   max %6.2f ms   (target < %.0f ms: %s)\n",
                wall.min, wall.median, wall.max, kWallTargetMs,
                wall.median < kWallTargetMs ? "met" : "MISSED");
    // Peak memory is judged by its maximum, wall time by its median: one run at 16 MB misses this
    // target, one slow run does not miss the other.
    std::printf("  peak  min %6.2f MB   median %6.2f MB   max %6.2f MB   (target < %.0f MB: %s)\n",
                peak.min, peak.median, peak.max, kPeakTargetMb,
                peak.max < kPeakTargetMb ? "met" : "MISSED");
    if (!allOk) {
        std::fprintf(stderr, "rk350-cli channels failed in at least one run\n");
        return 1;
    }
    return 0;
}
