#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kFrequencyFormatMessage = "Error Data Format\uFF0CPlease input again";
inline constexpr const char* kFrequencyStepMessage =
    "Error data Value\uFF0CPlease input according the step value(6.25K/5k)";

struct FrequencyValidation {
    std::string text;               // what the cell receives: "%3.5f" MHz, or empty when refused
    const char* message = nullptr;  // the refusal to show, or nullptr
};

// The frequency editor's check: empty stays empty; otherwise the leading number (a decimal comma
// read as the point: "146,52" is 146.52), formatted "%3.5f", accepted from 100 to 600 MHz on the
// 6.25 kHz or 5 kHz raster.
FrequencyValidation ValidateFrequencyText(std::string_view text);
