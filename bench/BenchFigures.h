#pragma once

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

// An image whose 200 rows all hold frequencies, tones, power, lock and a name.
MemoryImage FullChannelImage();
