/*
 * Tests how one program start hands its file paths to another that is already running, over a
 * local socket in the user's private runtime folder. The listener lives on the test thread and
 * needs its event loop, so senders it must answer run on a thread of their own through
 * WhileServing. The fixture points the environment at a temporary folder before a test asks for
 * the socket's name. Tests then send through HandOver or raw sockets and look at the reply, the
 * waiting files or the elapsed time.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "app/SingleInstance.h"
#include "support/GuiAppTest.h"
#include "support/RawLocalSocket.h"
#include "support/TemporaryFolder.h"
#include "support/UnprivilegedUser.h"

namespace {

constexpr uid_t kNobody = 65534;

// Runs `work` on a thread of its own while this one serves the listener; its result.
template <typename Work>
auto WhileServing(Work work) {
    // HandOver and the raw sockets block, and the listener answers only while this thread runs
    // events. Calling them here directly would leave both sides waiting until a timeout.
    auto done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    return done.get();
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() {
        EnsureGuiApplication();
        // DefaultName refuses a folder that is open to others, so the mode is set explicitly. With
        // WAYLAND_DISPLAY unset, DISPLAY alone picks the name.
        chmod(runtime_.path().c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("DISPLAY", ":7", 1);
    }

    // A listener on the program's own name.
    QString Listen() {
        const QString name = SingleInstance::DefaultName();
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(listener_.Listen(name));
        return name;
    }

    // Declared before the listener, so it is destroyed after it and the socket's folder outlives
    // the socket.
    TemporaryFolder runtime_;
    SingleInstance listener_;
};

TEST_F(SingleInstanceTest, HandOverIsAnsweredAndKeepsTheAbsolutePathsForLater) {
    const QString name = Listen();
    int notices = 0;
    QObject::connect(&listener_, &SingleInstance::FilesWaiting, [&notices] { ++notices; });

    // A relative path goes in and an absolute one comes out: the running program may have another
    // working directory, where some/file.m35 would mean something else.
    EXPECT_TRUE(WhileServing(
        [name] { return SingleInstance::HandOver(name, {QStringLiteral("some/file.m35")}); }));
    EXPECT_EQ(1, notices);
    EXPECT_EQ(QFileInfo(QStringLiteral("some/file.m35")).absoluteFilePath(),
              listener_.TakeWaitingFile());
    EXPECT_FALSE(listener_.HasWaitingFiles());

    // No one listens on this name, so the call needs no serving and must fail by itself.
    EXPECT_FALSE(SingleInstance::HandOver(name + QStringLiteral("-none"), {QStringLiteral("x")}));
}

// The program's socket only ever lies in a real folder of the user with mode 0700.
TEST_F(SingleInstanceTest, NoHandOverWithoutAPrivateRuntimeFolder) {
    const bool root = geteuid() == 0;
    const std::string userName = getpwuid(geteuid())->pw_name;
    TemporaryFolder temp;
    struct Case {
        const char* what;
        bool fromEnvironment;  // else Qt's default, in the temporary folder
        std::function<void(const std::string& folder)> make;
        bool needsRoot;
    };
    const auto privateFolder = [](const std::string& folder) { mkdir(folder.c_str(), 0700); };
    const auto linkToPrivateFolder = [&temp](const std::string& folder) {
        // The target itself would pass with mode 0700, so only the link can be the reason for the
        // refusal.
        mkdir((temp / "real").c_str(), 0700);
        symlink((temp / "real").c_str(), folder.c_str());
    };
    const auto openToOthers = [](const std::string& folder) {
        mkdir(folder.c_str(), 0700);
        chmod(folder.c_str(), 0755);
    };
    const auto ofAnotherUser = [](const std::string& folder) {
        mkdir(folder.c_str(), 0700);
        (void)!chown(folder.c_str(), kNobody, kNobody);
    };
    const std::vector<Case> cases = {
        {"a link to a private folder", true, linkToPrivateFolder, false},
        {"mode 0755", true, openToOthers, false},
        {"another user's folder", true, ofAnotherUser, true},
        {"Qt's default as a link", false, linkToPrivateFolder, false},
        {"Qt's default made first by another user", false, ofAnotherUser, true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !root) {
            continue;
        }
        // Clears what the case before made. remove_all deletes a link and not its target, so the
        // folder behind it is removed by its own call.
        std::filesystem::remove_all(temp / "runtime");
        std::filesystem::remove_all(temp / ("runtime-" + userName));
        std::filesystem::remove_all(temp / "real");
        const std::string folder =
            c.fromEnvironment ? temp / "runtime" : temp / ("runtime-" + userName);
        c.make(folder);
        // Qt falls back to a runtime folder under TMPDIR when XDG_RUNTIME_DIR is unset, so this
        // keeps the fallback inside the test's own folder.
        setenv("TMPDIR", temp.path().c_str(), 1);
        if (c.fromEnvironment) {
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        EXPECT_EQ(QString(), SingleInstance::DefaultName()) << c.what;
    }

    // Sound folders from either source are used.
    std::filesystem::remove_all(temp / ("runtime-" + userName));
    // Nothing exists at this path now, so Qt creates the folder itself, with mode 0700. The
    // fallback still applies because the last case run left XDG_RUNTIME_DIR unset.
    EXPECT_EQ(Q(temp / ("runtime-" + userName)),
              QFileInfo(SingleInstance::DefaultName()).absolutePath());
    privateFolder(temp / "good");
    setenv("XDG_RUNTIME_DIR", (temp / "good").c_str(), 1);
    EXPECT_EQ(Q(temp / "good"), QFileInfo(SingleInstance::DefaultName()).absolutePath());
    unsetenv("TMPDIR");
}

TEST_F(SingleInstanceTest, TheNameNamesTheDisplay) {
    const auto nameOn = [](const char* wayland, const char* display) {
        wayland != nullptr ? setenv("WAYLAND_DISPLAY", wayland, 1) : unsetenv("WAYLAND_DISPLAY");
        display != nullptr ? setenv("DISPLAY", display, 1) : unsetenv("DISPLAY");
        return SingleInstance::DefaultName();
    };
    EXPECT_NE(nameOn(nullptr, ":0"), nameOn(nullptr, ":1"));
    EXPECT_NE(nameOn(nullptr, ":0"), nameOn(nullptr, nullptr));
    EXPECT_NE(nameOn("wayland-0", ":0"), nameOn("wayland-1", ":0"));
    EXPECT_NE(nameOn("wayland-0", ":0"), nameOn(nullptr, ":0"));
    // WAYLAND_DISPLAY when set, else DISPLAY.
    EXPECT_EQ(nameOn("wayland-0", ":0"), nameOn("wayland-0", ":1"));
    EXPECT_EQ(nameOn("wayland-0", nullptr), nameOn("wayland-0", ":1"));

    // Whatever the display is called, the socket stays in the runtime folder.
    for (const char* display : {"../../x", "/tmp/wayland-0", "a/b", ":0.0"}) {
        const QString name = nameOn(display, nullptr);
        // Both checks are needed: the first rules out a name that leads into another folder, the
        // second one that holds .. or doubled slashes on the way.
        EXPECT_EQ(Q(runtime_.path()), QFileInfo(name).absolutePath()) << display;
        EXPECT_EQ(name, QDir::cleanPath(name)) << display;
    }
}

TEST_F(SingleInstanceTest, SenderWithoutEndIsCutOffAtTheMessageLimit) {
    const QString name = Listen();
    const std::string path = name.toStdString();
    // 64 MiB without an end: the listener must stop reading long before.
    const std::size_t sent = WhileServing([path] {
        const int socket = ConnectLocal(path);
        const std::string chunk(64 * 1024, 'x');
        std::size_t total = 0;
        while (total < 64u * 1024 * 1024 && SendAll(socket, chunk)) {
            total += chunk.size();
        }
        close(socket);
        return total;
    });
    EXPECT_LT(sent, 8u * 1024 * 1024);
    EXPECT_FALSE(listener_.HasWaitingFiles());
}

TEST_F(SingleInstanceTest, MessagesBeyondTheLimitsAreRefused) {
    const std::string path = Listen().toStdString();
    // Each path ends in a newline and an empty line ends the message: lines(2) gives /plan0.m35,
    // /plan1.m35 and then the empty line.
    const auto lines = [](int count) {
        std::string message;
        for (int i = 0; i < count; ++i) {
            message += "/plan" + std::to_string(i) + ".m35\n";
        }
        return message + "\n";
    };
    // One slash and 65533 letters make 65534 bytes; the two closing newlines bring the message to
    // exactly 65536, which is still taken. The first case has one letter more, 65537 bytes, and is
    // refused.
    const std::string longPath = "/" + std::string(64 * 1024 - 3, 'p');
    struct Case {
        const char* what;
        std::string message;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"64 KiB and a byte", "/p" + longPath.substr(1) + "\n\n", false},
        {"64 KiB", longPath + "\n\n", true},
        {"17 paths", lines(17), false},
        {"16 paths", lines(16), true},
        {"an empty path", "/a.m35\n\n\n", false},
        {"bytes after the end", "/a.m35\n\nmore", false},
    };
    for (const Case& c : cases) {
        const std::string reply = WhileServing([&path, &c] {
            const int socket = ConnectLocal(path);
            SendAll(socket, c.message);
            std::string text = ReceiveUntilClosed(socket, 3000);
            close(socket);
            return text;
        });
        EXPECT_EQ(c.taken ? "ok\n" : "", reply) << c.what;
        QStringList taken;
        while (listener_.HasWaitingFiles()) {
            taken << listener_.TakeWaitingFile();
        }
        EXPECT_EQ(c.taken ? c.message.substr(0, c.message.size() - 1) : std::string(),
                  taken.isEmpty() ? std::string() : taken.join('\n').toStdString() + "\n")
            << c.what;
    }
}

// However fast the paths are taken, no more than 16 connections wait at once.
TEST_F(SingleInstanceTest, AtMostSixteenConnectionsWait) {
    const std::string path = Listen().toStdString();
    // Taking the files at once keeps the queue empty, so the limit measured here is on open
    // connections and not on waiting files.
    QObject::connect(&listener_, &SingleInstance::FilesWaiting, [this] {
        while (listener_.HasWaitingFiles()) {
            listener_.TakeWaitingFile();
        }
    });
    const int answered = WhileServing([&path] {
        std::vector<int> sockets;
        // All 40 connect before any sends, so they compete for places together; 16 get ok and the
        // other 24 must go without an answer.
        for (int i = 0; i < 40; ++i) {
            sockets.push_back(ConnectLocal(path));
        }
        // Time for the listener to take them all from the backlog, well within its 2 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        int count = 0;
        for (const int socket : sockets) {
            SendAll(socket, "/plan.m35\n\n");
            count += ReceiveUntilClosed(socket, 3000) == "ok\n" ? 1 : 0;
            close(socket);
        }
        return count;
    });
    EXPECT_EQ(16, answered);
}

TEST_F(SingleInstanceTest, SilentPeersAreLeftAfterTwoSeconds) {
    const QString name = Listen();
    // A connection that says nothing is closed, so it holds no place for long.
    const bool closed = WhileServing([path = name.toStdString()] {
        const int socket = ConnectLocal(path);
        const bool silent = ReceiveUntilClosed(socket, 10000).empty();
        char byte = 0;
        // An empty text can mean a close or a timeout, so recv decides: 0 is an orderly close,
        // while a silent connection still open would give -1. The 10 s above leave ample room for
        // the 2 s limit.
        const bool ended = recv(socket, &byte, 1, MSG_DONTWAIT) == 0;
        close(socket);
        return silent && ended;
    });
    EXPECT_TRUE(closed);

    // A listener that never answers: the start gives up and opens its files itself.
    const std::string silent = runtime_ / "silent.socket";
    // The kernel completes connections from the backlog without an accept, so HandOver can connect
    // and then waits for a reply that does not come.
    const int listener = ListenLocal(silent);
    ASSERT_GE(listener, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(SingleInstance::HandOver(Q(silent), {QStringLiteral("/plan.m35")}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    close(listener);
}

// Another user's listener never sees the path: neither when its socket file is its own nor when
// the file is this user's and the process behind it is not.
TEST_F(SingleInstanceTest, ListenerOfAnotherUserGetsNoPath) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to run a listener as nobody";
    }
    for (const bool fileLooksOurs : {false, true}) {
        TemporaryFolder shared;
        const std::string path = shared / "rk350.socket";
        // The listener needs its own thread because HandOver blocks here. The future is declared
        // after the folder and the path it captures, so on an early return its destructor waits
        // for the thread before they are destroyed.
        auto heard = std::async(std::launch::async, [&] {
            return RunAsNobody(
                [path] {
                    const int listener = ListenLocal(path);
                    const int peer = AcceptWithin(listener, 4000);
                    if (peer < 0) {
                        return std::string("no connection");
                    }
                    std::string text = ReceiveUntilClosed(peer, 500);
                    // This listener answers ok as the program's own would, so HandOver has to
                    // refuse it by who it is.
                    SendAll(peer, "ok\n");
                    return "heard: " + text;
                },
                [&shared] {
                    return chown(shared.path().c_str(), kNobody, kNobody) == 0 ? "" : "no chown";
                });
        });
        struct stat status {};
        // Waits until the socket file exists, with wait_for as the pause. If the helper ends
        // without making one, st_uid stays 0 and the assertion fails instead of the loop running
        // forever.
        while (lstat(path.c_str(), &status) != 0 &&
               heard.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        }
        ASSERT_EQ(kNobody, status.st_uid);
        if (fileLooksOurs) {
            // With the file owned by root, which is this user here, only the identity of the
            // listening process can still give it away.
            ASSERT_EQ(0, chown(path.c_str(), 0, 0));
        }
        EXPECT_FALSE(SingleInstance::HandOver(Q(path), {QStringLiteral("/home/secret/plan.m35")}))
            << fileLooksOurs;
        EXPECT_EQ(std::string::npos, heard.get().find("secret")) << fileLooksOurs;
    }

    // A socket file of another user is refused before anything is sent, whoever listens.
    const QString name = Listen();
    ASSERT_EQ(0, chown(QFile::encodeName(name).constData(), kNobody, kNobody));
    // The listener here is this program's own and is being served, so a path sent in spite of the
    // file's owner would show up as a waiting file.
    EXPECT_FALSE(WhileServing([name] {
        return SingleInstance::HandOver(name, {QStringLiteral("/home/secret/plan.m35")});
    }));
    EXPECT_FALSE(listener_.HasWaitingFiles());
}

}  // namespace
