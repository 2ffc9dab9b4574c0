/*
 * Starts the program and carries out the commands that need no open channel window. The
 * constructor wires the document template to the views, the recent files and the rule on backups;
 * InitInstance then makes the main window and chooses between printing, a usage error and normal
 * work. Opening goes through OpenDocumentFile for the command line, the menus and dropped files
 * alike, while PrintFile calls the template itself so that it can answer boxes without a user.
 * Message boxes go to one installed service at a time, which the two classes here replace for a
 * while and then put back.
 */
#include "app/CLumaretApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <cstdio>

#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "app/CHelpDlg.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "files/BackupFolder.h"
#include "files/BackupStore.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CommandIds.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "framework/ViewPrinter.h"
#include "portmapping/SettingsStore.h"
#include "table/CLumaretView.h"
#include "transfer/VerifyAfterWriting.h"

namespace {

// The image is the default form; the plan text keeps the same plan for version control.
const CMultiDocTemplate::DocumentType kDocumentType{
    QStringLiteral("Edit Channel Data"),
    QStringLiteral("MERIXA RK-350A V8 Files (*.m35)"),
    QStringLiteral(".m35"),
    {{QStringLiteral("Channel plan text (*.toml)"), QStringLiteral(".toml")}}};

void PrintError(const QString& text) {
    // Converts to the locale's encoding, which is what a terminal expects on standard error.
    std::fprintf(stderr, "rk350: %s\n", text.toLocal8Bit().constData());
}

// A box's text as one line, its detail (the system's reason) in brackets.
QString OneLine(const MessageBoxRequest& request) {
    return request.detail.isEmpty()
               ? request.text
               : request.text + QStringLiteral(" (") + request.detail + QStringLiteral(")");
}

// Printing from the command line asks nothing: boxes go to standard error.
class ConsoleMessageBoxService : public MessageBoxService {
public:
    MessageResult Show(const MessageBoxRequest& request) override {
        PrintError(OneLine(request));
        // A box with OK alone is a report and gets its OK. A question gets Cancel, so a print run
        // does not agree to anything on the user's behalf.
        return request.buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
    }
};

// Passes every box on and keeps the text of the last report (a box with OK alone, not a
// question): the reason a command-line open failed.
class RecordingMessageBoxService : public MessageBoxService {
public:
    // The object's lifetime is the recording: it installs itself here and the destructor puts the
    // previous service back. It must therefore end before any service installed earlier does.
    RecordingMessageBoxService() : previous_(InstallMessageBoxService(this)) {}
    ~RecordingMessageBoxService() override { InstallMessageBoxService(previous_); }

    const QString& LastText() const { return lastText_; }

    MessageResult Show(const MessageBoxRequest& request) override {
        // Questions leave lastText_ alone. After an open that the user declined it is still empty,
        // which InitInstance reports as "declined".
        if (request.buttons == MessageButtons::Ok) {
            lastText_ = OneLine(request);
        }
        // The earlier service stands in for the length of this one call, so that the box reaches
        // it and does not come back to this method. Recording goes on afterwards.
        InstallMessageBoxService(previous_);
        const MessageResult result = ShowMessageBox(request);
        InstallMessageBoxService(this);
        return result;
    }

private:
    MessageBoxService* previous_;
    QString lastText_;
};

}  // namespace

CLumaretApp::CLumaretApp()
    : recentFiles_(kSettingsOrganization, QString::fromUtf8(kApplicationName), kRecentFileCount),
      dialogFolder_(kSettingsOrganization, QString::fromUtf8(kApplicationName),
                    [](const QString& folder) {
                        return !IsBackupFolder(QFile::encodeName(folder).toStdString());
                    }),
      template_(new CMultiDocTemplate(
          kDocumentType, [] { return new CLumaretDoc; },
          [this](CDocument* document) {
              // Runs when a window is made, long after the constructor has set template_, so
              // reading the member here is in order.
              auto* frame = new CChildFrame(*template_);
              frame->SetView(new CLumaretView(static_cast<CLumaretDoc*>(document), tones_));
              return frame;
          },
          this)) {
    connect(template_, &CMultiDocTemplate::FileUsed, this,
            [this](const QString& path) { recentFiles_.Add(path); });
    // Yields the refusal's text for a path in the backup folder and an empty string for any other
    // path.
    template_->SetSaveCheck([](const QString& path) {
        return IsInBackupFolder(QFile::encodeName(path).toStdString())
                   ? QString::fromUtf8(kBackupsKeptText)
                   : QString();
    });
    InstallFileDialogFolder(&dialogFolder_);
}

CLumaretApp::~CLumaretApp() {
    // The installed pointer leads to a member of this object, so it is withdrawn before the member
    // goes.
    InstallFileDialogFolder(nullptr);
    // The windows go before the documents they show.
    mainFrame_.reset();
    delete template_;
}

QPrinter& CLumaretApp::Printer() {
    if (printer_ == nullptr) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

bool CLumaretApp::InitInstance(const QStringList& arguments, bool showWindow) {
    // A print run needs the main window too, because the template puts the opened document into
    // it; it is just not shown.
    mainFrame_ = std::make_unique<CMainFrame>(*this);
    template_->SetMainFrame(mainFrame_.get());

    if (arguments.size() == 2 && arguments[0] == QStringLiteral("--print")) {
        exitCode_ = PrintFile(arguments[1], QString()) ? 0 : 1;
        return false;
    }
    if (arguments.size() == 3 && arguments[0] == QStringLiteral("--print-pdf")) {
        // The PDF comes first on the command line, but PrintFile takes the document first.
        exitCode_ = PrintFile(arguments[2], arguments[1]) ? 0 : 1;
        return false;
    }
    // Catches what the two print forms above did not match: "--print" without a file, "--print a
    // b", or an unknown option. A document whose name starts with a dash can be given as
    // "./-name.m35".
    if (arguments.size() > 1 ||
        (arguments.size() == 1 && arguments[0].startsWith(QLatin1Char('-')))) {
        PrintError(
            QStringLiteral("usage: rk350 [FILE.m35 | --print FILE.m35 | --print-pdf "
                           "OUT.pdf FILE.m35]"));
        exitCode_ = 2;
        return false;
    }
    if (arguments.isEmpty()) {
        NewDocument();
    } else {
        // Lives to the end of this block, so the usual service is back before the main window is
        // shown.
        RecordingMessageBoxService boxes;
        if (OpenDocumentFile(arguments[0]) == nullptr) {
            PrintError(QStringLiteral("%1 was not opened: %2")
                           .arg(arguments[0], boxes.LastText().isEmpty()
                                                  ? QStringLiteral("declined")
                                                  : boxes.LastText()));
            exitCode_ = 1;
            return false;
        }
    }
    if (showWindow) {
        mainFrame_->show();
    }
    return true;
}

// An empty pdfPath chooses the default printer. That printer is looked for before the document is
// opened, so a system without one fails early with a clear message. Each failure returns false,
// which InitInstance turns into exit code 1.
bool CLumaretApp::PrintFile(const QString& path, const QString& pdfPath) {
    if (pdfPath.isEmpty() && QPrinterInfo::defaultPrinter().isNull()) {
        PrintError(QStringLiteral("There is no printer to print %1 on.").arg(path));
        return false;
    }
    ConsoleMessageBoxService console;
    MessageBoxService* previous = InstallMessageBoxService(&console);
    // The question before opening is switched off, since the console service would answer it with
    // Cancel and the file would not open.
    CDocument* document = template_->OpenDocumentFile(path, [](CDocument* opened) {
        static_cast<CLumaretDoc*>(opened)->SetAskBeforeOpen(false);
    });
    InstallMessageBoxService(previous);
    if (document == nullptr) {
        return false;
    }
    const CView& view = *document->LastActiveView();
    if (pdfPath.isEmpty()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        if (!ViewPrinter::Print(view, printer)) {
            PrintError(QStringLiteral("Printing %1 failed.").arg(path));
            return false;
        }
        return true;
    }
    QString error;
    if (!ViewPrinter::PrintToPdf(view, pdfPath, error)) {
        PrintError(error);
        return false;
    }
    return true;
}

CLumaretDoc* CLumaretApp::NewDocument() {
    return static_cast<CLumaretDoc*>(template_->OpenNewDocument());
}

CLumaretDoc* CLumaretApp::OpenDocumentFile(const QString& path, bool ask) {
    CDocument* document = template_->OpenDocumentFile(path, [ask](CDocument* opened) {
        static_cast<CLumaretDoc*>(opened)->SetAskBeforeOpen(ask);
    });
    // A file that exists but was declined or could not be read keeps its place in the list.
    if (document == nullptr && !QFileInfo::exists(path)) {
        recentFiles_.Remove(path);
    }
    if (document != nullptr && IsInBackupFolder(QFile::encodeName(path).toStdString())) {
        // Without a path the document no longer points at the backup. The title drops just the
        // last suffix: "plan.2.m35" becomes "plan.2 (backup)".
        document->SetPathName(QString());
        document->SetTitle(QFileInfo(path).completeBaseName() + QStringLiteral(" (backup)"));
    }
    return static_cast<CLumaretDoc*>(document);
}

bool CLumaretApp::OnUpdateCommand(CCmdUI& ui) {
    const int id = ui.Id();
    if (id >= Cmd::FileMruFirst && id <= Cmd::FileMruLast) {
        // The id's distance from FileMruFirst is the index into the list. With two recent files,
        // indexes 0 and 1 are enabled and index 2 is not.
        ui.Enable(id - Cmd::FileMruFirst < recentFiles_.Files().size());
        return true;
    }
    if (id == Cmd::VerifyAfterWriting) {
        ui.SetCheck(VerifyAfterWriting());
        return true;
    }
    // True claims the command for this object and leaves its item as it is; false lets the caller
    // look elsewhere. A command added to OnCommand needs its id here as well.
    return id == Cmd::FileNew || id == Cmd::FileOpen || id == Cmd::FileOpenBackup ||
           id == Cmd::FilePrintSetup || id == Cmd::AppAbout || id == Cmd::Help;
}

bool CLumaretApp::OnCommand(int id) {
    if (id >= Cmd::FileMruFirst && id <= Cmd::FileMruLast) {
        // value() gives an empty path when the index lies past the end of the list.
        OpenDocumentFile(recentFiles_.Files().value(id - Cmd::FileMruFirst));
        return true;
    }
    switch (id) {
        case Cmd::FileNew:
            NewDocument();
            return true;
        case Cmd::FileOpen: {
            const QString path = GetOpenFileName(mainFrame_.get(), kDocumentType.Filters());
            if (!path.isEmpty()) {
                OpenDocumentFile(path);
            }
            return true;
        }
        case Cmd::FileOpenBackup: {
            // Offers the image form alone, without the plan text, and names the backup folder as
            // the place to look.
            const QString path =
                GetOpenFileName(mainFrame_.get(), kDocumentType.filter,
                                QFile::decodeName(BackupStore::DefaultFolder().c_str()));
            if (!path.isEmpty()) {
                OpenDocumentFile(path);
            }
            return true;
        }
        case Cmd::VerifyAfterWriting:
            SetVerifyAfterWriting(!VerifyAfterWriting());
            return true;
        case Cmd::FilePrintSetup: {
            // open() returns at once and the dialog deletes itself when closed. The settings it
            // changes are those of Printer(), which outlives it and serves later prints and
            // previews.
            auto* dialog = new QPageSetupDialog(&Printer(), mainFrame_.get());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
            return true;
        }
        case Cmd::AppAbout: {
            auto* about = new CAboutDlg(mainFrame_.get());
            about->setAttribute(Qt::WA_DeleteOnClose);
            about->open();
            return true;
        }
        case Cmd::Help:
            ShowHelp();
            return true;
        default:
            return false;
    }
}

void CLumaretApp::ShowHelp() {
    // Closing the help deletes it, and the QPointer then turns null by itself, so the next F1
    // builds a new one instead of using a dead pointer.
    if (help_ == nullptr) {
        help_ = new CHelpDlg(tones_, mainFrame_.get());
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}
