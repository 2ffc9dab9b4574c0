#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "image/MemoryImage.h"

// Summary of repeated measurements.
struct BenchFigures {
    double min;
    double median;
    double max;
};
BenchFigures Summarise(std::vector<double> samples);

// The wall time of each of `rounds` calls of `work`, in microseconds.
template <typename Work>
BenchFigures MeasureMicroseconds(int rounds, Work work) {
    std::vector<double> micros;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return Summarise(micros);
}

// The same in milliseconds.
template <typename Work>
BenchFigures MeasureMilliseconds(int rounds, Work work) {
    const BenchFigures micros = MeasureMicroseconds(rounds, work);
    return {micros.min / 1000.0, micros.median / 1000.0, micros.max / 1000.0};
}

// One run of a program as a whole process, its standard output thrown away.
struct ProcessRun {
    double wallMs;
    double peakMb;  // the child's peak resident memory
    bool ok;        // it ended with status 0
};
ProcessRun RunProcess(const std::vector<std::string>& arguments);

// `runs` runs of a program, after one that warms the page cache.
struct ProcessFigures {
    BenchFigures wallMs;
    BenchFigures peakMb;
    bool ok;  // every run ended with status 0
};
ProcessFigures MeasureProcess(const std::vector<std::string>& arguments, int runs);

// An image whose 200 rows all hold frequencies, tones, power, lock and a name.
MemoryImage FullChannelImage();

// A new folder in the temporary directory holding that image as "full.m35"; empty, with the
// reason on standard error, when it cannot be made.
std::string FolderWithFullChannelFile();
