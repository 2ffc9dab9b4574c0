// rk350-docgen: writes the manual pages and the bash completion from the programs' option tables,
// at build time, so they say what --help says.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "docgen/BashCompletion.h"
#include "docgen/ManualPages.h"

namespace {

int Usage() {
    std::fputs(
        "usage: rk350-docgen man (rk350 | rk350-cli | rk350-radiosim) DATE OUT\n"
        "       rk350-docgen completion (rk350-cli | rk350-radiosim) OUT\n",
        stderr);
    return 2;
}

int WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "rk350-docgen: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return Usage();
    }
    const std::string_view kind = argv[1];
    const std::string_view program = argv[2];
    if (kind == "man" && argc == 5) {
        const std::string_view date = argv[3];
        if (program == "rk350") {
            return WriteFile(argv[4], AppManualPage(date));
        }
        if (program == "rk350-cli") {
            return WriteFile(argv[4], CliManualPage(date));
        }
        if (program == "rk350-radiosim") {
            return WriteFile(argv[4], SimulatorManualPage(date));
        }
    }
    if (kind == "completion" && argc == 4) {
        if (program == "rk350-cli") {
            return WriteFile(argv[3], CliCompletion());
        }
        if (program == "rk350-radiosim") {
            return WriteFile(argv[3], SimulatorCompletion());
        }
    }
    return Usage();
}
