// rk350-cli find against several rk350-radiosim ports at once, as a user whom a held or an
// unreadable port refuses; and the port list's lines, with ports and with none.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RadioProcess.h"
#include "cli/PortsVerb.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Serves as both user and group id for the tool when the tests run as root.
constexpr uid_t kNobody = 65534;
// Expected on stderr only when a radio answered; a search that found none must not print it.
constexpr const char* kWaitAdvice =
    "The radio now waits for a confirmation: wait 2 s before the next transfer.\n";

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// The ports are separate simulator processes with links in one folder. Members are destroyed in
// reverse order, so the processes go before the folder that holds their links. A test starts just
// the ports it needs.
class FindCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // nobody reaches the links and its own copy of the tool, wherever the tree was cloned.
        ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
        fs::copy_file(RK350_CLI, dir / "rk350-cli");
        ASSERT_EQ(chmod((dir / "rk350-cli").c_str(), 0755), 0);
    }

    void TearDown() override {
        if (held >= 0) {
            // The exclusive mark sits on the terminal and not on this descriptor, so it is lifted
            // before the close. `held` stays -1 in a test that holds no port.
            ioctl(held, TIOCNXCL);
            close(held);
        }
    }

    // The virtual radio behind `radio`'s link, open to everyone but `mode` on its pty.
    void Start(RadioProcess& process, std::vector<std::string> options, mode_t mode = 0666) {
        process.Start(std::move(options));
        // The link exists only once the process has started. chmod follows it, so the mode lands
        // on the pty behind it.
        ASSERT_EQ(chmod(process.Link().c_str(), mode), 0);
    }

    // Holds the port as another program would: opened, locked and marked exclusive.
    void Hold(const RadioProcess& process) {
        // O_NOCTTY keeps the port from becoming the controlling terminal of the test, and
        // O_CLOEXEC closes this descriptor in the tool that Find starts, which must meet the port
        // as a stranger would.
        held = open(process.Link().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
        ASSERT_EQ(ioctl(held, TIOCEXCL), 0);
    }

    // `rk350-cli ARGS` as nobody when the tests run as root (root passes every access check),
    // else as the user running them.
    ToolRun Find(const std::vector<std::string>& args) {
        const std::string out = (dir / "find.out").string();
        const std::string err = (dir / "find.err").string();
        // Both files are opened before the fork, as the user running the tests, so the child can
        // write to them after it has given up its rights.
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string tool = (dir / "rk350-cli").string();
        const pid_t child = fork();
        if (child == 0) {
            dup2(outFd, STDOUT_FILENO);
            dup2(errFd, STDERR_FILENO);
            std::vector<char*> argv = {const_cast<char*>(tool.c_str())};
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            const bool asNobody = geteuid() == 0;
            // The user id has to go last: without root rights the groups could no longer be
            // changed. If any step fails the tool is not run at all, because as root it would pass
            // the access checks this test is about.
            if (!asNobody ||
                (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0)) {
                execv(tool.c_str(), argv.data());
            }
            // Reached only when the tool could not be started. 127 matches none of the expected
            // statuses, and _exit ends the child without running the cleanup of the test program
            // it was forked from.
            _exit(127);
        }
        close(outFd);
        close(errFd);
        const int status = WaitForProcess(child);
        return {status, TemporaryFolder::Read(out), TemporaryFolder::Read(err)};
    }

    TemporaryFolder folder;
    fs::path dir = folder.path();
    RadioProcess radio{dir, "radio"};
    RadioProcess silent{dir, "silent"};
    RadioProcess busy{dir, "busy"};
    RadioProcess unreadable{dir, "unreadable"};
    int held = -1;
};

TEST_F(FindCliTest, EachPortSaysWhatAnsweredThereAndTheStatusSaysWhetherARadioDid) {
    Start(radio, {"--model", "0x01"});
    Start(silent, {"--fault", "silent"});
    Start(busy, {});
    Start(unreadable, {}, 0600);
    Hold(busy);
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(unreadable.Link().c_str(), 0000), 0);  // its owner is refused too
    }

    // The lines follow the order of the --port options, whatever each port did. One radio that
    // answers is enough for status 0, although the other three ports failed in different ways.
    const ToolRun found = Find({"find", "--port", radio.Link(), "--port", silent.Link(), "--port",
                                busy.Link(), "--port", unreadable.Link()});
    EXPECT_EQ(found.out, radio.Link() + ": RK-350B (model byte 0x01)\n" + silent.Link() +
                             ": no answer\n" + busy.Link() + ": busy\n" + unreadable.Link() +
                             ": no permission\n");
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.err, kWaitAdvice);

    // The same silent and busy ports without the radio: the lines stay the same, but the status
    // becomes 1.
    const ToolRun none = Find({"find", "--port", silent.Link(), "--port", busy.Link()});
    EXPECT_EQ(none.out, silent.Link() + ": no answer\n" + busy.Link() + ": busy\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "");
}

TEST_F(FindCliTest, AWrongCommandLineIsAUsageError) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"find", "extra"}, {"find", "--port", ""}, {"ports", "extra"}}) {
        const ToolRun run = Find(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("usage: rk350-cli " + args[0]), std::string::npos) << run.err;
    }
}

std::string Contents(std::FILE* file) {
    // Goes back to the start, which also writes out what is still buffered, so the file can be
    // read right after it was written.
    std::rewind(file);
    std::string text;
    // `c` is an int so that EOF stays distinct from a byte of value 0xFF.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(PortsListTest, OneTabSeparatedLinePerPortOrOneLineSayingThereAreNone) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    // The first product name contains a tab, which must come out as a blank, or that line would
    // gain a column. Empty fields keep their tabs, so each line has seven columns and six tabs.
    // The last text of an entry follows the access word directly, without a separator of its own.
    const std::vector<SerialPortEntry> ports = {
        {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
         "FT232R\tUSB UART", "FTDI", "0403:6001", "A50285BI", true, PortAccess::Ok, ""},
        {"/dev/ttyUSB1", "", "USB Serial", "", "1a86:7523", "", true, PortAccess::Busy, ""},
        {"/dev/ttyS0", "", "", "", "", "", false, PortAccess::NoPermission,
         " (owner root, group dialout, mode 660). Join the group dialout (sudo usermod -aG "
         "dialout $USER) and log in again."},
    };
    EXPECT_EQ(PrintPortList(ports, out, err), 0);
    EXPECT_EQ(Contents(out),
              "/dev/ttyUSB0\t/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\t"
              "FT232R USB UART\tFTDI\t0403:6001\tA50285BI\tok\n"
              "/dev/ttyUSB1\t\tUSB Serial\t\t1a86:7523\t\tbusy\n"
              "/dev/ttyS0\t\t\t\t\t\tno permission (owner root, group dialout, mode 660). Join "
              "the group dialout (sudo usermod -aG dialout $USER) and log in again.\n");
    EXPECT_EQ(Contents(err), "");
    std::fclose(out);
    std::fclose(err);

    // New files keep the text of the first call out of the second check. An empty list is no
    // failure: the status stays 0, and the notice goes to stderr so that a reader of the standard
    // output gets no line that looks like a port.
    out = std::tmpfile();
    err = std::tmpfile();
    EXPECT_EQ(PrintPortList({}, out, err), 0);
    EXPECT_EQ(Contents(out), "");
    EXPECT_EQ(Contents(err), "rk350-cli: no serial ports found\n");
    std::fclose(out);
    std::fclose(err);
}

}  // namespace
