/*
 * Starts programs for the install tests and hands back their exit status and output. The output
 * passes through two files in the working folder, which are removed before the result is returned.
 * The last lines give the places of the built programs and shared files.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

struct ProcessRun {
    int status;
    std::string out;
    std::string err;
};

// Runs `arguments` in `folder`, its output and errors kept; a program named without a folder is
// looked up in PATH.
inline ProcessRun RunIn(const TemporaryFolder& folder, std::vector<std::string> arguments) {
    // A missing program makes env end with 127, so it appears as a failed status.
    if (arguments[0].find('/') == std::string::npos) {
        arguments.insert(arguments.begin(), "/usr/bin/env");
    }
    const std::string out = folder / ".out";
    const std::string err = folder / ".err";
    const pid_t child = StartProcess(arguments, out, err, folder.path());
    // Braces evaluate left to right, so the wait ends before the files are read. Status -1 means
    // no process was started.
    ProcessRun run{child > 0 ? WaitForProcess(child) : -1, TemporaryFolder::Read(out),
                   TemporaryFolder::Read(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// Runs a shell command line in `folder`.
inline ProcessRun ShellIn(const TemporaryFolder& folder, const std::string& command) {
    return RunIn(folder, {"/bin/sh", "-c", command});
}

inline bool HasTool(const std::string& name) {
    TemporaryFolder folder;
    return ShellIn(folder, "command -v " + name).status == 0;
}

#define SKIP_WITHOUT(tool)                                                            \
    if (!HasTool(tool)) {                                                             \
        GTEST_SKIP() << tool << " is missing: install debian-packages-packaging.txt"; \
    }

inline const std::string kBin = std::string(RK350_BUILD_DIR) + "/bin/";
inline const std::string kShare = std::string(RK350_BUILD_DIR) + "/share/";
