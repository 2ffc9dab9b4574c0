/*
 * Holds the steps the verbs share: help and error texts, output, loading the file argument and
 * checking the output path. The int functions report a failure themselves and return the exit
 * status to pass on, while CheckOutputFile prints nothing and leaves its text to the caller.
 */
#include "cli/CliSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/QuotedText.h"
#include "files/BackupFolder.h"
#include "platform/AtomicFile.h"
#include "platform/SameFile.h"

std::string VerbHelp(const CliVerb& verb) {
    std::string text = std::string("usage: rk350-cli ") + verb.name + " " + verb.usage + "\n" +
                       verb.summary + "\n";
    if (!verb.options.empty()) {
        text += OptionParser(verb.options).Help() + "\n";
    }
    return text + verb.help;
}

int UsageError(const CliVerb& verb, const std::string& problem) {
    std::fprintf(stderr, "rk350-cli %s: %s\nusage: rk350-cli %s %s (see rk350-cli %s --help)\n",
                 verb.name, problem.c_str(), verb.name, verb.usage, verb.name);
    return kExitUsage;
}

int ReportFailure(const std::string& message) {
    std::fprintf(stderr, "rk350-cli: %s\n", message.c_str());
    return kExitFailed;
}

int PrintToStdout(std::string_view text) {
    // fwrite may only fill the buffer, so a full disk can show up as late as the flush; both are
    // tested before success is returned.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        return ReportFailure(std::string("cannot write the output: ") + std::strerror(errno));
    }
    return kExitSuccess;
}

int LoadFileArgument(const CliVerb& verb, const ParsedOptions& args, M35Contents& loaded) {
    if (const Status one = args.ExpectPositionals(1); !one) {
        return UsageError(verb, one.error());
    }
    Result<M35Contents> file = LoadPlanFile(args.Positionals()[0]);
    if (!file) {
        return ReportFailure(file.error());
    }
    // Reached only after a successful load, so on failure the caller's `loaded` is left as it was.
    loaded = std::move(file).value();
    return kExitSuccess;
}

Status CheckOutputFile(const std::string& output, std::initializer_list<std::string> inputs) {
    for (const std::string& input : inputs) {
        if (IsSameFile(input, output)) {
            // The remark in brackets is added when the two names differ but lead to one file, as
            // with plan.m35 and ./plan.m35; with equal names it would say nothing new.
            return Failure{"the output " + EscapeFileName(output) + " would replace the input " +
                           EscapeFileName(input) + (input == output ? "" : " (the same file)") +
                           "; give the output another name"};
        }
    }
    // Asked before the write test, so a path in the backup folder is refused even when it could be
    // written.
    if (IsInBackupFolder(output)) {
        return Failure{EscapeFileName(output) + ": " + kBackupsKeptText};
    }
    if (const Status writable = CheckFileWritable(output); !writable) {
        return Failure{EscapeFileName(output) + ": " + writable.error()};
    }
    return {};
}
