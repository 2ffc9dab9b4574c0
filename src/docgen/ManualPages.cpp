/*
 * Builds the manual pages of three programs as roff text. Small helpers each return one piece, a
 * heading, a tagged paragraph or a whole section, and the page functions join the pieces in
 * reading order. Verbs and options come from the tables the programs define, while descriptions,
 * exit statuses and examples are written here. Pieces are joined without separators, so each must
 * end with a newline for the next macro to start its own line.
 */
#include "docgen/ManualPages.h"

#include "app/AppCommandLine.h"
#include "cli/CliVerbTable.h"
#include "core/ProgramVersion.h"
#include "docgen/RoffText.h"
#include "radiosim/SimulatorOptions.h"

namespace {

// The title and date enter the .TH line as given, without escaping, so they must hold nothing that
// roff would interpret. The "name - summary" form under NAME is what whatis and apropos index. The
// .nh request turns hyphenation off, so that option names and paths are not broken at line ends.
std::string Header(std::string_view title, std::string_view date, std::string_view name,
                   std::string_view summary) {
    return ".TH " + std::string(title) + " 1 " + std::string(date) + " \"rk350 " +
           ProgramVersion() + "\" \"User Commands\"\n.nh\n.SH NAME\n" +
           RoffText(std::string(name) + " - " + std::string(summary));
}

// The title is not escaped either; the callers pass plain capital words.
std::string Section(std::string_view title) {
    return ".SH " + std::string(title) + "\n";
}

// A tagged paragraph: `tag` in bold, then `text`.
std::string Tagged(std::string_view tag, std::string_view text) {
    // .TP takes the following line as the tag and what comes after as the indented text, so the
    // tag has to stay on one line.
    return ".TP\n\\fB" + RoffInline(tag) + "\\fR\n" + RoffText(text);
}

// The synopsis lines: the program's name in bold, then its arguments.
std::string Synopsis(std::string_view program, std::initializer_list<std::string_view> lines) {
    // The program name is repeated for each form of the call, with .br between forms and not
    // before the first. Three forms thus give three .B lines and two breaks.
    std::string out = Section("SYNOPSIS");
    bool first = true;
    for (const std::string_view arguments : lines) {
        if (!first) {
            out += ".br\n";
        }
        first = false;
        out += ".B " + RoffInline(program) + "\n" + RoffText(arguments);
    }
    return out;
}

std::string Examples(std::string_view lines) {
    // Between .nf and .fi roff keeps the line breaks, so each command stays on its own line
    // instead of being filled into a paragraph.
    return Section("EXAMPLES") + ".PP\n.nf\n" + RoffText(lines) + ".fi\n";
}

// What the exit statuses 0, 1 and 2 mean.
std::string ExitStatus(std::string_view done, std::string_view failed, std::string_view wrong) {
    // The arguments follow the status order 0, 1, 2; swapping two of them would compile and
    // document the wrong meaning.
    return Section("EXIT STATUS") + Tagged("0", done) + Tagged("1", failed) + Tagged("2", wrong);
}

std::string SeeAlso(std::string_view first, std::string_view second) {
    // .BR alternates bold and roman, which sets the page name in bold and its section number in
    // roman type. The comma is part of the first roman argument.
    return Section("SEE ALSO") + ".BR " + RoffInline(first) + " (1),\n.BR " + RoffInline(second) +
           " (1)\n";
}

// Lists the places in order of precedence. SharedFiles puts it inside parentheses, so it is a
// phrase without a full stop.
const char* const kBackupFolder =
    "RK350_BACKUP_DIR when set, else $XDG_DATA_HOME/rk350/backups, else "
    "~/.local/share/rk350/backups";

// Used by the pages of the window program and of rk350-cli, so the two describe the backup folder
// in the same words.
std::string BackupEnvironment() {
    return Tagged(
               "RK350_BACKUP_DIR",
               "The folder of the automatic backups, in place of $XDG_DATA_HOME/rk350/backups.") +
           Tagged("XDG_DATA_HOME",
                  "Holds rk350/backups, the automatic backups (default: ~/.local/share).");
}

// States the order in which a port name is resolved: the environment variable first, then the
// saved port device, then the default. A change to that order has to be reflected here and in the
// port dialog's status line.
std::string PortEnvironment() {
    return Tagged("RK350_COM1, RK350_COM2, RK350_COM3, RK350_COM4",
                  "The device the port name COM1 ... COM4 opens, before the port devices saved in "
                  "the settings (default: /dev/ttyUSB0 ... /dev/ttyUSB3); a virtual radio's link, "
                  "for one.") +
           Tagged("XDG_CONFIG_HOME", "Holds the settings file (default: ~/.config).");
}

// The first literal of the backup text is made a std::string because a literal and the pointer
// kBackupFolder cannot be joined with +.
std::string SharedFiles() {
    return Tagged(
               "$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/"
               "MERIXA\u00AE RK-350A Version 8.0 Radio Programming Software.conf",
               "The settings the window program and rk350-cli share: the port devices COM1 ... "
               "COM4 open, Verify After Writing, the recent files, the window's place.") +
           Tagged("$XDG_DATA_HOME/rk350/backups/",
                  std::string("The automatic backups (") + kBackupFolder +
                      "): one .m35 file for each successful read and write, named by time and "
                      "direction, 20240105-101112-read.m35 or -written.m35; the newest 200 are "
                      "kept.");
}

}  // namespace

// The caller supplies the date, so the text does not depend on the clock at the time it is
// generated.
std::string CliManualPage(std::string_view date) {
    std::string page =
        Header("RK350-CLI", date, "rk350-cli",
               "create, inspect and edit RK-350A/RK-350B memory images, read and write the radio");
    page += Synopsis("rk350-cli", {"VERB ARGUMENTS...", "VERB --help", "--help | --version"});
    page += Section("DESCRIPTION");
    page += RoffHelp(
        "rk350-cli does the work of the window program rk350 without a window: it creates,\n"
        "inspects and edits memory images of the RK-350A and RK-350B radios (.m35 files), reads\n"
        "and writes the radio over a serial port, and imports and exports the channel CSV.\n"
        "Wherever a verb reads or writes FILE.m35 it takes a plan text FILE.toml alike.\n"
        "\n"
        "Errors go to standard error, one line naming the file, row and column. Output files are\n"
        "written only on success and atomically: into a temporary file beside the old one, which\n"
        "it then replaces. A verb refuses to write its output over one of its inputs, except the\n"
        "image it edits in place.");
    page += Section("VERBS");
    // The verbs appear in the order of kCliVerbs, the table that also feeds the bash completion,
    // so a new verb reaches both without a change here.
    for (const CliVerb* verb : kCliVerbs) {
        page += ".SS " + RoffText(verb->name);
        // The name is written straight into the roff text instead of through RoffInline, so its
        // hyphen is escaped by hand; \- prints as a minus sign that can be copied into a shell.
        page += "\\fBrk350\\-cli " + RoffInline(verb->name) + "\\fR " + RoffText(verb->usage);
        page += ".PP\n" + RoffText(verb->summary);
        // The "Options:" lead-in is left out for a verb without options, which would otherwise
        // show an empty list.
        if (!verb->options.empty()) {
            page += ".PP\nOptions:\n" + RoffOptions(verb->options);
        }
        page += RoffHelp(verb->help);
    }
    // One list serves all verbs, so the statuses that mean something particular for diff and check
    // are named inside the shared texts.
    page += ExitStatus("The work was done.",
                       "The work failed or was refused; diff: the images differ; check: some "
                       "channels lie outside the band.",
                       "The command line is wrong (for diff and check also: a file does not "
                       "open).");
    page += Section("ENVIRONMENT") + PortEnvironment() + BackupEnvironment();
    page += Section("FILES") + SharedFiles();
    page += Examples(
        "rk350-cli new plan.m35\n"
        "rk350-cli channels plan.m35 > plan.tsv\n"
        "rk350-cli apply plan.m35 plan.tsv -o plan.m35\n"
        "rk350-cli move plan.m35 --from 20-29 --to 40 -o plan.m35\n"
        "rk350-cli sort plan.m35 --by name -o plan.m35\n"
        "rk350-cli import repeaters.csv --into plan.m35 --append -o plan.m35\n"
        "rk350-cli read --port COM1 -o radio.m35\n"
        "rk350-cli diff plan.m35 radio.m35\n"
        "rk350-cli write --verify --port /dev/ttyUSB0 --port /dev/ttyUSB1 plan.m35\n");
    page += SeeAlso("rk350", "rk350-radiosim");
    return page;
}

std::string SimulatorManualPage(std::string_view date) {
    std::string page = Header("RK350-RADIOSIM", date, "rk350-radiosim",
                              "a virtual RK-350 radio on a pseudo-terminal");
    // The adjacent literals form one string, hence one form of the call; the blank before the
    // closing quote keeps [--fault MODE] and [--line-time] apart.
    page += Synopsis("rk350-radiosim",
                     {"--link PATH [--image FILE] [--save FILE] [--model BYTE] [--fault MODE] "
                      "[--line-time] [--once]",
                      "--help | --version"});
    page += Section("DESCRIPTION");
    page += RoffHelp(
        "rk350-radiosim creates a pseudo-terminal, makes PATH a symbolic link to it and answers\n"
        "the radio's side of the serial protocol from an image of its own, so that rk350 and\n"
        "rk350-cli read and write it as a radio. Without --once it serves transfer after\n"
        "transfer, so a write and its verify run against one radio; after 2 s without a byte it\n"
        "waits for a greeting again. When a transfer ends, or after those 2 s, it clears the\n"
        "exclusive hold the PC's program put on the line. Several radios run as several\n"
        "processes, one link each. It ends on SIGINT or SIGTERM and removes its link.");
    // The help entry is appended by hand after the table's options. It uses the same tagged form,
    // so it has to stay within this section, ahead of EXIT STATUS.
    page += Section("OPTIONS") + RoffOptions(kSimulatorOptions) +
            Tagged("-h, --help", "print the options and end");
    page += ExitStatus("Ended by a signal, or --once after its transfer.",
                       "The image did not load, the pseudo-terminal or the link could not be "
                       "made, or the line failed.",
                       "The command line is wrong.");
    // A trailing & runs each simulator in the background, since without --once it keeps serving.
    // The later lines then use the links as ports, directly or through RK350_COM1.
    page += Examples(
        "rk350-radiosim --link /tmp/radio1 &\n"
        "rk350-radiosim --link /tmp/radio2 --fault corrupt-at=0x0123 &\n"
        "rk350-cli write --verify --port /tmp/radio1 --port /tmp/radio2 plan.m35\n"
        "RK350_COM1=/tmp/radio1 rk350\n");
    page += SeeAlso("rk350", "rk350-cli");
    return page;
}

std::string AppManualPage(std::string_view date) {
    std::string page = Header("RK350", date, "rk350",
                              "program the channels and options of RK-350A and RK-350B radios");
    // Each string is a separate form of the call, so the two print modes are shown as alternatives
    // to opening a window.
    page += Synopsis("rk350", {"[FILE.m35]", "--print FILE.m35", "--print-pdf OUT.pdf FILE.m35",
                               "--help | --version"});
    page += Section("DESCRIPTION");
    page += RoffHelp(
        "rk350 is the desktop program: one window per open memory image (.m35 file), the\n"
        "channel table with its editors, the Model Information and Optional Features dialogs,\n"
        "and Read From Radio and Write To Radio over a serial port (Program menu). F1 opens a\n"
        "short help on the columns and the keys. A FILE.m35 given while the program runs opens\n"
        "in the running one. --help and --version answer without a display.");
    page += Section("OPTIONS") + RoffOptions(kAppOptions) +
            Tagged("-h, --help", "print the ways to start the program and end");
    page += ExitStatus("The program ended, or printed.",
                       "FILE.m35 did not open, or printing failed.", "The command line is wrong.");
    page += Section("ENVIRONMENT") + PortEnvironment() + BackupEnvironment();
    // The dump entry is added here and not in SharedFiles, which rk350-cli's page uses too,
    // because it describes what a save in the window program writes. Its 270 lines of 16 bytes
    // cover 4320 bytes.
    page += Section("FILES") + SharedFiles() +
            Tagged("1.txt",
                   "The image dump a save writes into the current folder: 270 lines, "
                   "one per 16 bytes, each byte as \"|\" and its decimal value (rk350-cli "
                   "dump prints the same).");
    page += Examples(
        "rk350 plan.m35\n"
        "rk350 --print-pdf plan.pdf plan.m35\n"
        "RK350_COM1=/tmp/radio1 rk350\n");
    page += SeeAlso("rk350-cli", "rk350-radiosim");
    return page;
}
