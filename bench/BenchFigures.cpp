/*
 * Gathers what the benchmarks share: summarising samples, running a program as a child process and
 * building a test image with every channel filled. MeasureProcess runs the program through
 * RunProcess and hands the wall times and memory peaks to Summarise. FolderWithFullChannelFile
 * saves the image from FullChannelImage to a new folder, which the caller has to remove.
 */
#include "BenchFigures.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "files/M35File.h"
#include "image/ChannelRow.h"
#include "image/ToneNameTable.h"

BenchFigures Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    // Needs at least one sample. With an even count the median is the upper of the two middle
    // values: 50 samples give index 25, the 26th smallest.
    return {samples.front(), samples[samples.size() / 2], samples.back()};
}

ProcessRun RunProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        // No PATH search takes place, so the first argument has to be a path to the program.
        execv(argv[0], argv.data());
        // _exit leaves the stdio buffers copied from the parent unflushed, so its pending output
        // is not printed twice. Status 127 makes ok false.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, not a maximum over all children so far; Linux
    // gives ru_maxrss in kilobytes.
    wait4(child, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {wall, static_cast<double>(usage.ru_maxrss) / 1024.0,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

ProcessFigures MeasureProcess(const std::vector<std::string>& arguments, int runs) {
    // The warm-up run adds no sample, but its failure still makes the result not ok.
    bool ok = RunProcess(arguments).ok;
    std::vector<double> walls;
    std::vector<double> peaks;
    for (int i = 0; i < runs; ++i) {
        const ProcessRun run = RunProcess(arguments);
        ok = ok && run.ok;
        walls.push_back(run.wallMs);
        peaks.push_back(run.peakMb);
    }
    return {Summarise(walls), Summarise(peaks), ok};
}

MemoryImage FullChannelImage() {
    static const char* const kPowers[] = {"High", "Middle", "Low"};
    const ToneNameTable tones;
    MemoryImage image = MemoryImage::NewImage();
    for (int r = 0; r < kRecordCount; ++r) {
        // Adding 10000 and dropping the first digit keeps leading zeros: r = 9 gives 401 and
        // 11250, so "401.1250"; r = 0 gives "400.0000".
        const std::string rx =
            std::to_string(400 + r / 8) + "." + std::to_string(10000 + (r % 8) * 1250).substr(1);
        ChannelRowTexts row;
        row[ColumnRx] = rx;
        row[ColumnTx] = rx;
        // Both indexes stay within 1 to 264 and run in opposite directions: row 0 gets tones 1 and
        // 264, row 199 gets 200 and 65.
        row[ColumnDecodeTone] = tones[1 + r % 264];
        row[ColumnEncodeTone] = tones[264 - r % 264];
        row[ColumnPower] = kPowers[r % 3];
        row[ColumnLock] = r % 2 ? "Lock" : "UnLock";
        row[ColumnName] = "CH" + std::to_string(r);
        EncodeChannelRow(image, r, row);
    }
    return image;
}

std::string FolderWithFullChannelFile() {
    std::string folder = (std::filesystem::temp_directory_path() / "rk350-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so folder holds the real path
    // afterwards.
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return {};
    }
    if (const Status saved = SaveM35File(folder + "/full.m35", FullChannelImage()); !saved) {
        std::fprintf(stderr, "%s\n", saved.error().c_str());
        std::filesystem::remove_all(folder);
        return {};
    }
    return folder;
}
