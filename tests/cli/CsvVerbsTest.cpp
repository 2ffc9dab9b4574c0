// rk350-cli export, import and diff as processes: outputs, messages, exit statuses, and nothing
// written on a refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliVerbs.h"

namespace {

namespace fs = std::filesystem;

const std::string kTableHeader =
    "Channel NO.\tRX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN Lock\tChannel Name\n";
const std::string kCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";

class CsvVerbs : public CliVerbs {
protected:
    // A plan made from rows of the channel table.
    void MakePlan(const std::string& name, const std::string& rows) {
        // The table is kept beside the plan: MakePlan("a.m35", ...) writes a.m35.tsv and has apply
        // turn it into a.m35.
        TemporaryFolder::Write(At(name + ".tsv"), kTableHeader + rows);
        // ASSERT_EQ needs a void function, so the helper returns nothing; a failure ends the
        // helper, not the calling test.
        ASSERT_EQ(Invoke({"apply", "--new", name + ".tsv", "-o", name}).status, 0);
    }

    void WriteCsv(const std::string& name, const std::string& lines) {
        TemporaryFolder::Write(At(name), kCsvHeader + lines);
    }
};

TEST_F(CsvVerbs, ExportWritesTheSameCsvToStandardOutputAndToAFile) {
    MakePlan("plan.m35",
             "Pr\t146.52\t146.52\tOFF\tOFF\tHigh\tLock\tCALL\n"
             "  3\t\t146.55\tOFF\tOFF\tHigh\tLock\tTXONLY\n"
             "  7\t145.23\t144.63\tOFF\t100.0\tLow\tUnLock\tW6CX\n");
    // Row Pr becomes Location 0. Row 7 receives on 145.23 and transmits on 144.63, so its Duplex
    // is "-" with Offset 0.6; its 100.0 stands only in the QT/DQT Enc column, which gives Tone
    // rather than TSQL.
    const CliRun toOutput = Invoke({"export", "plan.m35"});
    EXPECT_EQ(toOutput.status, 0);
    EXPECT_EQ(
        toOutput.out,
        kCsvHeader +
            "0,CALL,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
            "7,W6CX,145.230000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,Low,"
            ",,,,\n");
    // A row that cannot be exported is reported but is no failure: the status above is still 0.
    EXPECT_EQ(toOutput.err,
              "plan.m35: row 3 has a TX but no RX frequency, which the channel CSV cannot hold; "
              "left out\n");
    const CliRun toFile = Invoke({"export", "plan.m35", "--output", "plan.csv"});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    // Both ways of writing must agree byte for byte, so the literal above also checks the file.
    EXPECT_EQ(TemporaryFolder::Read(At("plan.csv")), toOutput.out);
}

TEST_F(CsvVerbs, ImportOfARefusedLineWritesNothingUnlessSkipInvalid) {
    WriteCsv("list.csv",
             "1,Repeater,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\n"
             "2,AIR,121.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,,,,,,\n"
             "3,HIGH,146.55,,,TSQL-R,,,,,,,FM\n");
    // These bytes are no plan at all; finding them again shows that the refused import did not
    // touch an existing output.
    TemporaryFolder::Write(At("out.m35"), "what was there");
    const std::string lines =
        "list.csv:2: Name \"Repeater\" stored as \"REPEAT\"\n"
        "list.csv:2: Power \"5.0W\" taken as High\n"
        "list.csv:3: refused: Mode \"AM\" cannot be programmed into this radio, which has FM "
        "channels only\n"
        "list.csv:4: refused: Tone \"TSQL-R\" is not a squelch mode this radio has (empty, Tone, "
        "TSQL, DTCS or Cross)\n";
    const CliRun refused = Invoke({"import", "list.csv", "-o", "out.m35"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, lines +
                               "rk350-cli: list.csv: 2 lines refused, so nothing is written "
                               "(--skip-invalid imports the others)\n");
    EXPECT_EQ(TemporaryFolder::Read(At("out.m35")), "what was there");
    // Checked before the run as well, so that its absence afterwards is due to the refusal and not
    // to an earlier import.
    EXPECT_FALSE(fs::exists(At("new.m35")));
    EXPECT_EQ(Invoke({"import", "list.csv", "-o", "new.m35"}).status, 1);
    EXPECT_FALSE(fs::exists(At("new.m35")));

    const CliRun skipped = Invoke({"import", "--skip-invalid", "list.csv", "-o", "out.m35"});
    EXPECT_EQ(skipped.status, 0);
    // The notes are the same as for the refused run; only the closing summary line is gone.
    EXPECT_EQ(skipped.err, lines);
    const CliRun table = Invoke({"channels", "out.m35"});
    EXPECT_NE(table.out.find("  1\t146.52000\t146.52000\t\t\tHigh\tLock\tREPEAT\n"),
              std::string::npos);
    // The refused line for Location 2 leaves that row empty, and later lines do not move up into
    // it.
    EXPECT_NE(table.out.find("  2\t\t\t\t\t\t\t\n"), std::string::npos);
}

TEST_F(CsvVerbs, ImportIntoABaseChangesTheNamedRowsOnly) {
    MakePlan("base.m35",
             "  1\t145.5\t145.5\tOFF\tOFF\tHigh\tUnLock\tONE\n"
             "  2\t145.6\t145.6\tOFF\tOFF\tHigh\tUnLock\tTWO\n");
    // The row ends at Mode, so it has no Power column, and the High of the base row stays.
    WriteCsv("two.csv", "2,NEW,146.520000,,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM\n");
    ASSERT_EQ(Invoke({"import", "two.csv", "--into", "base.m35", "-o", "out.m35"}).status, 0);
    const CliRun difference = Invoke({"diff", "base.m35", "out.m35"});
    // For diff, 1 means that differences were found, not that the command failed.
    EXPECT_EQ(difference.status, 1);
    // An empty Duplex makes TX follow RX to 146.52. TSQL takes cToneFreq, 100.0, for both
    // directions and ignores the 88.5 in rToneFreq. Row 1 is not in the CSV, so it must not show
    // up here.
    EXPECT_EQ(difference.out,
              "  2\tRX Freq\t145.60000\t146.52000\n"
              "  2\tTX Freq\t145.60000\t146.52000\n"
              "  2\tQT/DQT Dec\t\t100.0\n"
              "  2\tQT/DQT Enc\t\t100.0\n"
              "  2\tChannel Name\tTWO\tNEW\n");  // the lock stays UnLock
}

// With --append the Locations 1 and 2 of the CSV are not used. Row 3 has a name but no frequency
// and still counts as taken, so the two lines land in rows 2 and 4.
TEST_F(CsvVerbs, ImportAppendsIntoTheEmptyRows) {
    MakePlan("base.m35",
             "  1\t145.5\t145.5\tOFF\tOFF\tHigh\tUnLock\tONE\n"
             "  3\t\t\t\t\t\t\tNAMED\n");
    WriteCsv("rpt.csv",
             "1,RPT1,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM\n"
             "2,RPT2,146.550000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM\n");
    ASSERT_EQ(
        Invoke({"import", "rpt.csv", "--append", "--into", "base.m35", "-o", "out.m35"}).status, 0);
    const CliRun difference = Invoke({"diff", "base.m35", "out.m35"});
    // The last line of the expected text follows from 16-byte rows with Pr at 0: byte 12 of row 2
    // is at 2 * 16 + 12 = 44 = 0x2C, and the second differing byte is the same one in row 4.
    EXPECT_EQ(difference.out,
              "  2\tRX Freq\t\t146.52000\n"
              "  2\tTX Freq\t\t146.52000\n"
              "  2\tTX Power\t\tHigh\n"
              "  2\tCHN Lock\t\tLock\n"
              "  2\tChannel Name\t\tRPT1\n"
              "  4\tRX Freq\t\t146.55000\n"
              "  4\tTX Freq\t\t146.55000\n"
              "  4\tTX Power\t\tHigh\n"
              "  4\tCHN Lock\t\tLock\n"
              "  4\tChannel Name\t\tRPT2\n"
              // Byte 12 of a row apply never touched holds both power bits (0xFF), which no cell
              // shows apart from High alone.
              "other bytes: 2 differ, first at 0x002C\n");
}

TEST_F(CsvVerbs, ImportRefusesRowsBeyondA160RowImage) {
    MakePlan("base.m35", "");
    // The image is patched as raw bytes, since the base must differ from a fresh plan in nothing
    // but its model type.
    std::string image = TemporaryFolder::Read(At("base.m35"));
    image[0x1FD6] = 4;  // a model with 160 rows
    TemporaryFolder::Write(At("small.m35"), image);
    // The row count comes from the base image. The 160 rows include Pr as 0, so 159 is the last
    // Location and 170 is refused.
    WriteCsv("list.csv", "170,FAR,146.520000,,0.000000\n");
    const CliRun run = Invoke({"import", "list.csv", "--into", "small.m35", "-o", "out.m35"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "list.csv:2: refused: Location \"170\" is not a row of this table (0 for Pr, 1 to "
              "159)\n"
              "rk350-cli: list.csv: 1 line refused, so nothing is written (--skip-invalid imports "
              "the others)\n");
    EXPECT_FALSE(fs::exists(At("out.m35")));
}

TEST_F(CsvVerbs, ImportRefusesFilesThatAreNoChannelCsvWithOneLine) {
    struct Case {
        const char* source;  // a file name, or a file the test writes
        // An empty string means that the test writes no file: /dev/zero exists already and
        // missing.csv must not exist.
        std::string bytes;
        std::string err;
    };
    // The first line of prose.csv is taken as the header. big.csv holds 50 MB against the limit of
    // 16 MB, and /dev/zero never ends, so the limit has to hold while reading and cannot rest on a
    // file size alone.
    const std::vector<Case> cases = {
        {"prose.csv", "Dear members,\nour channels:\n",
         "rk350-cli: prose.csv:1: the header has no Location column; a channel CSV starts with a "
         "line such as Location,Name,Frequency,Duplex,Offset,Tone,...\n"},
        {"big.csv", std::string(50 * 1024 * 1024, ','),
         "rk350-cli: big.csv: the file is larger than 16 MB, far more than a channel list of 200 "
         "rows takes; it is not read\n"},
        {"/dev/zero", "",
         "rk350-cli: /dev/zero: the file is larger than 16 MB, far more than a channel list of "
         "200 rows takes; it is not read\n"},
        {"missing.csv", "", "rk350-cli: missing.csv: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) {
            TemporaryFolder::Write(At(c.source), c.bytes);
        }
        const CliRun run = Invoke({"import", c.source, "-o", "out.m35"});
        EXPECT_EQ(run.status, 1) << c.source;
        // The whole of standard error is compared, so a second message would fail the case.
        EXPECT_EQ(run.err, c.err) << c.source;
        // The cases share one output name; a file left by one of them would fail the later ones
        // too.
        EXPECT_FALSE(fs::exists(At("out.m35"))) << c.source;
    }
}

TEST_F(CsvVerbs, DiffSaysSameOrDifferentAndTwoForTrouble) {
    MakePlan("a.m35", "  1\t145.5\t145.5\tOFF\tOFF\tHigh\tLock\tONE\n");
    // The two plans differ in TX Power alone, so exactly one line of difference is expected.
    MakePlan("b.m35", "  1\t145.5\t145.5\tOFF\tOFF\tLow\tLock\tONE\n");
    const CliRun same = Invoke({"diff", "a.m35", "a.m35"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    const CliRun different = Invoke({"diff", "a.m35", "b.m35"});
    EXPECT_EQ(different.status, 1);
    EXPECT_EQ(different.out, "  1\tTX Power\tHigh\tLow\n");
    const CliRun missing = Invoke({"diff", "a.m35", "missing.m35"});
    // Trouble has a status of its own because 1 already means "different"; export and import
    // answer a missing file with 1.
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "rk350-cli: missing.m35: No such file or directory\n");
}

TEST_F(CsvVerbs, UsageErrorsExitWithTwo) {
    MakePlan("a.m35", "");
    // A header without rows is enough: a.m35 and list.csv exist so that the cases with status 2
    // fail for their arguments and not for a missing input.
    WriteCsv("list.csv", "");
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 stands for a malformed command line, 1 for a well-formed one whose file cannot be
    // read, and 0 for a request for help.
    const std::vector<Case> cases = {
        {{"export"}, 2},
        {{"export", "a.m35", "-o"}, 2},
        {{"export", "a.m35", "--frobnicate"}, 2},
        {{"export", "a.m35", "a.m35"}, 2},
        {{"export", "missing.m35"}, 1},
        {{"export", "--help"}, 0},
        {{"import", "list.csv"}, 2},
        {{"import", "list.csv", "list.csv", "-o", "x.m35"}, 2},
        {{"import", "list.csv", "-o", "x.m35", "--into"}, 2},
        {{"import", "list.csv", "-o", "x.m35", "--force"}, 2},
        {{"import", "list.csv", "-o", "x.m35", "--into", "missing.m35"}, 1},
        {{"import", "--help"}, 0},
        {{"diff", "a.m35"}, 2},
        {{"diff", "a.m35", "a.m35", "a.m35"}, 2},
        {{"diff", "-q", "a.m35", "a.m35"}, 2},
        {{"diff", "--help"}, 0},
    };
    for (const Case& c : cases) {
        const CliRun run = Invoke(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args.back();
    }
    // Several import cases name x.m35 as their output, and not one of them may create it.
    EXPECT_FALSE(fs::exists(At("x.m35")));
}

}  // namespace
