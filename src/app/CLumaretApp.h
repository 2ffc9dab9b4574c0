#pragma once

#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <memory>

#include "framework/CCmdTarget.h"
#include "framework/CRecentFileList.h"
#include "framework/FileDialogFolder.h"
#include "image/ToneNameTable.h"

class CHelpDlg;
class CLumaretDoc;
class CMainFrame;
class CMultiDocTemplate;

// The application: the tone table, the document template, the recent-file list, the printer and
// the main window; carries out the command line and the commands New, Open, Print Setup, About,
// Help and the recent files. Create it after the QApplication.
class CLumaretApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    // The size of the recent-file list.
    static constexpr int kRecentFileCount = 4;

    CLumaretApp();
    ~CLumaretApp() override;

    // Start-up: the main window, then the command line (no argument: a new document; a path: open
    // it; --print FILE; --print-pdf OUT.pdf FILE). False when the program is to end now, with
    // ExitCode(): 0 after printing, 1 when the work failed, 2 for a usage error. `showWindow`
    // off keeps the main window hidden (tests, benchmarks).
    bool InitInstance(const QStringList& arguments, bool showWindow = true);
    int ExitCode() const { return exitCode_; }

    const ToneNameTable& Tones() const { return tones_; }
    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    CMultiDocTemplate& DocTemplate() const { return *template_; }
    CRecentFileList& RecentFiles() { return recentFiles_; }
    // Made on first use: a printer loads the system's print support, which a start need not wait
    // for.
    QPrinter& Printer();

    // The document of `path` in a window (asking "Do you rewrite data?" when `ask`), or nullptr
    // when it did not open; a recent file that is gone leaves the list. A file of the backup
    // folder opens as an untitled copy named after it ("NAME (backup)"), so no save replaces it.
    CLumaretDoc* OpenDocumentFile(const QString& path, bool ask = true);
    CLumaretDoc* NewDocument();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

private:
    bool PrintFile(const QString& path, const QString& pdfPath);
    // The help window, opened on the first F1 and raised on the next.
    void ShowHelp();

    ToneNameTable tones_;
    CRecentFileList recentFiles_;
    FileDialogFolder dialogFolder_;
    std::unique_ptr<QPrinter> printer_;
    CMultiDocTemplate* template_;
    std::unique_ptr<CMainFrame> mainFrame_;
    QPointer<CHelpDlg> help_;
    int exitCode_ = 0;
};
