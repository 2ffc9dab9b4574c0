// rk350-cli read and write against rk350-radiosim over a real pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "document/M35File.h"
#include "radiolink/BlockMap.h"
#include "support/ChildProcess.h"
#include "support/PatternImage.h"
#include "support/TemporaryFolder.h"
#include "support/TransferMessageTexts.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string ReadFile(const fs::path& path) {
    return TemporaryFolder::Read(path.string());
}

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

class RadioLinkCliTest : public ::testing::Test {
protected:
    void TearDown() override { StopRadio(); }

    void StartRadio(std::vector<std::string> options) {
        std::vector<std::string> args = {RK350_RADIOSIM, "--link", link};
        args.insert(args.end(), options.begin(), options.end());
        radio = Spawn(args, dir / "radio.out", dir / "radio.err");
        ASSERT_GT(radio, 0);
        // It prints the link once it is ready.
        for (int i = 0; i < 500 && ReadFile(dir / "radio.out").empty(); ++i) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        ASSERT_EQ(ReadFile(dir / "radio.out"), link + "\n") << ReadFile(dir / "radio.err");
    }
    void StopRadio() {
        if (radio > 0) {
            kill(radio, SIGTERM);
            EXPECT_EQ(WaitForProcess(radio), 0);
            radio = -1;
            EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
        }
    }

    struct Result {
        int status;
        std::string err;
    };
    Result Cli(std::vector<std::string> args) {
        args.insert(args.begin(), RK350_CLI);
        const pid_t pid = Spawn(args, dir / "cli.out", dir / "cli.err");
        return {WaitForProcess(pid), ReadFile(dir / "cli.err")};
    }

    void SaveImage(const fs::path& path, const MemoryImage& image) {
        ASSERT_TRUE(SaveM35File(path.string(), image).ok());
    }

    TemporaryFolder folder;
    fs::path dir = folder.path();
    std::string link = (dir / "radio").string();
    pid_t radio = -1;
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
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(got.value().image[a], BlockMap::IsTransferred(a) ? radioImage[a] : blank[a]) << a;
    }
    EXPECT_EQ(got.value().channelCount, 160);

    MemoryImage toWrite = RadioImage(7);
    toWrite[0x1500] = 0x42;  // never sent
    SaveImage(dir / "write.m35", toWrite);
    const Result write = Cli({"write", "--port", link, (dir / "write.m35").string()});
    ASSERT_EQ(write.status, 0) << write.err;
    const auto saved = LoadM35File((dir / "saved.m35").string());
    ASSERT_TRUE(saved.ok()) << saved.error();
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(saved.value().image[a], BlockMap::IsTransferred(a) ? toWrite[a] : radioImage[a])
            << a;
    }
}

TEST_F(RadioLinkCliTest, FailedReadLeavesTheOutputFileAsItWas) {
    StartRadio({"--fault", "short-reply-at=3"});
    const fs::path out = dir / "out.m35";
    std::ofstream(out) << "kept";

    const Result read = Cli({"read", "--port", link, "-o", out.string()});
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find(ExpectedText::kNotEnoughBytes + "\n"), std::string::npos);
    EXPECT_EQ(ReadFile(out), "kept");
}

TEST_F(RadioLinkCliTest, QuestionsAreAnsweredFromTheOptions) {
    struct Case {
        const char* name;
        std::vector<std::string> radioOptions;
        std::vector<std::string> cliOptions;
        int status;
        std::vector<std::string> lines;  // in this order on standard error
    };
    const std::string error = ExpectedText::kCommunicationError;
    const std::string mismatch = ExpectedText::kModelMismatch;
    const Case cases[] = {
        {"bad confirmation, Cancel", {"--fault", "bad-confirm"}, {}, 1, {error, "-> Cancel"}},
        {"bad confirmation, one Retry",
         {"--fault", "bad-confirm"},
         {"--retry", "1"},
         1,
         {error, "-> Retry", error, "-> Cancel"}},
        {"radio type differs", {"--model", "0x05"}, {}, 1, {mismatch, "-> Cancel"}},
        {"radio type accepted",
         {"--model", "5"},
         {"--accept-model-mismatch"},
         0,
         {mismatch, "-> OK"}},
        {"radio type 0xFF", {"--model", "255"}, {}, 0, {}},
    };
    SaveImage(dir / "write.m35", RadioImage(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRadio(c.radioOptions);
        std::vector<std::string> args = {"write", "--port", link, (dir / "write.m35").string()};
        args.insert(args.end(), c.cliOptions.begin(), c.cliOptions.end());
        const Result write = Cli(args);
        EXPECT_EQ(write.status, c.status) << write.err;
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            at = write.err.find(line + "\n", at);
            ASSERT_NE(at, std::string::npos) << line << "\nin:\n" << write.err;
            ++at;
        }
        if (c.lines.empty()) {
            EXPECT_EQ(write.err.find("->"), std::string::npos);
        }
        StopRadio();
    }
}

TEST_F(RadioLinkCliTest, StopSignalsCancelAtTheNextPassWithThePortClosed) {
    StartRadio({});
    const fs::path out = dir / "out.m35";
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove(dir / "cli.err");
        const pid_t pid = Spawn({RK350_CLI, "read", "--port", link, "-o", out.string()},
                                dir / "cli.out", dir / "cli.err");
        ASSERT_GT(pid, 0);
        for (int i = 0; i < 1000 && ReadFile(dir / "cli.err").find("61/609") == std::string::npos;
             ++i) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        kill(pid, signal);
        EXPECT_EQ(WaitForProcess(pid), 1);
        EXPECT_NE(ReadFile(dir / "cli.err").find("read cancelled"), std::string::npos);
        EXPECT_FALSE(fs::exists(out));
    }
    // The radio is free for the next transfer.
    EXPECT_EQ(Cli({"read", "--port", link, "-o", out.string()}).status, 0);
    EXPECT_TRUE(fs::exists(out));
}

TEST_F(RadioLinkCliTest, RadioWithOnceStopsAfterOneWholeTransfer) {
    SaveImage(dir / "write.m35", RadioImage(5));
    StartRadio({"--once", "--fault", "no-ack-at=609"});
    EXPECT_EQ(Cli({"write", "--port", link, (dir / "write.m35").string()}).status, 1);
    EXPECT_EQ(waitpid(radio, nullptr, WNOHANG), 0);  // an interrupted write is not whole
    StopRadio();

    StartRadio({"--once"});
    EXPECT_EQ(Cli({"write", "--port", link, (dir / "write.m35").string()}).status, 0);
    EXPECT_EQ(WaitForProcess(radio), 0);
    radio = -1;
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(RadioLinkCliTest, PortThatCannotBeOpenedIsReported) {
    const Result read =
        Cli({"read", "--port", "/dev/rk350-no-such-port", "-o", (dir / "o.m35").string()});
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find(ExpectedText::kOpenFailed +
                            "\n/dev/rk350-no-such-port: No such file or directory\n"),
              std::string::npos)
        << read.err;
    EXPECT_FALSE(fs::exists(dir / "o.m35"));
}

TEST_F(RadioLinkCliTest, UsageErrorsExitWith2) {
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
    };
    for (const auto& args : cases) {
        const Result result = Cli(args);
        EXPECT_EQ(result.status, 2) << args.back() << ": " << result.err;
        EXPECT_NE(result.err.find("usage: rk350-cli " + args[0]), std::string::npos) << result.err;
    }
}

}  // namespace
