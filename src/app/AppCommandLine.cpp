/*
 * Keeps the desktop program's options in one table, which the usage text and the exported span
 * both draw on, and answers a help or version argument with text to print in place of opening a
 * window.
 */
#include "app/AppCommandLine.h"

#include "core/ProgramVersion.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--print", nullptr, "FILE.m35",
     "print the channel table of FILE.m35 on the default printer, then end"},
    {"--print-pdf", nullptr, "OUT.pdf", "followed by FILE.m35: print it into OUT.pdf, then end"},
    {"--version", nullptr, nullptr, "print the program's name and version"},
};

}  // namespace

const std::span<const OptionSpec> kAppOptions = kOptions;

std::string AppUsage() {
    return "usage: rk350 [FILE.m35]\n"
           "       rk350 --print FILE.m35\n"
           "       rk350 --print-pdf OUT.pdf FILE.m35\n"
           "Opens FILE.m35 (or a new image) in a window to edit its channels and options and to "
           "read\n"
           "and write the radio. A FILE.m35 given while the program runs opens in the running "
           "one.\n" +
           OptionParser(kOptions).Help() + "\n" + VersionLine("rk350");
}

std::optional<std::string> AnswerWithoutWindow(std::span<const std::string> args) {
    // Only a lone argument is answered: --version next to FILE.m35 gives nullopt, and so does an
    // empty list, which keeps args[0] below within range.
    if (args.size() != 1) {
        return std::nullopt;
    }
    if (IsHelpArgument(args[0])) {
        return AppUsage();
    }
    if (args[0] == "--version") {
        return VersionLine("rk350");
    }
    return std::nullopt;
}
