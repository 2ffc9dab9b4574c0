// The plan text of a full 200-row plan: writing and reading it in-process, and rk350-cli convert
// both ways as whole processes; and that reading takes time in proportion to the text's size.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "files/M35File.h"
#include "files/plantext/PlanTextReader.h"
#include "files/plantext/PlanTextWriter.h"

namespace {

constexpr double kTargetMs = 2.0;

void Print(const char* what, BenchFigures f) {
    // Here a median equal to the target still counts as met. The verdict is only printed and does
    // not affect the exit status.
    std::printf("  %-40s min %6.3f ms   median %6.3f ms   max %6.3f ms   (target <= %.0f ms: %s)\n",
                what, f.min, f.median, f.max, kTargetMs, f.median <= kTargetMs ? "met" : "MISSED");
}

// Times the tool as whole processes, 50 measured runs after a warm-up, and returns whether every
// run ended with status 0.
bool ReportProcess(const char* what, const std::vector<std::string>& args) {
    std::vector<std::string> arguments = {RK350_CLI};
    arguments.insert(arguments.end(), args.begin(), args.end());
    const ProcessFigures run = MeasureProcess(arguments, 50);
    std::printf("  %-40s wall min %6.2f  median %6.2f  max %6.2f ms   peak median %5.2f MB\n", what,
                run.wallMs.min, run.wallMs.median, run.wallMs.max, run.peakMb.median);
    return run.ok;
}

// Microseconds per kilobyte of reading `text`.
double ReadingCost(const std::string& text, std::size_t& sink) {
    const BenchFigures f =
        MeasureMicroseconds(200, [&] { sink += ParsePlanText(text, "plan.toml").ok() ? 1 : 0; });
    // Dividing by the size makes texts of different lengths comparable: a median of 400 us for
    // 20480 bytes is 20 us per KB.
    return f.median / (static_cast<double>(text.size()) / 1024.0);
}

}  // namespace

int main() {
    MemoryImage full = FullChannelImage();
    // A few bytes no view shows, so the text has other bytes too.
    for (std::size_t a = 0x12D0; a < 0x1310; ++a) {
        // Stores the low byte of each address, so these 64 bytes all differ, from 0xD0 at 0x12D0
        // to 0x0F at 0x130F.
        full[a] = static_cast<std::uint8_t>(a);
    }
    const std::string text = FormatPlanText(full);
    std::size_t sink = 0;
    constexpr int kRounds = 1000;
    std::printf("plan text of 200 full rows (%zu bytes), %d rounds:\n", text.size(), kRounds);
    Print("write (image to text)",
          MeasureMilliseconds(kRounds, [&] { sink += FormatPlanText(full).size(); }));
    Print("read (text to image, every check)", MeasureMilliseconds(kRounds, [&] {
              sink += ParsePlanText(text, "plan.toml").value().image[0];
          }));

    // Linear in the size: a text of random bytes (many other bytes) and one padded with comments.
    std::mt19937 random(1);
    MemoryImage noise;
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // Keeps the low 8 bits of each number. The generator has a fixed seed, so every run of the
        // benchmark measures the same image.
        noise[a] = static_cast<std::uint8_t>(random());
    }
    const std::string noisy = FormatPlanText(noise);
    std::string padded = text;
    // Each pass adds a comment line of 81 bytes, so the text ends at most 80 bytes over ten times
    // the original size.
    while (padded.size() < 10 * text.size()) {
        padded += "# " + std::string(78, 'x') + "\n";
    }
    const double base = ReadingCost(text, sink);
    // Similar costs per KB point to linear time; with quadratic reading the padded text would cost
    // about ten times as much per KB as the plan.
    std::printf(
        "  reading cost per KB: full plan %.1f us (%zu bytes), random image %.1f us "
        "(%zu bytes), padded tenfold %.1f us (%zu bytes)\n",
        base, text.size(), ReadingCost(noisy, sink), noisy.size(), ReadingCost(padded, sink),
        padded.size());

    const std::string folder = FolderWithFullChannelFile();
    const std::string plan = folder + "/full.m35";
    // Overwrites the file made with the folder, because full also holds the extra bytes set above.
    // The test for an empty folder comes first, so nothing is saved to "/full.m35" when there is
    // none.
    if (folder.empty() || !SaveM35File(plan, full).ok()) {
        std::fprintf(stderr, "cannot write the plan\n");
        return 1;
    }
    std::printf("rk350-cli convert, 50 runs each:\n");
    bool ok = ReportProcess("convert FULL.m35 -o OUT.toml",
                            {"convert", plan, "-o", folder + "/full.toml"});
    // Reads the text file written by the first conversion. The call stands before && so that it
    // runs even if that one failed.
    ok = ReportProcess("convert FULL.toml -o OUT.m35",
                       {"convert", folder + "/full.toml", "-o", folder + "/back.m35"}) &&
         ok;
    std::printf("  (checksum %zu)\n", sink);
    // Has to be loaded before the folder is removed.
    const Result<M35Contents> back = LoadM35File(folder + "/back.m35");
    std::filesystem::remove_all(folder);
    // back is tested before value() is used. Comparing whole images also covers the extra bytes,
    // which have to survive both conversions.
    if (!ok || !back || !(back.value().image == full)) {
        std::fprintf(stderr, "rk350-cli convert failed or did not give the plan back\n");
        return 1;
    }
    return 0;
}
