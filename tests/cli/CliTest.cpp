/*
 * Runs the verbs of rk350-cli on files in a temporary folder and holds exit status, output text
 * and resulting bytes to exact expectations. A test writes its inputs, calls Invoke with the
 * arguments, then reads back what the verb printed or stored. Expected images come from library
 * calls such as MemoryImage::NewImage and EncodeChannelRow, or from bytes set by hand where a verb
 * must keep what the table does not show. Relative names in the arguments and paths from At mean
 * the same folder, so leftovers show up there. Order matters inside a test, since later cases
 * reuse files that earlier steps made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliVerbs.h"
#include "files/ChannelTableText.h"
#include "files/ImageDump.h"
#include "files/M35File.h"
#include "image/ChannelRow.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kHeader =
    "Channel NO.\tRX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN Lock\tChannel Name\n";

TEST_F(CliVerbs, ExitStatusesOfEachVerb) {
    // The cases below read plain.m35, so a failure here stops the test instead of failing each of
    // them.
    ASSERT_EQ(Invoke({"new", "plain.m35"}).status, 0);
    // 100 zero bytes are far from a whole image, so loading this file must fail although it
    // exists. The missing.m35 cases cover the other way a load fails.
    TemporaryFolder::Write(At("short.m35"), std::string(100, '\0'));
    TemporaryFolder::Write(At("plan.tsv"), kHeader + "Pr\t145.5\t145.5\t\t\tHigh\tLock\tCALL\n");
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 stands for a wrong command line and 1 for a file that cannot be used. The check
    // verb differs: it needs 1 for channels outside the band, so an unreadable file gives 2 there.
    // An empty argument list counts as a usage error, while --help succeeds even without the
    // operands a verb otherwise requires.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--help"}, 0},
        {{"frobnicate"}, 2},
        {{"new"}, 2},
        {{"new", "a.m35", "b.m35"}, 2},
        {{"new", "--force", "a.m35"}, 2},
        {{"new", "--help"}, 0},
        {{"channels", "plain.m35"}, 0},
        {{"channels", "missing.m35"}, 1},
        {{"channels", "short.m35"}, 1},
        {{"channels"}, 2},
        {{"dump", "plain.m35"}, 0},
        {{"dump", "short.m35"}, 1},
        {{"dump", "--help"}, 0},
        {{"info", "plain.m35"}, 0},
        {{"info", "missing.m35"}, 1},
        {{"info", "-x", "plain.m35"}, 2},
        {{"apply", "plain.m35", "plan.tsv"}, 2},
        {{"apply", "plain.m35", "plan.tsv", "-o"}, 2},
        {{"apply", "--new", "plain.m35", "plan.tsv", "-o", "x.m35"}, 2},
        {{"apply", "plain.m35", "missing.tsv", "-o", "x.m35"}, 1},
        {{"apply", "short.m35", "plan.tsv", "-o", "x.m35"}, 1},
        {{"apply", "--help"}, 0},
        {{"check", "plain.m35"}, 0},
        {{"check", "missing.m35"}, 2},
        {{"check", "short.m35"}, 2},
        {{"check"}, 2},
        {{"check", "plain.m35", "plain.m35"}, 2},
        {{"check", "-v", "plain.m35"}, 2},
        {{"check", "--help"}, 0},
    };
    for (const Case& c : cases) {
        const CliRun run = Invoke(c.args);
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
        // Success must leave stderr empty, and a failure must print at least one complete line
        // there, so no verb fails silently.
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << line;
        } else {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n') >= 1, true) << line;
        }
    }
    // The refused apply and new cases name these outputs; neither a usage error nor an unusable
    // input may leave a file behind.
    EXPECT_FALSE(fs::exists(At("x.m35")));
    EXPECT_FALSE(fs::exists(At("a.m35")));
}

TEST_F(CliVerbs, OfflineVerbsShowTheFile) {
    ASSERT_EQ(Invoke({"new", "plain.m35"}).status, 0);
    // The length is passed explicitly because an image may contain NUL bytes, at which a string
    // built from the pointer alone would end.
    EXPECT_EQ(
        TemporaryFolder::Read(At("plain.m35")),
        std::string(reinterpret_cast<const char*>(MemoryImage::NewImage().data()), kImageSize));

    const CliRun channels = Invoke({"channels", "plain.m35"});
    EXPECT_EQ(channels.out, FormatChannelTable(MemoryImage::NewImage(), 200));
    // 21 is the length of the first two rows: "Pr", 7 tabs and a newline make 10, and "  1", 7
    // tabs and a newline make 11. Empty cells still keep their tabs.
    EXPECT_EQ(channels.out.substr(0, kHeader.size() + 21),
              kHeader + "Pr\t\t\t\t\t\t\t\n  1\t\t\t\t\t\t\t\n");

    EXPECT_EQ(Invoke({"dump", "plain.m35"}).out, FormatImageDump(MemoryImage::NewImage()));

    const CliRun info = Invoke({"info", "plain.m35"});
    EXPECT_EQ(
        info.out,
        "Model Type: RK-350A\nFrequency: VHF: 136-174MHz\nChannels: 200\nTime out timer(TOT): 1m\n"
        "Squelch Level: 5\nBeep: On\nCall Tone: 1\nBattery Save: 0.4\nChannel Display: Off\n"
        "Priority Scan: Off\nBusy: Off\nPri-scanning  time: 3s\nScan Mode: CO\nKeypad lock: "
        "Manual\n"
        "LED: Auto\nMode: Frequency\nEncoder: On\nVoice Sensitivity: OFF\nStep: 25k\n");

    // A model byte without an entry must be reported with its value, not replaced by a default. It
    // also changes the row count: this image shows 160 channels, so its table has 161 lines with
    // the header.
    MemoryImage odd = MemoryImage::NewImage();
    odd[Settings::ModelType] = 4;
    ASSERT_TRUE(SaveM35File(At("odd.m35"), odd).ok());
    const CliRun oddInfo = Invoke({"info", "odd.m35"});
    EXPECT_NE(oddInfo.out.find("Model Type: (no entry: the byte holds 4)\n"), std::string::npos)
        << oddInfo.out;
    EXPECT_NE(oddInfo.out.find("Channels: 160\n"), std::string::npos);
    const std::string oddTable = Invoke({"channels", "odd.m35"}).out;
    EXPECT_EQ(std::count(oddTable.begin(), oddTable.end(), '\n'), 161);

    const CliRun shortFile = Invoke({"channels", "missing.m35"});
    EXPECT_EQ(shortFile.err, "rk350-cli: missing.m35: No such file or directory\n");
    // Comparing the whole folder listing shows that the reading verbs created nothing: the two
    // files are the ones new and SaveM35File made.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"odd.m35", "plain.m35"}))
        << "no 1.txt, no leftovers";
}

TEST_F(CliVerbs, ApplyWritesTheRowsGiven) {
    // The frequencies are given as 146.52 and come back as 146.52000, so the check on the table
    // below also covers the conversion to five decimals.
    TemporaryFolder::Write(At("plan.tsv"),
                           kHeader + "  2\t146.52\t146.52\t88.5\t88.5\tMiddle\tUnLock\tRPT\n");
    const CliRun run = Invoke({"apply", "--new", "plan.tsv", "-o", "out.m35"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Result<M35Contents> out = LoadM35File(At("out.m35"));
    ASSERT_TRUE(out.ok());
    const std::string table = Invoke({"channels", "out.m35"}).out;
    EXPECT_NE(table.find("\n  2\t146.52000\t146.52000\t88.5\t88.5\tMiddle\tUnLock\tRPT\n"),
              std::string::npos);
    // The lambda builds the expected image by encoding row 2 into a new image. Comparing whole
    // images catches a stray change in any other row or in the settings, which a look at the
    // printed table could miss.
    EXPECT_EQ(out.value().image, [] {
        MemoryImage expected = MemoryImage::NewImage();
        EncodeChannelRow(expected, 2,
                         {{"146.52000", "146.52000", "88.5", "88.5", "Middle", "UnLock", "RPT"}});
        return expected;
    }()) << "only the row given is stored";

    // Editing the result in place keeps the rows the table leaves out.
    TemporaryFolder::Write(At("edit.tsv"), kHeader + "Pr\t433.5\t\t\t\tLow\tLock\t\n");
    // Input and output are the same file, so the image must be read completely before it is
    // replaced. Only Pr is in the table; row 2 from the first apply has to survive.
    ASSERT_EQ(Invoke({"apply", "out.m35", "edit.tsv", "-o", "out.m35"}).status, 0);
    const std::string edited = Invoke({"channels", "out.m35"}).out;
    EXPECT_NE(edited.find("\nPr\t433.50000\t\t\t\tLow\tLock\t\n"), std::string::npos);
    EXPECT_NE(edited.find("\n  2\t146.52000\t"), std::string::npos);
    EXPECT_FALSE(fs::exists(At("1.txt")));
}

TEST_F(CliVerbs, ApplyTakesTonesByValueAndFrequenciesWithADecimalComma) {
    // Each cell is written in a form the table itself never prints: a comma as decimal sign, "100"
    // and "0100.0" for 100.0, "67.00" for 67.0 and "d023n" for D023N. All must come back in the
    // printed form, which shows that tones are matched by value and not by spelling.
    TemporaryFolder::Write(At("plan.tsv"),
                           kHeader + "  3\t146,52\t145,5\t100\t67.00\tHigh\tLock\t\n" +
                               "  4\t433,0125\t433.0125\t0100.0\td023n\tLow\tLock\t\n");
    const CliRun run = Invoke({"apply", "--new", "plan.tsv", "-o", "out.m35"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = Invoke({"channels", "out.m35"}).out;
    EXPECT_NE(table.find("\n  3\t146.52000\t145.50000\t100.0\t67.0\tHigh\tLock\t\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("\n  4\t433.01250\t433.01250\t100.0\tD023N\tLow\tLock\t\n"),
              std::string::npos)
        << table;
}

TEST_F(CliVerbs, OutputTakesItsShortAndLongForms) {
    TemporaryFolder::Write(At("plan.tsv"), kHeader + "Pr\t145.5\t145.5\t\t\tHigh\tLock\tCALL\n");
    // Only the first element spells out its type, which fixes the element type of the list; the
    // other braces then convert to it.
    for (const std::vector<std::string>& output :
         {std::vector<std::string>{"-o", "a.m35"}, {"--output", "b.m35"}, {"--output=c.m35"}}) {
        std::vector<std::string> args = {"apply", "--new", "plan.tsv"};
        args.insert(args.end(), output.begin(), output.end());
        const CliRun run = Invoke(args);
        EXPECT_EQ(run.status, 0) << output.front() << ": " << run.err;
    }
    for (const char* name : {"a.m35", "b.m35", "c.m35"}) {
        // The three spellings must give byte-identical files, and the size check rules out that
        // they agree only because all are empty or cut.
        EXPECT_EQ(TemporaryFolder::Read(At(name)), TemporaryFolder::Read(At("a.m35"))) << name;
        EXPECT_EQ(TemporaryFolder::Read(At(name)).size(), kImageSize) << name;
    }
}

TEST_F(CliVerbs, ARefusedApplyWritesNothing) {
    ASSERT_EQ(Invoke({"new", "kept.m35"}).status, 0);
    const std::string kept = TemporaryFolder::Read(At("kept.m35"));
    // Each table breaks one rule in its first row. 145.0025 MHz is 145002.5 kHz, which is 29000.5
    // steps of 5 kHz and 23200.4 steps of 6.25 kHz, so it fits neither. The second table has 2
    // cells instead of 8, 999 lies beyond row 199, D000N is no listed tone, and of "ab" the
    // message names the first bad character.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {kHeader + "  1\t145.0025\t\t\t\t\t\t\n",
         "rk350-cli: bad.tsv: line 2, row \"1\", column \"RX Freq\": Error data "
         "Value\xEF\xBC\x8CPlease input "
         "according the step value(6.25K/5k)\n"},
        {kHeader + "  1\t145.5\n",
         "rk350-cli: bad.tsv: line 2: 2 columns; a row has 8, separated by tabs\n"},
        {kHeader + "999\t\t\t\t\t\t\t\n",
         "rk350-cli: bad.tsv: line 2: \"999\" is not a row of this table (Pr, 1 to 199)\n"},
        {kHeader + "  1\t145.5\t145.5\tD000N\t\t\t\t\n",
         "rk350-cli: bad.tsv: line 2, row \"1\", column \"QT/DQT Dec\": \"D000N\" is not a tone of "
         "the list (e.g. OFF, "
         "67.0, D023N)\n"},
        {kHeader + "  1\t\t\t\t\t\t\tab\n",
         "rk350-cli: bad.tsv: line 2, row \"1\", column \"Channel Name\": \"ab\" holds 'a'; a name "
         "takes 0-9, A-Z, - and "
         "_\n"},
    };
    // Every bad table is tried twice: against a new image, where no output may appear, and in
    // place on kept.m35, whose bytes must stay as they were. The error text is compared only for
    // the first run.
    for (const auto& [table, error] : tables) {
        TemporaryFolder::Write(At("bad.tsv"), table);
        const CliRun fresh = Invoke({"apply", "--new", "bad.tsv", "-o", "new.m35"});
        EXPECT_EQ(fresh.status, 1);
        EXPECT_EQ(fresh.err, error);
        EXPECT_EQ(fresh.out, "");
        EXPECT_EQ(Invoke({"apply", "kept.m35", "bad.tsv", "-o", "kept.m35"}).status, 1);
        EXPECT_EQ(TemporaryFolder::Read(At("kept.m35")), kept);
    }
    // Neither new.m35 nor a temporary file may remain after the ten refused runs.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"bad.tsv", "kept.m35"}));
}

// A NUL byte cannot cut a message short, a control byte reaches no terminal and a huge cell is not
// echoed whole.
TEST_F(CliVerbs, MessagesQuoteInputEscapedAndCut) {
    // The carriage return is part of the file name, so the message about this file has to escape a
    // name as well as quote content.
    TemporaryFolder::Write(At("t\r.tsv"), "not a table\n");
    // The length 13 is 3 characters of label, 7 tabs and A, NUL, B. Without it the string would
    // end at the NUL. The newline falls outside the count, so this last row ends at the end of the
    // file.
    TemporaryFolder::Write(At("nul.tsv"), kHeader + std::string("  7\t\t\t\t\t\t\tA\0B\n", 13));
    // The TX Power cell holds 1048576 letters; the message may show 40 of them followed by "...".
    TemporaryFolder::Write(At("huge.tsv"),
                           kHeader + "  7\t145.5\t\t\t\t" + std::string(1 << 20, 'H') + "\t\t\n");
    // The expected texts pin down the escapes: \0 and \r by name, other control bytes as \x and
    // two hex digits. A lone 0xFF is escaped too, while the valid UTF-8 pair in the last name
    // passes unchanged. That name is longer than the 40 characters a quoted cell gets and still
    // appears whole.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"apply", "--new", "nul.tsv", "-o", "x.m35"},
         "rk350-cli: nul.tsv: line 2, row \"7\", column \"Channel Name\": \"A\\0B\" holds '\\0'; a "
         "name takes 0-9, A-Z, - and _\n"},
        {{"apply", "--new", "huge.tsv", "-o", "x.m35"},
         "rk350-cli: huge.tsv: line 2, row \"7\", column \"TX Power\": \"" + std::string(40, 'H') +
             "...\" is not a power (High, Middle, Low or empty)\n"},
        {{"fr\x1B[2J"}, "rk350-cli: unknown verb \"fr\\x1B[2J\" (see rk350-cli --help)\n"},
        {{"new", "--\x07", "x.m35"},
         "rk350-cli new: unknown option --\\x07\nusage: rk350-cli new OUT.m35 (see rk350-cli new "
         "--help)\n"},
        // File names are escaped the same way, whole and without quotes.
        {{"info", "no\x1B[2J"}, "rk350-cli: no\\x1B[2J: No such file or directory\n"},
        {{"new", "dir\xFF/x.m35"}, "rk350-cli: dir\\xFF/x.m35: No such file or directory\n"},
        {{"apply", "--new", "t\r.tsv", "-o", "x.m35"},
         "rk350-cli: t\\r.tsv: line 1: the first line must be the header of rk350-cli channels "
         "(Channel NO., RX Freq, ...)\n"},
        {{"info", "Caf\xC3\xA9 " + std::string(60, 'x') + ".m35"},
         "rk350-cli: Caf\xC3\xA9 " + std::string(60, 'x') + ".m35: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Invoke(c.args);
        // The cases mix usage errors with file errors, which have different statuses, so only
        // failure itself is required here; the message is compared exactly.
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists(At("x.m35")));
}

// A pipe without a writer is read as empty at once and refused as such; a pipe with a writer is
// read
// (`<(...)`); a device without end is read only up to the size a table or CSV may have; a record
// of endless commas is refused without a field kept for each.
TEST_F(CliVerbs, ReadingNeverWaitsForEverNorTakesWithoutEnd) {
    // An ordinary blocking open of a FIFO for reading waits until someone opens it for writing.
    // Nobody does here, so a verb that opened these plainly would hang the test.
    for (const char* name : {"pipe.m35", "pipe.toml", "pipe.tsv", "pipe.csv"}) {
        ASSERT_EQ(mkfifo(At(name).c_str(), 0600), 0);
    }
    ASSERT_EQ(Invoke({"new", "plan.m35"}).status, 0);
    TemporaryFolder::Write(At("commas.csv"), "Location,Name,Frequency\n" +
                                                 std::string(1 << 20, ',') + "\n1,A,146.52\n");
    // Each kind of input has its own wording for emptiness: an image names its size, a table its
    // header and a CSV its header line. /dev/zero never ends, so the 16 MB limit must act while
    // reading; waiting for the end of the input to learn its size would never finish.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"info", "pipe.m35"},
         "rk350-cli: pipe.m35: nothing came from this pipe or device; a document file holds 8192 "
         "bytes\n"},
        {{"info", "pipe.toml"}, "rk350-cli: pipe.toml: nothing came from this pipe or device\n"},
        {{"apply", "--new", "pipe.tsv", "-o", "x.m35"},
         "rk350-cli: pipe.tsv: the table is empty; its first line must be the header of rk350-cli "
         "channels\n"},
        {{"import", "pipe.csv", "-o", "x.m35"},
         "rk350-cli: pipe.csv: the file is empty; a channel CSV starts with a header line "
         "(Location,Name,Frequency,...)\n"},
        {{"apply", "--new", "/dev/zero", "-o", "x.m35"},
         "rk350-cli: /dev/zero: the table is larger than 16 MB, far more than a table of 200 rows "
         "takes; it is not read\n"},
        {{"import", "commas.csv", "-o", "x.m35"},
         "commas.csv:2: refused: 1048577 fields, more than the 256 a record may have\n"
         "rk350-cli: commas.csv: 1 line refused, so nothing is written (--skip-invalid imports "
         "the others)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const CliRun run = Invoke(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists(At("x.m35")));

    // The text printed by the channels verb is used as it stands as a table for apply, so this
    // also covers the round trip.
    TemporaryFolder::Write(At("plan.tsv"), Invoke({"channels", "plan.m35"}).out);
    // Process substitution needs bash, not a plain sh. It hands the tool a pipe that sed writes
    // to, perhaps only after the tool has opened it, so an empty pipe with a writer must not count
    // as end of input. The sed command replaces Pr with itself and passes the table through. With
    // exec the tool takes over the shell's process, so the status waited for is the tool's own.
    const pid_t shell = StartProcess(
        {"/bin/bash", "-c",
         std::string("exec ") + RK350_CLI + " apply --new <(sed s/^Pr/Pr/ plan.tsv) -o x.m35"},
        At(".out"), At(".err"), folder_.path());
    EXPECT_EQ(WaitForProcess(shell), 0) << TemporaryFolder::Read(At(".err"));
    EXPECT_TRUE(fs::exists(At("x.m35")));
}

// No verb writes its output over one of its inputs, by name, link or hard link; the image a verb
// edits in place may be replaced.
TEST_F(CliVerbs, AnOutputThatIsAnInputIsRefused) {
    ASSERT_EQ(Invoke({"new", "plan.m35"}).status, 0);
    const std::string table = kHeader + "  1\t145.5\t\t\t\t\t\t\n";
    TemporaryFolder::Write(At("t.tsv"), table);
    // The targets are relative and resolve from the folder of the link. A hard link has no target
    // to follow: both names are equal entries for one file, so only comparing the identity of the
    // files can reveal it.
    fs::create_symlink("t.tsv", At("link.tsv"));
    fs::create_hard_link(At("t.tsv"), At("hard.tsv"));
    fs::create_symlink("plan.m35", At("plan-link.m35"));
    const std::string plan = TemporaryFolder::Read(At("plan.m35"));
    // The message adds "(the same file)" when the two names differ and leaves it out when they are
    // equal. Export may not write over its image, while apply, move, sort and clear may, even
    // through a link. The import cases name files that are no channel CSV and still get the
    // message about the output, so that check comes before the content is parsed.
    const struct {
        std::vector<std::string> args;
        std::string err;  // empty: done
    } cases[] = {
        {{"apply", "plan.m35", "t.tsv", "-o", "t.tsv"},
         "rk350-cli: the output t.tsv would replace the input t.tsv; give the output another "
         "name\n"},
        {{"apply", "--new", "t.tsv", "--output=t.tsv"},
         "rk350-cli: the output t.tsv would replace the input t.tsv; give the output another "
         "name\n"},
        {{"apply", "plan.m35", "t.tsv", "-o", "link.tsv"},
         "rk350-cli: the output link.tsv would replace the input t.tsv (the same file); give the "
         "output another name\n"},
        {{"apply", "plan.m35", "link.tsv", "-o", "hard.tsv"},
         "rk350-cli: the output hard.tsv would replace the input link.tsv (the same file); give "
         "the output another name\n"},
        {{"apply", "plan.m35", "t.tsv", "-o", "plan-link.m35"}, ""},
        {{"apply", "plan.m35", "t.tsv", "-o", "plan.m35"}, ""},
        {{"export", "plan.m35", "-o", "plan-link.m35"},
         "rk350-cli: the output plan-link.m35 would replace the input plan.m35 (the same file); "
         "give the output another name\n"},
        {{"import", "hard.tsv", "-o", "t.tsv"},
         "rk350-cli: the output t.tsv would replace the input hard.tsv (the same file); give the "
         "output another name\n"},
        {{"import", "t.tsv", "--into", "plan.m35", "-o", "hard.tsv"},
         "rk350-cli: the output hard.tsv would replace the input t.tsv (the same file); give the "
         "output another name\n"},
        {{"move", "plan.m35", "--from", "1", "--to", "2", "-o", "plan-link.m35"}, ""},
        {{"sort", "plan-link.m35", "--by", "rx", "-o", "plan.m35"}, ""},
        {{"clear", "plan.m35", "--rows", "2", "-o", "plan.m35"}, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = Invoke(c.args);
        EXPECT_EQ(run.status, c.err.empty() ? 0 : 1) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.err, c.err);
        // Checked after the successful runs as well, since they read the table and must not touch
        // it either.
        EXPECT_TRUE(TemporaryFolder::Read(At("t.tsv")) == table) << "the table is kept";
    }
    // The channel that apply puts in row 1 is moved to row 2, and sort brings it back to row 1.
    // The final clear of row 2 therefore does not erase it, and the image still differs from the
    // empty one.
    EXPECT_NE(TemporaryFolder::Read(At("plan.m35")), plan) << "edited in place";
    // Writing to plan-link.m35 must change the file it points to. Replacing the name itself would
    // turn the link into a separate file and leave plan.m35 with the old content.
    EXPECT_TRUE(fs::is_symlink(At("plan-link.m35")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"hard.tsv", "link.tsv", "plan-link.m35",
                                                   "plan.m35", "t.tsv"}));
}

// Every verb that writes a file checks the output's folder before its work.
TEST_F(CliVerbs, AnOutputFolderThatDoesNotExistIsRefusedFirst) {
    ASSERT_EQ(Invoke({"new", "plan.m35"}).status, 0);
    TemporaryFolder::Write(At("t.tsv"), kHeader);
    // The inputs named here exist, so the missing folder is the only thing to report, apart from
    // t.tsv, which is no CSV. The comparison below takes the whole of stderr, so a second message
    // about the input would fail it.
    const std::vector<std::vector<std::string>> cases = {
        {"new", "no/such/out.m35"},
        {"apply", "plan.m35", "t.tsv", "-o", "no/such/out.m35"},
        {"export", "plan.m35", "-o", "no/such/out.m35"},
        {"import", "t.tsv", "-o", "no/such/out.m35"},  // no CSV: the folder is refused first
        {"move", "plan.m35", "--from", "1", "--to", "2", "-o", "no/such/out.m35"},
        {"sort", "plan.m35", "--by", "rx", "-o", "no/such/out.m35"},
        {"clear", "plan.m35", "--rows", "2", "-o", "no/such/out.m35"},
    };
    for (const auto& args : cases) {
        const CliRun run = Invoke(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.err, "rk350-cli: no/such/out.m35: No such file or directory\n") << args[0];
    }
}

TEST_F(CliVerbs, CheckListsTheChannelsOutsideTheBand) {
    // Row 1 sits exactly on both edges of 136-174 MHz, and row 199 lies 5 kHz below the lower one.
    // Row 10 has its two frequencies in different bands, and row 199 has no TX frequency.
    TemporaryFolder::Write(At("plan.tsv"), kHeader +
                                               "Pr\t433.5\t433.5\t\t\tLow\tUnLock\t\n"
                                               "  1\t136\t174\t\t\tLow\tUnLock\tEDGES\n"
                                               "  2\t146.52\t146.52\t\t\tLow\tUnLock\t\n"
                                               " 10\t146.52\t450\t\t\tHigh\tUnLock\tSPLIT\n"
                                               "199\t135.995\t\t\t\tLow\tUnLock\t\n");
    ASSERT_EQ(Invoke({"apply", "--new", "plan.tsv", "-o", "plan.m35"}).status, 0);
    const MemoryImage plan = LoadM35File(At("plan.m35")).value().image;
    struct Case {
        std::uint8_t bandIndex;
        int status;
        std::string out;
        std::string err;
    };
    // With band 0 the edges count as inside, so row 1 passes, while row 10 is listed for its TX
    // alone: 3 channels. With 300 - 480MHz, Pr fits at 433.5 and the other four are listed; for
    // row 10 it is now the RX that lies outside. A byte that names no band leaves nothing to
    // compare with, so the status is 0 and only stderr says so.
    const Case cases[] = {
        {0, 1, "Pr\t433.50000\t433.50000\n 10\t146.52000\t450.00000\n199\t135.99500\t\n",
         "rk350-cli check: band.m35: 3 channels lie outside the band VHF: 136-174MHz set in "
         "Model "
         "Information\n"},
        {4, 1,
         "  1\t136.00000\t174.00000\n  2\t146.52000\t146.52000\n 10\t146.52000\t450.00000\n"
         "199\t135.99500\t\n",
         "rk350-cli check: band.m35: 4 channels lie outside the band 300 - 480MHz set in Model "
         "Information\n"},
        {6, 0, "",
         "rk350-cli check: band.m35: the band byte holds 6, which names no band of Model "
         "Information; nothing is checked\n"},
    };
    for (const Case& c : cases) {
        // Each case starts again from the same plan and changes one byte, so differences in the
        // result come from the band alone.
        MemoryImage image = plan;
        image[Settings::BandIndex] = c.bandIndex;
        ASSERT_TRUE(SaveM35File(At("band.m35"), image).ok());
        const CliRun run = Invoke({"check", "band.m35"});
        EXPECT_EQ(run.status, c.status) << int(c.bandIndex);
        EXPECT_EQ(run.out, c.out) << int(c.bandIndex);
        EXPECT_EQ(run.err, c.err) << int(c.bandIndex);
    }

    // The channels and info verbs say nothing of the band check.
    EXPECT_EQ(Invoke({"channels", "plan.m35"}).out, FormatChannelTable(plan, 200));
    // This plan does hold channels outside its band, so the empty stderr shows that info leaves
    // the matter to check.
    EXPECT_EQ(Invoke({"info", "plan.m35"}).err, "");
}

TEST_F(CliVerbs, TheDemoPlanFitsItsBand) {
    // The demo image comes from outside the temporary folder, by the path in RK350_DEMO_IMAGE. A
    // status of 0 alone could also mean that its band byte names no band.
    const CliRun demo = Invoke({"check", RK350_DEMO_IMAGE});
    EXPECT_EQ(demo.status, 0) << demo.out;
    EXPECT_EQ(demo.out, "");
}

TEST_F(CliVerbs, AnOutputThatCannotBeWrittenFails) {
    ASSERT_EQ(Invoke({"new", "plain.m35"}).status, 0);
    // The second argument sends the standard output to /dev/full, where writes fail with "No space
    // left on device". With buffered output such an error may appear only at the flush, so the
    // verb has to look at the result of that too.
    const CliRun full = Invoke({"channels", "plain.m35"}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "rk350-cli: cannot write the output: No space left on device\n");
    MemoryImage outside = MemoryImage::NewImage();
    outside.Record(3)[3] = 0x45;  // 450 MHz
    ASSERT_TRUE(SaveM35File(At("outside.m35"), outside).ok());
    // The image has a channel outside its band, which alone would give 1. Since the list could not
    // be written, 2 must win, or a caller would take an incomplete list for a finished check.
    EXPECT_EQ(Invoke({"check", "outside.m35"}, "/dev/full").status, 2);
    const CliRun noFolder = Invoke({"new", "no/such/out.m35"});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err, "rk350-cli: no/such/out.m35: No such file or directory\n");
}

// An image whose rows 0 to 9 hold channels that differ in every cell and in the bytes the table
// does not show; with `model` 4 it has 160 rows.
MemoryImage RowVerbImage(std::uint8_t model = 0) {
    MemoryImage image = MemoryImage::NewImage();
    image[0x1FD6] = model;
    const char* const names[] = {"PR", "B2", "A1", "_9", "C3", "-0", "A", "", "AB", "Z"};
    const char* const rx[] = {"440.00000", "146.00000", "145.00000", "147.00000", "",
                              "145.00000", "150.00000", "144.00000", "",          "149.00000"};
    for (int r = 0; r < 10; ++r) {
        // Row 4 gets a TX frequency without an RX, and row 8 has neither. Sorting treats the two
        // differently, so both kinds are needed.
        const std::string tx = r == 4 ? "100.00000" : rx[r];
        EncodeChannelRow(image, r,
                         ChannelRowTexts{{rx[r], tx, "67.0", "D023N", "Low", "Lock", names[r]}});
        // Marks bytes of the record with the row number, so a verb that rebuilt a row from its
        // seven cells would be caught. In byte 12, bits 3 to 5 stay as encoded, bit 6 is set and
        // the row number is added: row 5 gives 0x45 plus the kept bits. Rows 8 and 9 reach into
        // bit 3.
        image[r * 16 + 12] = static_cast<std::uint8_t>((image[r * 16 + 12] & 0x38) | 0x40 | r);
        image[r * 16 + 13] = static_cast<std::uint8_t>(0x10 + r);
        image[r * 16 + 15] = static_cast<std::uint8_t>(0xA0 + r);
    }
    return image;
}

std::string Bytes(const MemoryImage& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// `image` with each of its rows r (record at r * 16, name slot at 0x0C90 + r * 8) taken from
// row order[r]; rows past the list stay.
MemoryImage Reordered(const MemoryImage& image, const std::vector<int>& order) {
    // Starting from a copy keeps the settings and the rows past the list. The loops read from
    // `image` and never from `result`, so a row that has already been overwritten can still be the
    // source of another: the order {1, 0} swaps two rows.
    MemoryImage result = image;
    for (std::size_t r = 0; r < order.size(); ++r) {
        for (std::size_t i = 0; i < 16; ++i) {
            result[r * 16 + i] = image[static_cast<std::size_t>(order[r]) * 16 + i];
        }
        for (std::size_t i = 0; i < 8; ++i) {
            result[0x0C90 + r * 8 + i] = image[0x0C90 + static_cast<std::size_t>(order[r]) * 8 + i];
        }
    }
    return result;
}

TEST_F(CliVerbs, RowVerbsMoveSortAndClearWholeRows) {
    const MemoryImage plan = RowVerbImage();
    TemporaryFolder::Write(At("plan.m35"), Bytes(plan));
    // Expected result of clearing rows 2 and 3. The first 12 bytes and the name slot become 0xFF,
    // and the mask 0xC7 clears bits 3 to 5 of byte 12. For row 2 that leaves 0x42, the marker
    // RowVerbImage set. Bytes 13 to 15 stay, so clearing is not the same as filling the whole
    // record.
    MemoryImage cleared = plan;
    for (const std::size_t r : {2u, 3u}) {
        for (std::size_t i = 0; i < 12; ++i) {
            cleared[r * 16 + i] = 0xFF;
        }
        cleared[r * 16 + 12] &= 0xC7;
        for (std::size_t i = 0; i < 8; ++i) {
            cleared[0x0C90 + r * 8 + i] = 0xFF;
        }
    }
    struct Case {
        std::vector<std::string> args;
        MemoryImage expected;
    };
    // The value of --to is the row where the block starts after the move: rows 2-3 sent to 5 land
    // in 5 and 6, and rows 4 to 6 close up by two. Row labels may carry leading blanks, as they do
    // in the printed table.
    const Case cases[] = {
        {{"move", "plan.m35", "--from", "2-3", "--to", "5"},
         Reordered(plan, {0, 1, 4, 5, 6, 2, 3})},
        {{"move", "plan.m35", "--from", " Pr", "--to", "  9"},
         Reordered(plan, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})},
        {{"move", "plan.m35", "--from=8-9", "--to=198"},
         [&] {
             // The largest move that fits: two rows starting at 198 end exactly at 199. Rows 10 to
             // 199 each go up by two, so place 8 takes row 10 and place 197 takes row 199, which
             // makes 200 entries in all.
             std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
             for (int r = 8; r < 198; ++r) {
                 order.push_back(r + 2);
             }
             order.push_back(8);
             order.push_back(9);
             return Reordered(plan, order);
         }()},
        // RX: 144, 145 (2 before 5: equal keys keep their order), 146, 147, 149, 150; row 4 has
        // only TX, row 8 no frequency.
        {{"sort", "plan.m35"}, Reordered(plan, {0, 7, 2, 5, 1, 3, 9, 6, 4, 8})},
        {{"sort", "plan.m35", "--by", "tx"}, Reordered(plan, {0, 4, 7, 2, 5, 1, 3, 9, 6, 8})},
        // Names: 0-9, A-Z, -, _; "A" before "A1"; row 7 has no name, row 8 no frequency.
        {{"sort", "plan.m35", "--by", "name", "--rows", "Pr-9"},
         Reordered(plan, {0, 6, 2, 1, 4, 9, 5, 3, 7, 8})},
        {{"sort", "plan.m35", "--by", "rx", "--rows", "5-7"},
         Reordered(plan, {0, 1, 2, 3, 4, 7, 5, 6})},
        {{"clear", "plan.m35", "--rows", "2-3"}, cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "out.m35"});
        const CliRun run = Invoke(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(TemporaryFolder::Read(At("out.m35")) == Bytes(c.expected));
        // Removes the output so that a later case that writes nothing cannot pass on the file of
        // an earlier one.
        fs::remove(At("out.m35"));
    }
}

TEST_F(CliVerbs, RowVerbsRefuseRowsTheImageDoesNotHave) {
    TemporaryFolder::Write(At("plan.m35"), Bytes(RowVerbImage()));
    // A full-size image that is short in rows only: model 4 leaves it 160, numbered 0 to 159.
    TemporaryFolder::Write(At("short.m35"), Bytes(RowVerbImage(4)));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // A label outside Pr and 1 to 199 names no row at all, while 160 to 199 are labels this image
    // merely has no rows for, and the messages differ. Rows 150 to 155 are six, so from 155 they
    // would end at 160, one past the last. The range "100-159 " with its trailing blank is
    // accepted and ends exactly on the last row.
    const Case cases[] = {
        {{"move", "short.m35", "--from", "150-170", "--to", "1"},
         1,
         "rk350-cli: --from \"150-170\": row 170 is past the last row of this 160-row image, "
         "159\n"},
        {{"move", "plan.m35", "--from", "5", "--to", "200"},
         1,
         "rk350-cli: --to \"200\": \"200\" names no row (Pr, 1 to 199)\n"},
        {{"move", "plan.m35", "--from", "x1-4", "--to", "1"},
         1,
         "rk350-cli: --from \"x1-4\": \"x1\" names no row (Pr, 1 to 199)\n"},
        {{"move", "short.m35", "--from", "150-155", "--to", "155"},
         1,
         "rk350-cli: Rows 150 to 155 cannot move to row 155: they would run past the last row, "
         "159.\n"},
        {{"sort", "short.m35", "--rows", "100-159 "}, 0, ""},
        {{"sort", "short.m35", "--rows", "100-160"},
         1,
         "rk350-cli: --rows \"100-160\": row 160 is past the last row of this 160-row image, "
         "159\n"},
        {{"clear", "plan.m35", "--rows", "9-5"},
         1,
         "rk350-cli: --rows \"9-5\": the range ends before it starts\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "out.m35"});
        const CliRun run = Invoke(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        // Ties the file to the status: a refused range leaves no output, and the accepted one must
        // write it.
        EXPECT_EQ(fs::exists(At("out.m35")), c.status == 0);
        fs::remove(At("out.m35"));
    }

    // Here a part of the command line is missing or, with --by freq, not among the fixed choices.
    // That gives status 2 and the usage line of the verb, unlike the row errors above, which
    // depend on values and give 1.
    const std::vector<std::vector<std::string>> usageErrors = {
        {"move", "plan.m35", "--to", "1", "-o", "out.m35"},
        {"move", "plan.m35", "--from", "1", "-o", "out.m35"},
        {"move", "plan.m35", "--from", "1", "--to", "2"},
        {"sort", "plan.m35", "--by", "freq", "-o", "out.m35"},
        {"sort", "-o", "out.m35"},
        {"clear", "plan.m35", "-o", "out.m35"},
    };
    for (const std::vector<std::string>& args : usageErrors) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliRun run = Invoke(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: rk350-cli " + args[0]), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(At("out.m35")));
    }
    const CliRun help = Invoke({"sort", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--by rx|tx|name"), std::string::npos) << help.out;
}

}  // namespace
