// rk350-cli read and write against rk350-radiosim over a real pseudo-terminal.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RadioProcess.h"
#include "files/BackupStore.h"
#include "files/M35File.h"
#include "protocol/BlockMap.h"
#include "support/ChildProcess.h"
#include "support/PatternImage.h"
#include "support/TemporaryFolder.h"
#include "support/TransferMessageTexts.h"
#include "support/UnprivilegedUser.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string ReadFile(const fs::path& path) {
    return TemporaryFolder::Read(path.string());
}

// Returns without waiting; the caller has to collect the process with WaitForProcess.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    return StartProcess(args, out.string(), err.string());
}

// A pattern in every byte, with the model-check byte and a model type of 160 rows set.
MemoryImage RadioImage(std::uint8_t seed) {
    MemoryImage image = PatternImage(seed);
    image[0x081B] = 0x03;
    image[Settings::ModelType] = 0x04;
    return image;
}

// Runs the real tool as a child process against a simulated radio and judges it by exit status,
// standard error and the files left behind. Everything a test creates lies under one temporary
// folder.
class RadioLinkCliTest : public ::testing::Test {
protected:
    // Child processes inherit the variable, so backups made by a read or write land in the test's
    // own folder. setenv copies the string, so the temporary path may go at once.
    void SetUp() override { setenv("RK350_BACKUP_DIR", (dir / "backups").c_str(), 1); }

    void StartRadio(std::vector<std::string> options) { radio.Start(options); }
    void StopRadio() { radio.Stop(); }

    // status is the exit status, or 128 plus the signal number for a process a signal ended. err
    // is the whole of standard error.
    struct Result {
        int status;
        std::string err;
    };
    // `program` may be a copy of the tool (see ProgramForNobody).
    Result Cli(std::vector<std::string> args, const std::string& program = RK350_CLI) {
        args.insert(args.begin(), program);
        const pid_t pid = Spawn(args, dir / "cli.out", dir / "cli.err");
        // Braces evaluate their values from left to right, so the tool has ended before its error
        // file is read. As arguments in a plain call the order would be open.
        return {WaitForProcess(pid), ReadFile(dir / "cli.err")};
    }

    void SaveImage(const fs::path& path, const MemoryImage& image) {
        ASSERT_TRUE(SaveM35File(path.string(), image).ok());
    }

    // The order of these members matters. Each is built from the one before, and they are
    // destroyed in reverse, so the radio is stopped and its link checked while the folder still
    // exists.
    TemporaryFolder folder;
    fs::path dir = folder.path();
    RadioProcess radio{dir, "radio"};
    std::string link = radio.Link();
};

TEST_F(RadioLinkCliTest, ReadsTheRadioIntoAFileAndWritesAFileIntoTheRadio) {
    const MemoryImage radioImage = RadioImage(1);
    SaveImage(dir / "radio.m35", radioImage);
    StartRadio({"--image", (dir / "radio.m35").string(), "--save", (dir / "saved.m35").string()});

    const Result read = Cli({"read", "--port", link, "-o", (dir / "read.m35").string()});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.err.find(ExpectedText::kDetecting), std::string::npos);
    EXPECT_NE(read.err.find("609/609"), std::string::npos);  // plain progress lines off a terminal
    const auto got = LoadM35File((dir / "read.m35").string());
    ASSERT_TRUE(got.ok());
    const MemoryImage blank = MemoryImage::NewImage();
    // A read fills the transferred addresses from the radio and leaves the others as in a new
    // image.
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(got.value().image[a], BlockMap::IsTransferred(a) ? radioImage[a] : blank[a]) << a;
    }
    EXPECT_EQ(got.value().channelCount, 160);

    MemoryImage toWrite = RadioImage(7);
    // The saved image must still hold the radio's own byte at this address, not 0x42.
    toWrite[0x1500] = 0x42;  // never sent
    SaveImage(dir / "write.m35", toWrite);
    const Result write = Cli({"write", "--port", link, (dir / "write.m35").string()});
    ASSERT_EQ(write.status, 0) << write.err;
    const auto saved = LoadM35File((dir / "saved.m35").string());
    ASSERT_TRUE(saved.ok()) << saved.error();
    // The mirror of the check after the read: sent addresses hold the file's bytes, the others
    // what the radio started with.
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(saved.value().image[a], BlockMap::IsTransferred(a) ? toWrite[a] : radioImage[a])
            << a;
    }
}

TEST_F(RadioLinkCliTest, WriteNamesTheChannelsOutsideTheBandAndWritesThem) {
    MemoryImage plan = MemoryImage::NewImage();
    // A frequency is stored as decimal digits, two to a byte, lowest byte first. setRx(0, 0x43,
    // 0x35) stores 00 00 35 43, which read from the top is 43350000 in steps of 10 Hz, or 433.5
    // MHz. The two low bytes are cleared, so the finest step here is 100 kHz.
    const auto setRx = [&plan](int record, std::uint8_t mhzHigh, std::uint8_t mhzLow) {
        plan.Record(record)[0] = 0x00;
        plan.Record(record)[1] = 0x00;
        plan.Record(record)[2] = mhzLow;
        plan.Record(record)[3] = mhzHigh;
    };
    setRx(0, 0x43, 0x35);  // 433.5 MHz
    setRx(1, 0x14, 0x65);  // 146.5 MHz
    // 450.0 MHz. Together with record 0 this makes two channels outside 136-174 MHz, while record
    // 1 lies inside; the warning calls record 0 Pr.
    setRx(12, 0x45, 0x00);
    SaveImage(dir / "plan.m35", plan);
    StartRadio({"--save", (dir / "saved.m35").string()});

    const Result write = Cli({"write", "--port", link, (dir / "plan.m35").string()});
    EXPECT_EQ(write.status, 0) << write.err;
    // Just the first line is compared, since progress lines follow. Without a line break, npos + 1
    // wraps to 0 and the empty string fails the comparison.
    EXPECT_EQ(write.err.substr(0, write.err.find('\n') + 1),
              "rk350-cli write: warning: 2 channels lie outside the band VHF: 136-174MHz set in "
              "Model Information (Pr, 12); writing them all the same\n");
    const auto saved = LoadM35File((dir / "saved.m35").string());
    ASSERT_TRUE(saved.ok()) << saved.error();
    const MemoryImage& stored = saved.value().image;
    // The whole channel area is compared, so the two channels named in the warning must have
    // arrived unchanged.
    EXPECT_TRUE(std::equal(stored.data(), stored.data() + kChannelAreaEnd, plan.data()));

    // A plan inside its band writes without a word about it.
    plan[Settings::BandIndex] = 5;
    // Records 1 and 12 move to 450.0 and 540.0 MHz and record 0 stays at 433.5, so all three have
    // to lie inside the newly set band.
    setRx(1, 0x45, 0x00);
    setRx(12, 0x54, 0x00);
    SaveImage(dir / "plan.m35", plan);
    const Result inside = Cli({"write", "--port", link, (dir / "plan.m35").string()});
    EXPECT_EQ(inside.status, 0) << inside.err;
    EXPECT_EQ(inside.err.find("outside the band"), std::string::npos) << inside.err;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size is checked first; for a text shorter than end the unsigned subtraction would wrap
    // around.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The last line says why, in the command line's words where its own answer ended the read.
TEST_F(RadioLinkCliTest, FailedReadSaysWhyAndLeavesTheOutputFileAsItWas) {
    const struct {
        std::vector<std::string> radioOptions;
        std::string last;
    } cases[] = {
        {{"--fault", "short-reply-at=3"}, "read failed: not received enough  byte"},
        {{"--fault", "bad-confirm"}, "read failed: the radio did not answer"},
        {{"--fault", "no-ack-at=5"}, "read failed: Error had happen,please try again"},
    };
    const fs::path out = dir / "out.m35";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // first read starts.
    std::ofstream(out) << "kept";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        // A fault is a start option of the radio, so each case needs a radio of its own, stopped
        // at the end of the round to give the link's name back.
        StartRadio(c.radioOptions);
        const Result read = Cli({"read", "--port", link, "-o", out.string()});
        EXPECT_EQ(read.status, 1);
        // The leading line break shows that the message starts a line of its own and is not stuck
        // to a progress line.
        EXPECT_TRUE(
            EndsWith(read.err, "\nrk350-cli: " + c.last + "; " + out.string() + " not written\n"))
            << read.err;
        EXPECT_EQ(ReadFile(out), "kept");
        StopRadio();
    }
}

// The output's folder is checked before the port is opened, so a read that could not be stored
// never starts; root writes into any folder, so that case runs as an unprivileged user.
TEST_F(RadioLinkCliTest, ReadChecksItsOutputFolderFirst) {
    StartRadio({});
    const std::string missing = (dir / "missing/out.m35").string();
    const Result read = Cli({"read", "--port", link, "-o", missing});
    EXPECT_EQ(read.status, 1);
    // The whole of standard error is compared, so a message about detecting the radio before this
    // one would fail the test.
    EXPECT_EQ(read.err, "rk350-cli: " + missing + ": No such file or directory\n");
    StopRadio();

    const std::string readOnly = (dir / "ro").string();
    const std::string output = readOnly + "/out.m35";
    fs::remove(dir / "cli.out");  // the unprivileged run makes its own
    fs::remove(dir / "cli.err");
    const ProgramForNobody cli(RK350_CLI);
    ASSERT_FALSE(cli.Path().empty());
    const bool passed = AsUnprivilegedUser(dir.string(), [&] {
        fs::create_directory(readOnly);
        // Without write permission the folder can be entered but no file created in it.
        chmod(readOnly.c_str(), 0555);
        // The port does not exist either. A tool that opened it first would complain about the
        // port, so the expected text about the output proves the order.
        const Result refused =
            Cli({"read", "--port", "/dev/rk350-no-such-port", "-o", output}, cli.Path());
        chmod(readOnly.c_str(), 0755);
        return refused.status == 1 &&
               refused.err == "rk350-cli: " + output + ": Permission denied\n" &&
               !fs::exists(output);
    });
    EXPECT_TRUE(passed) << ReadFile(dir / "cli.err");
}

TEST_F(RadioLinkCliTest, QuestionsAreAnsweredFromTheOptions) {
    struct Case {
        const char* name;
        std::vector<std::string> radioOptions;
        std::vector<std::string> cliOptions;
        int status;
        std::vector<std::string> lines;  // in this order on standard error, the last one last
    };
    const std::string error = ExpectedText::kCommunicationError;
    const std::string mismatch = ExpectedText::kModelMismatch;
    const std::string noAnswer = "rk350-cli: write failed: the radio did not answer";
    // The file's type is 0x04, so a radio of type 5 raises the mismatch question, while 0xFF
    // raises none. With --retry 1 the first bad confirmation is answered Retry and the second
    // Cancel, hence the same error twice.
    const Case cases[] = {
        {"bad confirmation, Cancel",
         {"--fault", "bad-confirm"},
         {},
         1,
         {error, "-> Cancel", noAnswer}},
        {"bad confirmation, one Retry",
         {"--fault", "bad-confirm"},
         {"--retry", "1"},
         1,
         {error, "-> Retry", error, "-> Cancel", noAnswer}},
        {"radio type differs",
         {"--model", "0x05"},
         {},
         1,
         {mismatch, "-> Cancel",
          "rk350-cli: write failed: the radio's type does not match the file's "
          "(--accept-model-mismatch writes all the same)"}},
        {"radio type accepted",
         {"--model", "5"},
         {"--accept-model-mismatch"},
         0,
         {mismatch, "-> OK"}},
        {"radio type 0xFF", {"--model", "255"}, {}, 0, {}},
        {"block not acknowledged",
         {"--fault", "no-ack-at=5"},
         {},
         1,
         {ExpectedText::kProgramInterrupt,
          "rk350-cli: write failed: Program Interrupt\uFF0CPlease reset the radio and try "
          "again"}},
    };
    SaveImage(dir / "write.m35", RadioImage(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRadio(c.radioOptions);
        std::vector<std::string> args = {"write", "--port", link, (dir / "write.m35").string()};
        args.insert(args.end(), c.cliOptions.begin(), c.cliOptions.end());
        const Result write = Cli(args);
        EXPECT_EQ(write.status, c.status) << write.err;
        // Each search starts one character past the start of the last match. A line listed twice
        // must therefore appear twice, and in the listed order.
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            at = write.err.find(line + "\n", at);
            ASSERT_NE(at, std::string::npos) << line << "\nin:\n" << write.err;
            ++at;
        }
        // An empty list means that no question was asked, so no answer may be printed. After a
        // success the listed lines need not come last.
        if (c.lines.empty()) {
            EXPECT_EQ(write.err.find("->"), std::string::npos);
        } else if (c.status != 0) {
            EXPECT_TRUE(EndsWith(write.err, c.lines.back() + "\n")) << write.err;
        }
        StopRadio();
    }
}

TEST_F(RadioLinkCliTest, StopSignalsCancelAtTheNextPassWithThePortClosed) {
    StartRadio({});
    const fs::path out = dir / "out.m35";
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The file from the round before already contains 61/609 and would end the wait below at
        // once, sending the signal too early. Removing a file that does not exist is no error,
        // which covers the first round.
        fs::remove(dir / "cli.err");
        const pid_t pid = Spawn({RK350_CLI, "read", "--port", link, "-o", out.string()},
                                dir / "cli.out", dir / "cli.err");
        ASSERT_GT(pid, 0);
        // Waits up to 10 seconds, 1000 times 10 ms, for the transfer to be well under way.
        for (int i = 0; i < 1000 && ReadFile(dir / "cli.err").find("61/609") == std::string::npos;
             ++i) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        kill(pid, signal);
        // Status 1 and not 128 plus the signal: the tool caught the signal and ended by itself.
        EXPECT_EQ(WaitForProcess(pid), 1);
        EXPECT_TRUE(EndsWith(ReadFile(dir / "cli.err"),
                             "\nrk350-cli: read cancelled; " + out.string() + " not written\n"))
            << ReadFile(dir / "cli.err");
        EXPECT_FALSE(fs::exists(out));
    }
    // The radio is free for the next transfer; only that one stores a backup.
    EXPECT_TRUE(BackupStore((dir / "backups").string()).List().empty());
    // The same radio process served the three cancelled reads, so a success here shows that none
    // of them left it stuck.
    EXPECT_EQ(Cli({"read", "--port", link, "-o", out.string()}).status, 0);
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(BackupStore((dir / "backups").string()).List().size(), 1u);
}

TEST_F(RadioLinkCliTest, RadioWithOnceStopsAfterOneWholeTransfer) {
    SaveImage(dir / "write.m35", RadioImage(5));
    // The fault sits at 609, the total in the progress lines, so even a write that fails this late
    // must not count as whole.
    StartRadio({"--once", "--fault", "no-ack-at=609"});
    EXPECT_EQ(Cli({"write", "--port", link, (dir / "write.m35").string()}).status, 1);
    // With WNOHANG, 0 means that the child is still running; its process id would mean that it had
    // ended.
    EXPECT_EQ(waitpid(radio.Pid(), nullptr, WNOHANG), 0);  // an interrupted write is not whole
    StopRadio();

    StartRadio({"--once"});
    EXPECT_EQ(Cli({"write", "--port", link, (dir / "write.m35").string()}).status, 0);
    EXPECT_EQ(WaitForProcess(radio.Pid()), 0);
    // The process is already collected. Without this call, Stop would signal an id that the system
    // may have given to another process.
    radio.Ended();
    // symlink_status looks at the link itself. Following it would make a link left behind without
    // its terminal look as if it were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(RadioLinkCliTest, PortThatCannotBeOpenedIsReported) {
    const Result read =
        Cli({"read", "--port", "/dev/rk350-no-such-port", "-o", (dir / "o.m35").string()});
    EXPECT_EQ(read.status, 1);
    EXPECT_EQ(read.err,
              ExpectedText::kOpenFailed +
                  "\n/dev/rk350-no-such-port: No such file or directory\n"
                  "rk350-cli: read failed: the port did not open (/dev/rk350-no-such-port: "
                  "No such file or directory); " +
                  (dir / "o.m35").string() + " not written\n");
    EXPECT_FALSE(fs::exists(dir / "o.m35"));
}

TEST_F(RadioLinkCliTest, UsageErrorsExitWith2) {
    // No radio runs here, as the arguments have to be refused before a port matters. An option
    // given twice is an error even with the same value, as in the row with COM1 twice.
    const std::vector<std::vector<std::string>> cases = {
        {"read", "-o", "x.m35"},
        {"read", "--port", "COM1"},
        {"read", "--port", "COM1", "-o", "x.m35", "extra.m35"},
        {"read", "--port", "COM1", "-o", "x.m35", "--accept-model-mismatch"},
        {"write", "--port", "COM1"},
        {"write", "--port", "COM1", "-o", "x.m35", "a.m35"},
        {"write", "--port", "COM1", "a.m35", "--retry", "many"},
        {"write", "--port", "COM1", "a.m35", "--retry", "-1"},
        {"write", "--port", "COM1", "a.m35", "--fast"},
        {"write", "--port"},
        {"read", "--port", "COM1", "--port", "COM2", "-o", "x.m35"},
        {"write", "--port", "COM1", "--port", "COM1", "a.m35"},
        {"identify"},
        {"identify", "--port", "COM1", "--port", "COM2"},
        {"identify", "--port", "COM1", "extra"},
        {"backups", "extra"},
    };
    for (const auto& args : cases) {
        const Result result = Cli(args);
        EXPECT_EQ(result.status, 2) << args.back() << ": " << result.err;
        EXPECT_NE(result.err.find("usage: rk350-cli " + args[0]), std::string::npos) << result.err;
    }
}

constexpr uid_t kNobody = 65534;

// Empty when nobody can open the device, else the system's reason.
std::string OpenAsNobody(const std::string& device) {
    return RunAsNobody([&] {
        // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the terminal
        // from becoming the caller's controlling one.
        const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0 ? std::string() : std::string(std::strerror(errno));
    });
}

// A killed command-line tool must not leave the virtual radio busy for a normal user.
class ExclusiveLineTest : public RadioLinkCliTest {
protected:
    void SetUp() override {
        // Root is needed to switch users, and the other user is needed because Linux lets a
        // privileged process open a terminal despite its exclusive flag.
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to run the command-line tool as another user";
        }
        cli_ = std::make_unique<ProgramForNobody>(RK350_CLI);
        ASSERT_FALSE(cli_->Path().empty());
        // The other user must be able to pass through this folder to reach the link and its own
        // output folder.
        chmod(dir.c_str(), 0755);
        fs::create_directory(dir / "nobody");
        ASSERT_EQ(chown((dir / "nobody").c_str(), kNobody, kNobody), 0);
    }

    void StartRadioForNobody(std::vector<std::string> options) {
        StartRadio(std::move(options));
        // Has to follow the start, because the terminal behind the link exists only from then on.
        ASSERT_EQ(chmod(link.c_str(), 0666), 0);  // the pty the link leads to
    }

    // `rk350-cli read` as nobody, its standard error into cli.err.
    pid_t ReadAsNobody() {
        // Opened before the fork with the test's rights; the child inherits the descriptor and
        // needs no right to create files in this folder.
        const int err = open((dir / "cli.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t child = fork();
        if (child == 0) {
            dup2(err, STDERR_FILENO);
            const std::string out = (dir / "nobody/out.m35").string();
            const char* program = cli_->Path().c_str();
            const char* argv[] = {program, "read",      "--port", link.c_str(),
                                  "-o",    out.c_str(), nullptr};
            // The order is fixed: once the user is changed, the process may no longer change its
            // groups. If any step fails, the tool is not started with rights it should not have.
            if (setgid(kNobody) == 0 && setgroups(0, nullptr) == 0 && setuid(kNobody) == 0) {
                execv(program, const_cast<char**>(argv));
            }
            // Reached only if a switch or execv failed. _exit leaves the child without running the
            // test program's exit handlers or flushing its copied buffers.
            _exit(127);
        }
        close(err);
        return child;
    }

    // Polls for up to 10 seconds and gives false if the text has not appeared by then.
    bool WaitForError(const std::string& text) const {
        for (int i = 0; i < 1000; ++i) {
            if (ReadFile(dir / "cli.err").find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<ProgramForNobody> cli_;
};

TEST_F(ExclusiveLineTest, RadioFreesTheLineOfAToolKilledMidTransfer) {
    StartRadioForNobody({});
    const pid_t cli = ReadAsNobody();
    ASSERT_TRUE(WaitForError("61/609")) << ReadFile(dir / "cli.err");
    // SIGKILL cannot be caught, so the tool gets no chance to release the line itself.
    kill(cli, SIGKILL);
    const auto killed = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForProcess(cli), 128 + SIGKILL);

    std::string error = OpenAsNobody(link);
    // The busy state is checked only within a second of the kill; on a slow machine the radio may
    // already have freed the line.
    if (std::chrono::steady_clock::now() - killed < milliseconds(1000)) {
        EXPECT_EQ(error, "Device or resource busy") << "the killed tool's flag is on the line";
    }
    // The radio clears it once the line has been idle for a while.
    for (int i = 0; i < 100 && !error.empty(); ++i) {
        std::this_thread::sleep_for(milliseconds(100));
        error = OpenAsNobody(link);
    }
    EXPECT_EQ(error, "");
}

TEST_F(ExclusiveLineTest, SecondStopSignalClosesThePortBeforeTheToolEnds) {
    // Deaf from the first block on: after the handshake the tool waits 6 s for the first reply,
    // with no pass in which the first Ctrl+C could cancel.
    StartRadioForNobody({"--fault", "disconnect-at=0"});
    const pid_t cli = ReadAsNobody();
    ASSERT_TRUE(WaitForError(ExpectedText::kWaiting)) << ReadFile(dir / "cli.err");
    // Gives the tool time to get from printing the message into its wait for the reply.
    std::this_thread::sleep_for(milliseconds(300));
    kill(cli, SIGINT);
    // Two pending signals of the same kind merge into one, so the pause lets the first be
    // delivered before the second is sent.
    std::this_thread::sleep_for(milliseconds(200));
    kill(cli, SIGINT);
    // 128 + 2 = 130 marks an end by the signal, unlike status 1 after a cancel that the tool
    // completes.
    EXPECT_EQ(WaitForProcess(cli), 128 + SIGINT);
    // At once: the radio itself would free the line only after it has been idle for a while.
    EXPECT_EQ(OpenAsNobody(link), "");
}

}  // namespace
