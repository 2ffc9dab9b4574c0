// `rk350-cli channels` on a full file as a whole process: wall time and peak memory of the child.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "document/M35File.h"

namespace {

constexpr double kWallTargetMs = 20.0;
constexpr double kPeakTargetMb = 15.0;

struct ChildRun {
    double wallMs;
    double peakMb;
    bool ok;
};

ChildRun RunChannels(const std::string& file) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        execl(RK350_CLI, RK350_CLI, "channels", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {wall, static_cast<double>(usage.ru_maxrss) / 1024.0,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

}  // namespace

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "rk350-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string file = folder + "/full.m35";
    if (const Status saved = SaveM35File(file, FullChannelImage()); !saved) {
        std::fprintf(stderr, "%s\n", saved.error().c_str());
        return 1;
    }

    constexpr int kRuns = 50;
    std::vector<double> walls;
    std::vector<double> peaks;
    bool allOk = true;
    RunChannels(file);  // warm the page cache
    for (int i = 0; i < kRuns; ++i) {
        const ChildRun run = RunChannels(file);
        allOk = allOk && run.ok;
        walls.push_back(run.wallMs);
        peaks.push_back(run.peakMb);
    }
    std::filesystem::remove_all(folder);

    const BenchFigures wall = Summarise(walls);
    const BenchFigures peak = Summarise(peaks);
    std::printf("rk350-cli channels on a full 200-row file, %d runs:\n", kRuns);
    std::printf("  wall  min %6.2f ms   median %6.2f ms   max %6.2f ms   (target < %.0f ms: %s)\n",
                wall.min, wall.median, wall.max, kWallTargetMs,
                wall.median < kWallTargetMs ? "met" : "MISSED");
    std::printf("  peak  min %6.2f MB   median %6.2f MB   max %6.2f MB   (target < %.0f MB: %s)\n",
                peak.min, peak.median, peak.max, kPeakTargetMb,
                peak.max < kPeakTargetMb ? "met" : "MISSED");
    if (!allOk) {
        std::fprintf(stderr, "rk350-cli channels failed in at least one run\n");
        return 1;
    }
    return 0;
}
