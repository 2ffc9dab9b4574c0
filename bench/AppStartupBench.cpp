// The desktop program's start-up to its first painted main window with the empty document, and
// opening a full 200-channel file until its table is filled: as whole processes (this program
// started again as the child that does the work) and in-process, with the child's peak memory.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/MessageBox.h"

extern char** environ;

namespace {

constexpr int kProcessRounds = 10;
constexpr int kOpenRounds = 30;

// The child's answer to "Do you rewrite data?" when it opens the file from its command line.
class AnswerOk : public MessageBoxService {
public:
    MessageResult Show(const MessageBoxRequest&) override { return MessageResult::Ok; }
};

// Quits the event loop at the first paint of any widget of the main window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {}
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget* window_;
};

// Child: starts as main does (with FILE, opening it), runs until the first paint, prints the
// in-process start-up in ms and, with --rounds, the in-process open-and-fill figures.
int RunChild(int argc, char** argv, bool measureOpens) {
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    AnswerOk answers;
    InstallMessageBoxService(&answers);
    CLumaretApp app;
    QStringList arguments;
    const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!file.isEmpty() && !measureOpens) {
        arguments << file;
    }
    if (!app.InitInstance(arguments)) {
        return 1;
    }
    FirstPaint paint(app.MainFrame());
    application.installEventFilter(&paint);
    QCoreApplication::exec();
    std::printf("%.3f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);

    if (measureOpens) {
        std::vector<double> millis;
        for (int i = 0; i < kOpenRounds; ++i) {
            QElapsedTimer open;
            open.start();
            CDocument* document = app.OpenDocumentFile(file, false);
            millis.push_back(static_cast<double>(open.nsecsElapsed()) / 1e6);
            if (document == nullptr || !app.DocTemplate().CloseDocument(document)) {
                return 1;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const BenchFigures f = Summarise(millis);
        std::printf("%.3f %.3f %.3f\n", f.min, f.median, f.max);
    }
    return 0;
}

struct ChildRun {
    double wallMs;
    double peakMb;
    std::string output;
};

// Runs this program again with `arguments`; its standard output comes back through a pipe.
ChildRun Spawn(const std::vector<std::string>& arguments) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %s failed\n", arguments[1].c_str());
        std::exit(1);
    }
    return ChildRun{wall, static_cast<double>(usage.ru_maxrss) / 1024.0, output};
}

// One figure with the target its median is held to.
void PrintRow(const char* what, BenchFigures f, const char* unit, const char* target) {
    std::printf("  %-44s min %8.1f   median %8.1f   max %8.1f %s   target %s\n", what, f.min,
                f.median, f.max, unit, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argc, argv, false);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--child-opens") == 0) {
        return RunChild(argc, argv, true);
    }

    // The children run offscreen, in a folder and a settings store of their own.
    QTemporaryDir dir;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit().constData(), 1);
    QDir::setCurrent(dir.path());
    const MemoryImage full = FullChannelImage();
    const std::string file = dir.filePath(QStringLiteral("full.m35")).toStdString();
    {
        QFile out(QString::fromStdString(file));
        if (!out.open(QIODevice::WriteOnly)) {
            return 1;
        }
        out.write(reinterpret_cast<const char*>(full.data()), static_cast<qint64>(full.size()));
    }

    std::vector<double> startWall, startInProcess, openWall, peak;
    for (int i = 0; i < kProcessRounds; ++i) {
        const ChildRun started = Spawn({"bench-app-startup", "--child"});
        startWall.push_back(started.wallMs);
        startInProcess.push_back(std::stod(started.output));
        peak.push_back(started.peakMb);
        const ChildRun opened = Spawn({"bench-app-startup", "--child", file});
        openWall.push_back(opened.wallMs);
        peak.push_back(opened.peakMb);
    }
    const ChildRun opens = Spawn({"bench-app-startup", "--child-opens", file});
    double openMin = 0, openMedian = 0, openMax = 0;
    std::sscanf(opens.output.c_str() + opens.output.find('\n') + 1, "%lf %lf %lf", &openMin,
                &openMedian, &openMax);

    std::printf("desktop program, offscreen, %d processes each:\n", kProcessRounds);
    PrintRow("start-up to first paint, whole process", Summarise(startWall), "ms", "<= 40 ms");
    PrintRow("start-up to first paint, in-process", Summarise(startInProcess), "ms", "< 300 ms");
    PrintRow("start with a full 200-channel file, whole", Summarise(openWall), "ms", "< 300 ms");
    PrintRow("open and fill a full file, in-process", BenchFigures{openMin, openMedian, openMax},
             "ms", "<= 3 ms");
    PrintRow("peak memory of a run", Summarise(peak), "MB", "<= 40 MB");
    return 0;
}
