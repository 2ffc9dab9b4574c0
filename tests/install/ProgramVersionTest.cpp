#include <cstdlib>

#include "InstallRun.h"

namespace {

TEST(ProgramVersion, EachProgramSaysItsNameAndVersion) {
    // The window program must answer without a display: a platform that cannot start proves that
    // no QApplication was made.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    TemporaryFolder folder;
    for (const std::string program : {"rk350", "rk350-cli", "rk350-radiosim"}) {
        const ProcessRun run = RunIn(folder, {kBin + program, "--version"});
        EXPECT_EQ(run.status, 0) << program << run.err;
        EXPECT_EQ(run.out, program + " 8.0.0\n");
        EXPECT_EQ(run.err, "") << program;

        const ProcessRun help = RunIn(folder, {kBin + program, "--help"});
        EXPECT_EQ(help.status, 0) << program << help.err;
        EXPECT_TRUE(help.out.ends_with("\n\n" + program + " 8.0.0\n")) << help.out;
    }
}

}  // namespace
