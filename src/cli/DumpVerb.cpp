/*
 * Loads the one file argument and prints the dump of its image.
 */
#include "cli/DumpVerb.h"

#include "cli/CliSupport.h"
#include "files/ImageDump.h"

namespace {

int RunDump(const ParsedOptions& args) {
    M35Contents loaded;
    if (const int status = LoadFileArgument(kDumpVerb, args, loaded); status != kExitSuccess) {
        return status;
    }
    // Only the image goes into the dump; the channel count that came with the file is not used.
    return PrintToStdout(FormatImageDump(loaded.image));
}

}  // namespace

const CliVerb kDumpVerb = {
    "dump",
    "FILE.m35",
    "print the image dump (the lines of 1.txt)",
    "Prints the image dump of FILE.m35 exactly as a save writes it into 1.txt: 270 lines, one per\n"
    "16 bytes from address 0x0000 to 0x10DF, each byte as \"|\" and its decimal value, CR LF line "
    "ends.\n",
    {},
    RunDump};
