// rk350-cli's safety net against rk350-radiosim over pseudo-terminals: backups after read and
// write, `backups`, write --verify, identify, and several radios written at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RadioProcess.h"
#include "files/BackupStore.h"
#include "files/M35File.h"
#include "platform/SystemSerialPort.h"
#include "protocol/BlockMap.h"
#include "support/ChildProcess.h"
#include "support/PatternImage.h"
#include "support/TemporaryFolder.h"
#include "support/TransferMessageTexts.h"

namespace {

namespace fs = std::filesystem;

// A pattern in every byte; the model-check byte 0xFF, so a write asks no radio-type question.
MemoryImage Image(std::uint8_t seed) {
    // The seed picks the pattern, so images made from different seeds can be told apart when a
    // test asks which one was stored or written.
    MemoryImage image = PatternImage(seed);
    image[0x081B] = 0xFF;
    // Model 0 has a name in the table: the listing test below expects RK-350A for it. A byte left
    // from the pattern might have none, as 4 has none there.
    image[Settings::ModelType] = 0x00;
    return image;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Gives each test its own temporary folder, with the backup folder inside it, and runs the real
// program as a child process. The program learns of the backup folder only through the
// environment, so a test that needs another folder sets the variable again before calling Cli.
class RadioSafetyCliTest : public ::testing::Test {
protected:
    // The last argument overwrites an earlier value. That matters because some tests point the
    // variable elsewhere and do not put it back; this call does so for the next test.
    void SetUp() override { setenv("RK350_BACKUP_DIR", backupFolder.c_str(), 1); }

    struct Run {
        int status;
        std::string out;
        std::string err;
    };
    // Puts the program's path in front of the arguments, waits until the process has ended and
    // only then reads its two output files. Both files have fixed names and are used again by the
    // next call, so their text is copied into the Run here.
    Run Cli(std::vector<std::string> args) {
        args.insert(args.begin(), RK350_CLI);
        const std::string out = (dir / "cli.out").string();
        const std::string err = (dir / "cli.err").string();
        const int status = WaitForProcess(StartProcess(args, out, err));
        return {status, TemporaryFolder::Read(out), TemporaryFolder::Read(err)};
    }

    // Returns the path even when saving fails, so it can stand inside an argument list; the
    // failure is still recorded against the test.
    std::string SaveImage(const std::string& name, const MemoryImage& image) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(SaveM35File(path, image).ok());
        return path;
    }

    // Uses EXPECT because ASSERT can only return from a void function. When loading fails, the
    // caller gets a default image and goes on with a failure already recorded.
    static MemoryImage Load(const std::string& path) {
        const Result<M35Contents> loaded = LoadM35File(path);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded ? loaded.value().image : MemoryImage();
    }

    // The backups, newest first, as "read" or "written" and their bytes.
    std::vector<std::pair<std::string, MemoryImage>> Backups() const {
        // Opened afresh on each call, so the list shows what child processes have stored up to
        // now.
        const BackupStore store(backupFolder);
        std::vector<std::pair<std::string, MemoryImage>> backups;
        // The order of List is kept, and tests rely on it: index 0 is the newest backup.
        for (const BackupName& name : store.List()) {
            backups.emplace_back(name.direction == BackupDirection::Read ? "read" : "written",
                                 Load(backupFolder + "/" + name.fileName));
        }
        return backups;
    }

    // Compares only the addresses that BlockMap counts as transferred, since a radio's image and a
    // file may differ in bytes that never cross the line. The ASSERT stops at the first
    // difference, but it leaves only this function; the calling test goes on.
    static void ExpectSameTransferredBytes(const MemoryImage& a, const MemoryImage& b) {
        for (std::size_t address = 0; address < kImageSize; ++address) {
            if (BlockMap::IsTransferred(address)) {
                ASSERT_EQ(a[address], b[address]) << address;
            }
        }
    }

    // Members are initialised in the order they are declared: dir needs folder, and backupFolder
    // needs dir. Reordering them would build paths from members that do not exist yet.
    TemporaryFolder folder;
    fs::path dir = folder.path();
    std::string backupFolder = (dir / "backups").string();
};

TEST_F(RadioSafetyCliTest, ReadAndWriteStoreWhatCrossedTheLineAndNothingElse) {
    RadioProcess radio(dir, "radio");
    radio.Start({"--image", SaveImage("radio.m35", Image(1))});
    ASSERT_EQ(Cli({"read", "--port", radio.Link(), "-o", (dir / "read.m35").string()}).status, 0);
    // A seed other than the radio's own, so the written backup cannot be mistaken for the one from
    // the read.
    const MemoryImage toWrite = Image(9);
    ASSERT_EQ(Cli({"write", "--port", radio.Link(), SaveImage("write.m35", toWrite)}).status, 0);
    // Not stored: a skipped backup, a failed read.
    ASSERT_EQ(Cli({"write", "--no-backup", "--port", radio.Link(), SaveImage("skip.m35", Image(4))})
                  .status,
              0);
    // The same object is started again with a fault, so the failed read happens on a fresh
    // simulator process while the backup folder keeps what the earlier transfers stored.
    radio.Stop();
    radio.Start({"--fault", "short-reply-at=100"});
    ASSERT_EQ(Cli({"read", "--port", radio.Link(), "-o", (dir / "failed.m35").string()}).status, 1);

    const auto backups = Backups();
    // Four transfers ran, but only the first read and the first write count: the third skipped its
    // backup and the fourth failed.
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].first, "written");
    EXPECT_EQ(backups[0].second, toWrite);
    EXPECT_EQ(backups[1].first, "read");
    // The read backup must equal the output file in every byte, but the radio's image only where
    // bytes are transferred.
    EXPECT_EQ(backups[1].second, Load((dir / "read.m35").string()));
    ExpectSameTransferredBytes(backups[1].second, Image(1));
}

TEST_F(RadioSafetyCliTest, BackupThatCannotBeStoredNeverFailsTheTransfer) {
    // A regular file in the place of a parent folder: creating anything below it fails with "Not a
    // directory", whoever runs the test.
    TemporaryFolder::Write((dir / "plain").string(), "a file");
    fs::create_directory(dir / "shared");
    // Set with chmod because the mode given at creation is reduced by the umask, and the expected
    // message names exactly 0777.
    chmod((dir / "shared").c_str(), 0777);
    const struct {
        std::string folder;
        std::string reason;
    } cases[] = {
        {(dir / "plain/backups").string(), "Not a directory"},
        {(dir / "shared").string(),
         "the folder may be written by its group or others (mode 0777), who could change its "
         "backups"},
    };
    RadioProcess radio(dir, "radio");
    radio.Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Replaces the folder chosen in SetUp; the child started by Cli sees the new value.
        setenv("RK350_BACKUP_DIR", c.folder.c_str(), 1);
        const std::string line =
            "rk350-cli: backup not stored: " + c.folder + ": " + c.reason + "\n";

        const Run read = Cli({"read", "--port", radio.Link(), "-o", (dir / "read.m35").string()});
        // The transfer itself succeeded, so the status stays 0 and the missing backup shows only
        // as a line on standard error.
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_TRUE(Contains(read.err, line)) << read.err;
        EXPECT_TRUE(fs::exists(dir / "read.m35"));

        const Run write = Cli({"write", "--port", radio.Link(), SaveImage("w.m35", Image(2))});
        EXPECT_EQ(write.status, 0) << write.err;
        EXPECT_TRUE(Contains(write.err, line)) << write.err;
    }
    // The refused folder must be left untouched: neither the read nor the write may leave a file
    // there.
    EXPECT_TRUE(fs::is_empty(dir / "shared"));
}

TEST_F(RadioSafetyCliTest, BackupsListsNewestFirstWithModelBandAndChannelCount) {
    // The expected file names carry the hour 10, which the stored times give in UTC; another time
    // zone would change the names.
    setenv("TZ", "UTC", 1);
    const BackupStore store(backupFolder);
    // Model and band are set after Image has run, because Image itself puts 0 into the model byte.
    const auto withModel = [](std::uint8_t model, std::uint8_t band) {
        MemoryImage image = Image(model);
        image[Settings::ModelType] = model;
        image[Settings::BandIndex] = band;
        return image;
    };
    // 2024-01-05 10:11:12 and 10:11:13 UTC.
    ASSERT_TRUE(store.Store(withModel(0, 0), BackupDirection::Read, 1704449472).ok());
    // The same second as the read before it. Both can exist because the direction is part of the
    // file name, and the listing is expected to show the written one first.
    ASSERT_TRUE(store.Store(withModel(1, 3), BackupDirection::Written, 1704449472).ok());
    // Neither model 4 nor band 2 has a name, so the row must show the raw bytes. It also expects
    // 160 channels, where the rows for models 0 and 1 expect 200.
    ASSERT_TRUE(store.Store(withModel(4, 2), BackupDirection::Read, 1704449473).ok());
    TemporaryFolder::Write(backupFolder + "/20240105-000000-read.m35", "short");
    // Named by a clock that was far ahead: listed after every other.
    TemporaryFolder::Write(backupFolder + "/29990101-000000-read.m35", "short");
    // Does not have the form of a backup's name, so it must be missing from the listing below.
    TemporaryFolder::Write(backupFolder + "/notes.txt", "not a backup");

    const Run listed = Cli({"backups"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    // Columns are separated by tabs: file name, direction, model, band, channel count. For a file
    // that cannot be loaded, the reason takes the place of the last three, the row stays in the
    // list and the status is still 0.
    EXPECT_EQ(listed.out,
              "20240105-101113-read.m35\tread\t(no entry: the byte holds 4)\t(no entry: the "
              "byte holds 2)\t160\n"
              "20240105-101112-written.m35\twritten\tRK-350B\t200 - 299MHz\t200\n"
              "20240105-101112-read.m35\tread\tRK-350A\tVHF: 136-174MHz\t200\n"
              "20240105-000000-read.m35\tread\t(cannot be read: " +
                  backupFolder +
                  "/20240105-000000-read.m35: the file holds 5 bytes; a document file holds "
                  "8192)\n"
                  "29990101-000000-read.m35\tread\t(cannot be read: " +
                  backupFolder +
                  "/29990101-000000-read.m35: the file holds 5 bytes; a document file holds "
                  "8192)\n");

    // A folder that does not exist yet counts as having no backups: empty output and success, not
    // an error.
    setenv("RK350_BACKUP_DIR", (dir / "none-yet").c_str(), 1);
    const Run empty = Cli({"backups"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

TEST_F(RadioSafetyCliTest, NoVerbWritesItsOutputIntoTheBackupFolder) {
    // Nothing has stored a backup in this test, so the folder has to be made by hand. The link
    // needs a target, and the directory iterator at the end would throw on a missing folder.
    ASSERT_TRUE(std::filesystem::create_directories(backupFolder));
    const std::string plan = SaveImage("plan.m35", Image(1));
    const std::string table = (dir / "plan.tsv").string();
    // The plan, the table and the CSV file are real inputs, so that what each verb refuses is the
    // output path and not its input.
    TemporaryFolder::Write(table, Cli({"channels", plan}).out);
    const std::string csv = (dir / "plan.csv").string();
    ASSERT_EQ(Cli({"export", plan, "-o", csv}).status, 0);
    const std::string inside = backupFolder + "/kept.m35";
    // The folder named another way: through a link to it.
    std::filesystem::create_directory_symlink(backupFolder, dir / "link");
    const std::string throughLink = (dir / "link/kept.m35").string();
    // One row for each verb that takes an output file, with one more for the way through the link.
    // No radio runs in this test, so read has to refuse the folder without an answer from one.
    const std::vector<std::vector<std::string>> verbs = {
        {"new", inside},
        {"new", throughLink},
        {"apply", plan, table, "-o", inside},
        {"import", csv, "-o", inside},
        {"export", plan, "-o", backupFolder + "/kept.csv"},
        {"sort", plan, "-o", inside},
        {"clear", plan, "--rows", "1-2", "-o", inside},
        {"move", plan, "--from", "1", "--to", "5", "-o", inside},
        {"read", "--port", "COM1", "-o", inside},
    };
    for (const auto& args : verbs) {
        const Run run = Cli(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_TRUE(Contains(run.err, "Backups are kept as they were: choose another folder."))
            << args[0] << ": " << run.err;
    }
    // Counts the entries from the first to the end iterator; 0 means that no verb left even a
    // partial file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backupFolder),
                            std::filesystem::directory_iterator()),
              0);
}

TEST_F(RadioSafetyCliTest, VerifyPassesOnAGoodRadioAndFailsAtTheCorruptedAddress) {
    RadioProcess good(dir, "good");
    good.Start();
    const std::string file = SaveImage("plan.m35", Image(5));
    const Run verified = Cli({"write", "--verify", "--port", good.Link(), file});
    EXPECT_EQ(verified.status, 0) << verified.err;
    EXPECT_TRUE(Contains(verified.err, "Verifying...\n")) << verified.err;
    // Searched as one text, so the two lines must follow each other directly: the success of the
    // write is reported together with the verification.
    EXPECT_TRUE(Contains(verified.err, "Wrote " + file +
                                           " to the radio\n"
                                           "Verified: the radio holds what was written.\n"))
        << verified.err;

    RadioProcess corrupt(dir, "corrupt");
    // The simulator changes the byte at 0x0123 and saves what it holds to held.m35, which gives
    // the test an independent copy to compare the backup with.
    corrupt.Start({"--fault", "corrupt-at=0x0123", "--save", (dir / "held.m35").string()});
    const Run failed = Cli({"write", "--verify", "--port", corrupt.Link(), file});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(
        Contains(failed.err, "Verify failed: 1 bytes differ, first at 0x0123 (channel 18)\n"))
        << failed.err;
    // A write that fails its verification must not be announced as done, although all blocks were
    // sent.
    EXPECT_FALSE(Contains(failed.err, "Wrote "));

    // The good write stored the file; the failed one stored what the radio holds, as read.
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[1].first, "written");
    EXPECT_EQ(backups[1].second, Image(5));
    EXPECT_EQ(backups[0].first, "read");
    // The backup has to keep the wrong byte. Storing the intended image here would hide what the
    // radio really holds.
    EXPECT_NE(backups[0].second[0x0123], Image(5)[0x0123]);
    ExpectSameTransferredBytes(backups[0].second, Load((dir / "held.m35").string()));
}

TEST_F(RadioSafetyCliTest, IdentifyShowsTheRadioAndAReadFollowsOnceItGaveUp) {
    RadioProcess radio(dir, "radio");
    // The model byte given here comes back twice below: as the fifth byte of the identification
    // and on the line of its own.
    radio.Start({"--model", "0x05"});
    const Run identified = Cli({"identify", "--port", radio.Link()});
    EXPECT_EQ(identified.status, 0) << identified.err;
    EXPECT_EQ(identified.out, "Identification: 49 44 33 35 05 30 00 00\nModel byte: 0x05\n");
    EXPECT_TRUE(Contains(identified.err,
                         "The radio now waits for a confirmation: wait 2 s before the next "
                         "transfer.\n"));

    // Slightly longer than the 2 s the message asks for. A read started earlier would meet a radio
    // still waiting for the confirmation.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const Run read = Cli({"read", "--port", radio.Link(), "-o", (dir / "read.m35").string()});
    EXPECT_EQ(read.status, 0) << read.err;
}

// The exchange identify leaves open ends in the virtual radio after 2 s without a byte: a
// confirmation is acknowledged before that, and not after.
TEST_F(RadioSafetyCliTest, VirtualRadioWaitsForAGreetingAgainAfter2sOfQuiet) {
    RadioProcess radio(dir, "radio");
    radio.Start();
    // One wait on each side of the 2 s limit: with 0 ms the exchange is still open, with 2200 ms
    // it has ended.
    for (const int quietMs : {0, 2200}) {
        SCOPED_TRACE(quietMs);
        SystemSerialPort port;
        ASSERT_TRUE(port.Open(radio.Link()).ok());
        ASSERT_TRUE(port.SetTimeouts(SerialTimeouts{}));
        ASSERT_TRUE(port.SetLineSettings(SerialLineSettings{}));
        // Sends the bytes and returns how many came back, up to the expected number. Read must
        // report success even when nothing arrives; the 2200 ms round depends on getting 0 bytes
        // without an error.
        const auto exchange = [&port](std::vector<std::uint8_t> bytes, std::size_t expected) {
            EXPECT_TRUE(port.Write(bytes.data(), bytes.size()));
            std::vector<std::uint8_t> reply(expected == 0 ? 1 : expected);
            std::size_t received = 0;
            EXPECT_TRUE(port.Read(reply.data(), reply.size(), received));
            return received;
        };
        // The exchange goes in fixed steps: the greeting gets one byte, the question gets the
        // eight identification bytes, and the radio is then left waiting for 0x06.
        EXPECT_EQ(exchange({0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41}, 1), 1u);
        EXPECT_EQ(exchange({0x4D, 0x02}, 8), 8u);
        std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
        // After 0 ms the confirmation gets its one-byte answer; after 2200 ms the radio expects a
        // greeting again and stays quiet.
        EXPECT_EQ(exchange({0x06}, 1), quietMs == 0 ? 1u : 0u);
        port.Close();
        // Whatever came before, the radio is free for the next one after 2 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    }
}

TEST_F(RadioSafetyCliTest, IdentifyOfASilentRadioSaysWhatToCheck) {
    RadioProcess radio(dir, "radio");
    // The simulator is there and its port opens, but it never answers, so the error is about
    // communication and not about opening the port.
    radio.Start({"--fault", "silent"});
    const Run silent = Cli({"identify", "--port", radio.Link()});
    EXPECT_EQ(silent.status, 1);
    EXPECT_TRUE(silent.out.empty());
    EXPECT_TRUE(Contains(silent.err, ExpectedText::kCommunicationError +
                                         "\nCheck the cable, that the radio is switched on, "
                                         "and the port: " +
                                         radio.Link() + ".\n"))
        << silent.err;
    // One attempt: a single greeting, no question asked.
    EXPECT_FALSE(Contains(silent.err, "->"));

    // Maps a COM name to the simulator's link. The message must then name both the port the user
    // typed and the path it opens, with the variable that set it.
    setenv("RK350_COM2", radio.Link().c_str(), 1);
    const Run mapped = Cli({"identify", "--port", "COM2"});
    // Removed at once, since the environment is shared by all tests in this process.
    unsetenv("RK350_COM2");
    EXPECT_EQ(mapped.status, 1);
    EXPECT_TRUE(Contains(
        mapped.err, "and the port: COM2 opens " + radio.Link() + " (COM2 set by RK350_COM2).\n"))
        << mapped.err;
}

TEST_F(RadioSafetyCliTest, FourRadiosAtOnceOneFaultyTheOthersDoneAndStored) {
    // Held by pointer, so the RadioProcess objects stay in place while the vector grows.
    std::vector<std::unique_ptr<RadioProcess>> radios;
    for (const char* name : {"r1", "r2", "r3", "r4"}) {
        radios.push_back(std::make_unique<RadioProcess>(dir, name));
        std::vector<std::string> options = {"--save",
                                            (dir / (std::string(name) + ".m35")).string()};
        // The size is checked after the push, so 3 means that r3 gets the fault, with one healthy
        // radio still to come after it.
        if (radios.size() == 3) {
            options.insert(options.end(), {"--fault", "no-ack-at=300"});
        }
        radios.back()->Start(options);
    }
    const MemoryImage plan = Image(6);
    const Run run =
        Cli({"write", "--port", radios[0]->Link(), "--port", radios[1]->Link(), "--port",
             radios[2]->Link(), "--port", radios[3]->Link(), SaveImage("plan.m35", plan)});

    // One failed port is enough for status 1, even though the other three finished.
    EXPECT_EQ(run.status, 1);
    // Results come in the order the ports were given, one line each. The substr(1) drops the first
    // character of the message for this line; standard error below carries the message whole.
    EXPECT_EQ(run.out, radios[0]->Link() + ": done\n" + radios[1]->Link() + ": done\n" +
                           radios[2]->Link() +
                           ": failed: " + ExpectedText::kProgramInterrupt.substr(1) + "\n" +
                           radios[3]->Link() + ": done\n");
    // Each port's own lines on standard error.
    EXPECT_TRUE(Contains(run.err, radios[2]->Link() + ": " + ExpectedText::kProgramInterrupt));
    // The radio after the faulty one still reaches its last block, so one failure does not stop
    // the others.
    EXPECT_TRUE(Contains(run.err, radios[3]->Link() + ": 609/609\n"));
    // Indexes into the list, while the files count from 1: 0, 1 and 3 stand for r1, r2 and r4.
    for (int i : {0, 1, 3}) {
        ExpectSameTransferredBytes(Load((dir / ("r" + std::to_string(i + 1) + ".m35")).string()),
                                   plan);
    }
    EXPECT_FALSE(fs::exists(dir / "r3.m35"));
    // One backup for the one image written to three radios.
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].first, "written");
    EXPECT_EQ(backups[0].second, plan);
}

TEST_F(RadioSafetyCliTest, ManyRadiosVerifiedEachOnItsOwn) {
    RadioProcess good(dir, "good");
    RadioProcess corrupt(dir, "corrupt");
    RadioProcess alsoCorrupt(dir, "also-corrupt");
    good.Start();
    // Both faulty radios damage the same address in the same way, which makes their read-backs
    // identical.
    corrupt.Start({"--fault", "corrupt-at=0x1FE0"});
    alsoCorrupt.Start({"--fault", "corrupt-at=0x1FE0"});
    const Run run = Cli({"write", "--verify", "--port", good.Link(), "--port", corrupt.Link(),
                         "--port", alsoCorrupt.Link(), SaveImage("plan.m35", Image(7))});

    EXPECT_EQ(run.status, 1);
    const std::string failed =
        ": failed: Verify failed: 1 bytes differ, first at 0x1FE0 (settings)\n";
    EXPECT_EQ(run.out,
              good.Link() + ": verified\n" + corrupt.Link() + failed + alsoCorrupt.Link() + failed);
    // The image written once, and the two radios' identical read-backs once.
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    // Accepts the written backup at either position: if the first is a read, the second must be
    // the written one.
    EXPECT_EQ(backups[0].first == "read" ? backups[1].first : backups[0].first, "written");
}

TEST_F(RadioSafetyCliTest, APortNamedTwiceIsAUsageError) {
    RadioProcess radio(dir, "radio");
    radio.Start();
    // The simulator's link points to the terminal device itself. The error message is expected to
    // name this final path, whichever names were given.
    const std::string target = fs::read_symlink(radio.Link()).string();
    fs::create_symlink(radio.Link(), dir / "second-link");
    setenv("RK350_COM3", target.c_str(), 1);
    const std::string file = SaveImage("plan.m35", Image(8));
    // Pairs that are equal only once resolved: link and device, a link to a link, a mapped COM
    // name and a link, and last the same name twice.
    const std::vector<std::vector<std::string>> twice = {
        {radio.Link(), target},
        {(dir / "second-link").string(), radio.Link()},
        {"COM3", radio.Link()},
        {"COM3", "COM3"},
    };
    for (const auto& ports : twice) {
        SCOPED_TRACE(ports[0] + " " + ports[1]);
        const Run run = Cli({"write", "--port", ports[0], "--port", ports[1], file});
        // Status 2 marks a usage error, apart from the 1 of a failed transfer.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "rk350-cli write: " + ports[0] + " and " + ports[1] +
                                          " are one port (" + target + ")\n"))
            << run.err;
    }
    unsetenv("RK350_COM3");
    // The command was refused before any transfer, so nothing may have been stored.
    EXPECT_TRUE(Backups().empty());
}

// Runs `args` with standard error on a pseudo-terminal; gives the exit status and all it showed.
std::pair<int, std::string> RunOnTerminal(const std::vector<std::string>& args,
                                          const std::string& outPath) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {-1, {}};
    }
    // ptsname returns a static buffer that a later call may overwrite, so the name is copied at
    // once.
    const std::string name = ptsname(master);
    // Held open until the program has ended, so the reader never sees a hang-up before.
    const int slave = open(name.c_str(), O_RDWR | O_NOCTTY);
    std::string shown;
    // Has to read while the program runs: a terminal's buffer is small, and a program blocked on a
    // full one would never end.
    std::thread reader([&] {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(master, buffer, sizeof buffer)) > 0) {
            shown.append(buffer, static_cast<std::size_t>(got));
        }
    });
    const int status = WaitForProcess(StartProcess(args, outPath, name));
    // The order matters. Closing the last open slave makes the pending read on the master fail,
    // which ends the loop; only after the join may this thread use the collected text and close
    // the master.
    close(slave);
    reader.join();
    close(master);
    return {status, shown};
}

TEST_F(RadioSafetyCliTest, ProgressOnATerminalIsRedrawnAtMostTenTimesASecond) {
    RadioProcess first(dir, "first");
    RadioProcess second(dir, "second");
    first.Start();
    second.Start();
    const std::string file = SaveImage("plan.m35", Image(9));
    // The same file goes to one radio and then to two, because the single bar and the board of
    // several rows draw in different ways.
    for (const std::vector<std::string>& ports :
         {std::vector<std::string>{first.Link()},
          std::vector<std::string>{first.Link(), second.Link()}}) {
        SCOPED_TRACE(ports.size());
        std::vector<std::string> args = {RK350_CLI, "write", file};
        for (const std::string& port : ports) {
            args.insert(args.end(), {"--port", port});
        }
        // A steady clock, so a change of the system time cannot distort the limit on redraws.
        const auto start = std::chrono::steady_clock::now();
        const auto [status, shown] = RunOnTerminal(args, (dir / "cli.out").string());
        ASSERT_EQ(status, 0) << shown;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // One bar is drawn "\r[" in place; the board redraws all its rows after "\x1b[J".
        const std::string redraw = ports.size() == 1 ? "\r[" : "\x1b[J";
        std::size_t redraws = 0;
        // Counts each place where the redraw sequence begins, moving on one character after every
        // hit.
        for (std::size_t at = shown.find(redraw); at != std::string::npos;
             at = shown.find(redraw, at + 1)) {
            ++redraws;
        }
        // Without a lower bound, a run that drew nothing would pass the limit below. That limit
        // grows with the time taken: a run of 2 s may redraw 2 * 10 + 8 = 28 times.
        EXPECT_GE(redraws, 3u) << shown;
        // 610 blocks would give 610 redraws; a few more come with the lines and the end.
        EXPECT_LE(static_cast<double>(redraws), seconds * 10 + 8) << seconds << " s";
        // The full bar must appear even if the last block falls inside the pause between two
        // redraws.
        EXPECT_TRUE(Contains(shown, "[########################################] 609/609")) << shown;
    }
}

}  // namespace
