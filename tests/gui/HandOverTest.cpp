#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <functional>
#include <future>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "app/HandOverOpener.h"
#include "app/SingleInstance.h"
#include "document/CLumaretDoc.h"
#include "framework/CommandIds.h"
#include "support/GuiAppTest.h"
#include "support/RawLocalSocket.h"
#include "support/TransferWindowFixture.h"

namespace {

const QString kRewrite = QStringLiteral("Do you rewrite data?");

// Serves events until `done` holds or `ms` have passed.
bool Until(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

// Serves events for a while: time enough for anything handed over to be taken.
void Serve() {
    Until([] { return false; }, 500);
}

// A runtime folder of the test's own, and second starts of the real program on that display.
class SecondStarts {
public:
    SecondStarts() {
        chmod(runtime_.path().c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("DISPLAY", ":7", 1);
        name = SingleInstance::DefaultName();
    }

    // Runs `rk350 FILE` and serves events until it ends; its exit status, or -1 when it kept
    // running (it opened a window of its own).
    int Run(const QString& file) {
        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(&second, &QProcess::finished, [this] { ended.start(); });
        second.start(QStringLiteral(RK350_APP), {file});
        Until([&second] { return second.state() == QProcess::NotRunning; }, 20000);
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    QString name;
    // Started when the last second start ended.
    QElapsedTimer ended;

private:
    TemporaryFolder runtime_;
};

// The running program as main() starts it: the window, its listener and what opens the files
// handed over.
class HandOverTest : public GuiAppTest {
protected:
    void StartListening() {
        ASSERT_TRUE(StartApp());
        ASSERT_TRUE(instance_.Listen(starts_.name));
    }

    SecondStarts starts_;
    SingleInstance instance_;
    HandOverOpener opener_{App(), instance_};
};

// A file manager's double click while the window shows a box: the second start is answered at
// once; the file opens after the box, with its own question asked by a real modal box.
TEST_F(HandOverTest, FileHandedOverDuringABoxOpensAfterIt) {
    StartListening();
    const QString file = WriteImageFile(QStringLiteral("handed.m35"), MemoryImage::NewImage());
    MessageBoxService* scripted = InstallMessageBoxService(nullptr);

    // The open asks its question in a real modal box too: OK it a while after the second start
    // has ended and its socket has closed, as a user would.
    bool busyBoxOpen = false;
    int secondExit = -2;
    QString asked;
    bool askedDuringTheBusyBox = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->text() == kRewrite && starts_.ended.isValid() &&
            starts_.ended.elapsed() > 300) {
            asked = box->text();
            askedDuringTheBusyBox = busyBoxOpen;
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(20);

    QTimer::singleShot(0, [&] {
        secondExit = starts_.Run(file);
        Serve();
        busyBoxOpen = false;
        if (QWidget* busy = QApplication::activeModalWidget()) {
            busy->close();
        }
    });
    busyBoxOpen = true;
    ShowMessageBox(QStringLiteral("Busy"), MessageButtons::Ok);
    EXPECT_EQ(0, secondExit);

    EXPECT_TRUE(Until([this] { return WindowCount() == 2; }));
    InstallMessageBoxService(scripted);
    EXPECT_EQ(kRewrite, asked);
    EXPECT_FALSE(askedDuringTheBusyBox);
    ASSERT_NE(nullptr, ActiveDocument());
    EXPECT_EQ(file, ActiveDocument()->PathName());
}

// The same program with a transfer window on the in-process radio.
class HandOverDuringTransferTest : public TransferWindowFixture {
protected:
    void SetUp() override {
        TransferWindowFixture::SetUp();
        ASSERT_TRUE(instance_.Listen(starts_.name));
    }

    SecondStarts starts_;
    SingleInstance instance_;
    HandOverOpener opener_{App(), instance_};
};

// A double click in the middle of a write: the write runs to its end undisturbed, then the file
// opens.
TEST_F(HandOverDuringTransferTest, FileHandedOverDuringAWriteOpensWhenItHasEnded) {
    UseRadio(MemoryImage::NewImage());
    const QString file = WriteImageFile(QStringLiteral("handed.m35"), MemoryImage::NewImage());
    int secondExit = -2;
    bool duringTheWrite = false;
    int windowsDuringTheWrite = 0;
    qsizetype boxesDuringTheWrite = 0;
    onPause = [&](int pause) {
        if (pause == 100) {
            duringTheWrite = RunningTransfer::Active() && radio->CompletedWrites() == 0;
            secondExit = starts_.Run(file);
            Serve();
            windowsDuringTheWrite = WindowCount();
            boxesDuringTheWrite = Boxes().Requests().size();
        }
    };
    Command(view, Cmd::WriteToRadio);
    PressStart(view);
    ExpectEnded();
    ASSERT_TRUE(duringTheWrite);
    EXPECT_EQ(0, secondExit);
    EXPECT_EQ(1, windowsDuringTheWrite);
    EXPECT_EQ(0, boxesDuringTheWrite);
    EXPECT_EQ(1, radio->CompletedWrites());

    Boxes().Expect(kRewrite, MessageResult::Ok);
    EXPECT_TRUE(Until([this] { return WindowCount() == 2; }));
    EXPECT_EQ(file, ActiveDocument()->PathName());
}

// 778 second starts in a row while a dialog is open: 16 wait, every later one is refused and
// opens its own file; after the dialog the 16 are asked about one after another.
TEST_F(HandOverTest, FloodOfHandOversIsBounded) {
    StartListening();
    const QString file = WriteImageFile(QStringLiteral("handed.m35"), MemoryImage::NewImage());
    QDialog dialog(&MainFrame());
    dialog.setModal(true);
    dialog.show();

    auto answered = std::async(std::launch::async, [path = starts_.name.toStdString(), file] {
        int count = 0;
        for (int i = 0; i < 778; ++i) {
            const int socket = ConnectLocal(path);
            if (socket < 0) {
                continue;
            }
            SendAll(socket, file.toStdString() + "\n\n");
            count += ReceiveUntilClosed(socket, 3000) == "ok\n" ? 1 : 0;
            close(socket);
        }
        return count;
    });
    EXPECT_TRUE(Until([&answered] {
        return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    EXPECT_EQ(16, answered.get());
    auto full = std::async(std::launch::async,
                           [this, file] { return SingleInstance::HandOver(starts_.name, {file}); });
    EXPECT_TRUE(Until(
        [&full] { return full.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_FALSE(full.get());
    EXPECT_TRUE(Boxes().Requests().isEmpty());

    dialog.close();
    for (int i = 0; i < 16; ++i) {
        Boxes().Expect(kRewrite, MessageResult::Cancel);
    }
    EXPECT_TRUE(Until([this] { return Boxes().AllAnswered(); }));
    Serve();
    EXPECT_EQ(16, Boxes().Requests().size());
    EXPECT_EQ(1, WindowCount());
}

}  // namespace
