// rk350-cli export and import of a 200-row channel CSV as whole processes: wall time and peak
// memory of the child.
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

struct ChildRun {
    double wallMs;
    double peakMb;
    bool ok;
};

ChildRun RunCli(const std::vector<std::string>& args) {
    std::vector<char*> argv = {const_cast<char*>(RK350_CLI)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        execv(RK350_CLI, argv.data());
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

bool Report(const char* what, const std::vector<std::string>& args) {
    constexpr int kRuns = 50;
    std::vector<double> walls;
    std::vector<double> peaks;
    bool allOk = RunCli(args).ok;  // warm the page cache
    for (int i = 0; i < kRuns; ++i) {
        const ChildRun run = RunCli(args);
        allOk = allOk && run.ok;
        walls.push_back(run.wallMs);
        peaks.push_back(run.peakMb);
    }
    const BenchFigures wall = Summarise(walls);
    const BenchFigures peak = Summarise(peaks);
    std::printf("  %-28s wall min %6.2f  median %6.2f  max %6.2f ms   peak median %5.2f MB\n", what,
                wall.min, wall.median, wall.max, peak.median);
    return allOk;
}

}  // namespace

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "rk350-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string plan = folder + "/full.m35";
    const std::string csv = folder + "/full.csv";
    if (const std::string error = SaveM35File(plan, FullChannelImage()); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("rk350-cli on a 200-row channel CSV, 50 runs each:\n");
    bool ok = Report("export FILE.m35 -o OUT.csv", {"export", plan, "-o", csv});
    ok = Report("import FILE.csv -o OUT.m35", {"import", csv, "-o", folder + "/back.m35"}) && ok;
    std::filesystem::remove_all(folder);
    if (!ok) {
        std::fprintf(stderr, "rk350-cli failed in at least one run\n");
        return 1;
    }
    return 0;
}
