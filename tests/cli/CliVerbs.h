/*
 * Runs the command-line tool as a child process for a test and hands back its exit status and both
 * output streams as text. Each run gets the fixture's temporary folder as its current folder, so
 * tests pass bare file names and reach the same files through At().
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// A folder of its own per test, which is also the tool's current folder.
class CliVerbs : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return folder_ / name; }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    CliRun Invoke(const std::vector<std::string>& args, const std::string& stdoutPath = "") const {
        const std::string out = stdoutPath.empty() ? At(".out") : stdoutPath;
        const std::string err = At(".err");
        std::vector<std::string> arguments = {RK350_CLI};
        arguments.insert(arguments.end(), args.begin(), args.end());
        const pid_t child = StartProcess(arguments, out, err, folder_.path());
        // A start that yields no positive pid is not waited for and gives status -1.
        CliRun run{child > 0 ? WaitForProcess(child) : -1, "", TemporaryFolder::Read(err)};
        // The capture files go, so Entries() lists what the test and the tool made.
        std::filesystem::remove(err);
        if (stdoutPath.empty()) {
            run.out = TemporaryFolder::Read(out);
            std::filesystem::remove(out);
        }
        return run;
    }

    TemporaryFolder folder_;
};
