// The window's half of bench/soak: the desktop program offscreen, taking one command a line from
// standard input and running it through the channel window's own transfer path (Read From Radio,
// Write To Radio with its verify, the progress dialog's Cancel) against the radio on COM1. For
// each command it prints one line: "ok" or "FAIL: why", then the process's open descriptors,
// threads and resident memory.
//
//   read | write        a transfer that must succeed
//   read-fails | write-fails
//                       one the radio makes fail (a write: the verify fails)
//   read-cancel K | write-cancel K
//                       Cancel once the progress reaches block K
//
// A read is checked against the image the radio stored last (--radio-saved), a write by what the
// radio stored afterwards; so the script runs a read only while the radio holds that image.
#include <dirent.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "platform/WholeFile.h"
#include "protocol/BlockMap.h"
#include "table/CLumaretView.h"
#include "table/ViewTransfer.h"
#include "transfer/TransferStartEvent.h"
#include "transfer/VerifyAfterWriting.h"

namespace {

// Answers every box as a user who wants no retry would, and keeps the texts.
class AnsweringBoxes : public MessageBoxService {
public:
    MessageResult Show(const MessageBoxRequest& request) override {
        texts << request.text;
        switch (request.buttons) {
            case MessageButtons::RetryCancel:
            case MessageButtons::SaveDiscardCancel:
                return MessageResult::Cancel;
            case MessageButtons::OkCancel:
            case MessageButtons::Ok:
                return MessageResult::Ok;
        }
        return MessageResult::Cancel;
    }
    QStringList texts;
};

std::string ProcStatusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0) {
            const std::size_t start = line.find_first_not_of(" \t", name.size() + 1);
            return line.substr(start, line.find(' ', start) - start);
        }
    }
    return "?";
}

int OpenDescriptors() {
    int count = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(folder)) {
            count += entry->d_name[0] != '.' ? 1 : 0;
        }
        closedir(folder);
        --count;  // the listing's own
    }
    return count;
}

bool SameTransferredBytes(const MemoryImage& image, const std::string& bytes) {
    if (bytes.size() != kImageSize) {
        return false;
    }
    for (std::size_t a = 0; a < kImageSize; ++a) {
        if (BlockMap::IsTransferred(a) && static_cast<std::uint8_t>(bytes[a]) != image[a]) {
            return false;
        }
    }
    return true;
}

class Soak {
public:
    Soak(CLumaretApp& app, AnsweringBoxes& boxes, std::string radioSaved)
        : app_(app), boxes_(boxes), radioSaved_(std::move(radioSaved)) {}

    // Empty when the command did what it should, else why not.
    std::string Run(const std::string& verb, int cancelAt);

private:
    CLumaretView* View() const {
        return qobject_cast<CLumaretView*>(app_.MainFrame()->GetActiveView());
    }
    void Transfer(int command, int cancelAt);
    std::string RadioImage() const {
        const Result<std::string> bytes = ReadWholeFile(radioSaved_);
        return bytes ? bytes.value() : std::string();
    }

    CLumaretApp& app_;
    AnsweringBoxes& boxes_;
    std::string radioSaved_;
    int writes_ = 0;
};

void Soak::Transfer(int command, int cancelAt) {
    CLumaretView* view = View();
    CTransferDlg& dialog = view->Transfer().TransferDlg();
    QTimer canceller;
    if (cancelAt >= 0) {
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            QProgressBar* bar = dialog.ProgressBar();
            if (bar != nullptr && bar->value() >= cancelAt && dialog.CancelButton() != nullptr) {
                dialog.CancelButton()->click();
                canceller.stop();
            }
        });
        canceller.start(1);
    }
    app_.MainFrame()->RouteCommand(command);
    dialog.StartButton()->click();
    QCoreApplication::sendPostedEvents(view, TransferStartEvent::EventType());
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::string Soak::Run(const std::string& verb, int cancelAt) {
    CLumaretView* view = View();
    CLumaretDoc& document = *view->GetDocument();
    const MemoryImage before = document.Image();
    const bool isWrite = verb.rfind("write", 0) == 0;
    const bool mustFail = verb.find("-fails") != std::string::npos;
    boxes_.texts.clear();
    if (isWrite) {
        // Each write sends something the radio does not hold yet: a name, on a row with a
        // frequency (a name alone is not kept).
        CMSFlexGrid& grid = *view->Grid();
        if (grid.TextMatrix(1, ColumnRx).isEmpty()) {
            grid.SetTextMatrix(1, ColumnRx, QStringLiteral("145.50000"));
        }
        grid.SetTextMatrix(1, ColumnName, QStringLiteral("SOAK%1").arg(++writes_ % 10));
    }
    const std::string radioBefore = RadioImage();
    Transfer(isWrite ? Cmd::WriteToRadio : Cmd::ReadFromRadio, cancelAt);
    if (view->Transfer().TransferDlg().CurrentState() != CTransferDlg::State::Closed) {
        return "the progress dialog is still open";
    }
    const QString boxes = boxes_.texts.join(QStringLiteral(" | "));

    if (!isWrite) {
        const bool unchanged = document.Image() == before;
        const bool isRadios = SameTransferredBytes(document.Image(), radioBefore);
        if (mustFail) {
            return !boxes_.texts.isEmpty() && unchanged
                       ? ""
                       : "a read the radio made fail did not fail: " + boxes.toStdString();
        }
        if (cancelAt >= 0) {
            return unchanged || isRadios ? "" : "a cancelled read changed the table";
        }
        return boxes_.texts.isEmpty() && isRadios
                   ? ""
                   : "the read did not take the radio's image: " + boxes.toStdString();
    }

    // The radio stores a whole write before its last acknowledgement.
    const bool stored = SameTransferredBytes(document.Image(), RadioImage());
    if (mustFail) {
        return !boxes_.texts.isEmpty() && !stored ? "" : "a write the radio made fail went through";
    }
    if (cancelAt >= 0) {
        return "";  // cut anywhere, or done before the Cancel: both are right
    }
    const QStringList verified = {QStringLiteral("Verified: the radio holds what was written.")};
    return boxes_.texts == verified && stored
               ? ""
               : "the radio does not hold what was written: " + boxes.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype saved = args.indexOf(QStringLiteral("--radio-saved"));
    const qsizetype folder = args.indexOf(QStringLiteral("--folder"));
    if (saved < 0 || saved + 1 >= args.size() || folder < 0 || folder + 1 >= args.size()) {
        std::fprintf(stderr, "usage: soak-window --radio-saved FILE --folder DIR\n");
        return 2;
    }
    // Settings, the image dump and the backups stay in the soak's own folder.
    const QString work = args[folder + 1];
    QDir::setCurrent(work);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, work);

    AnsweringBoxes boxes;
    InstallMessageBoxService(&boxes);
    CLumaretApp app;
    if (!app.InitInstance({})) {
        return 1;
    }
    SetVerifyAfterWriting(true);
    Soak soak(app, boxes, QFile::encodeName(args[saved + 1]).toStdString());

    for (std::string line; std::getline(std::cin, line);) {
        const std::size_t blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        const int cancelAt = blank == std::string::npos ? -1 : std::stoi(line.substr(blank + 1));
        const std::string failure = soak.Run(verb, cancelAt);
        std::printf("%s fds=%d threads=%s rss_kb=%s\n",
                    failure.empty() ? "ok" : ("FAIL: " + failure).c_str(), OpenDescriptors(),
                    ProcStatusField("Threads").c_str(), ProcStatusField("VmRSS").c_str());
        std::fflush(stdout);
    }
    return 0;
}
