#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "ScriptedFileDialogService.h"
#include "ScriptedMessageBoxService.h"
#include "image/MemoryImage.h"
#include "support/TemporaryFolder.h"

class CLumaretApp;
class CLumaretDoc;
class CLumaretView;
class CMainFrame;
class CMSFlexGrid;

// Test messages show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Creates the process's QApplication (offscreen unless QT_QPA_PLATFORM says otherwise) once;
// returns true, so a fixture can call it in its first member's initialiser.
bool EnsureGuiApplication();

// The whole desktop program in the test's process, offscreen: a QApplication, a current directory
// and a settings store of the test's own (commits write "1.txt" there), scripted message boxes and
// file dialogs. StartApp carries out a command line as main does and shows the main window; no
// modal loop ever runs.
class GuiAppTest : public ::testing::Test {
protected:
    GuiAppTest();
    ~GuiAppTest() override;

    // Starts the program with `arguments` (main's, without the program name); returns what
    // InitInstance returned.
    bool StartApp(const QStringList& arguments = {});
    // Ends the program and makes a new one in its place, with the same settings store and
    // folder, not yet started: the next run of the program.
    void RestartApp();

    CLumaretApp& App() const { return *app_; }
    CMainFrame& MainFrame() const;
    // The active channel window's view and document, or nullptr.
    CLumaretView* ActiveView() const;
    CLumaretDoc* ActiveDocument() const;
    CMSFlexGrid& ActiveGrid() const;
    // The number of open channel windows.
    int WindowCount() const;
    // `name` typed into the name cell of grid row `row` of the active window, as a user's edit;
    // a name is kept only on a row with a frequency, so a row without one gets RX 145.50000 first.
    void EditName(int row, const QString& name) const;

    ScriptedMessageBoxService& Boxes() { return boxes_; }
    ScriptedFileDialogService& FileDialogs() { return fileDialogs_; }

    // The test's own folder (also the current directory) and a path inside it.
    QString Dir() const { return QString::fromStdString(dir_.path()); }
    // Where the program's automatic backups go (RK350_BACKUP_DIR): inside the test's folder.
    QString BackupFolder() const { return PathIn(QStringLiteral("backups")); }
    QString PathIn(const QString& name) const;
    // Writes `image` to a ".m35" file in the test's folder; returns its path.
    QString WriteImageFile(const QString& name, const MemoryImage& image) const;

    // Runs pending events (deferred deletes included) a few times over.
    static void ProcessEvents();

private:
    TemporaryFolder dir_;
    QString previousDir_;
    ScriptedMessageBoxService boxes_;
    ScriptedFileDialogService fileDialogs_;
    std::unique_ptr<CLumaretApp> app_;
};
