#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

// One rk350-radiosim process on a pseudo-terminal behind the link `folder/name`; its output and
// error streams go to `folder/name.out` and `.err`. Stopped (and checked to have removed its link)
// when the object goes, if not before.
class RadioProcess {
public:
    RadioProcess(const std::filesystem::path& folder, const std::string& name)
        : folder_(folder), name_(name), link_((folder / name).string()) {}
    ~RadioProcess() { Stop(); }
    RadioProcess(const RadioProcess&) = delete;
    RadioProcess& operator=(const RadioProcess&) = delete;

    const std::string& Link() const { return link_; }
    pid_t Pid() const { return pid_; }
    // Forgets a process that has ended by itself.
    void Ended() { pid_ = -1; }

    // Starts it with `options` after --link; returns once it has printed its link.
    void Start(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args = {RK350_RADIOSIM, "--link", link_};
        args.insert(args.end(), options.begin(), options.end());
        const std::string out = (folder_ / (name_ + ".out")).string();
        const std::string err = (folder_ / (name_ + ".err")).string();
        pid_ = StartProcess(args, out, err);
        ASSERT_GT(pid_, 0);
        for (int i = 0; i < 500 && TemporaryFolder::Read(out).empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(TemporaryFolder::Read(out), link_ + "\n") << TemporaryFolder::Read(err);
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            EXPECT_EQ(WaitForProcess(pid_), 0);
            pid_ = -1;
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link_)));
        }
    }

private:
    std::filesystem::path folder_;
    std::string name_;
    std::string link_;
    pid_t pid_ = -1;
};
