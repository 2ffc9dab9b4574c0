/*
 * Runs the real CLumaretApp inside the test's process. The constructor points the current
 * directory, settings, backups and home folder at the test's own folder before it creates the app;
 * the destructor ends the app before restoring the directory. In between, StartApp must have run
 * before a test asks for the active view, document or grid, which are looked up afresh through the
 * main frame on each call.
 */
#include "GuiAppTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QSettings>
#include <cstdlib>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "grid/CMSFlexGrid.h"
#include "table/CLumaretView.h"

// One QApplication for the process; every TEST runs in a process of its own anyway.
bool EnsureGuiApplication() {
    if (QApplication::instance() == nullptr) {
        // The final 0 keeps a platform already set in the environment. QApplication holds
        // references to argc and argv for its whole life, hence the statics.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "rk350-gui-test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    return true;
}

GuiAppTest::GuiAppTest() : previousDir_(QDir::currentPath()) {
    EnsureGuiApplication();
    QDir::setCurrent(Dir());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir());
    qputenv("RK350_BACKUP_DIR", BackupFolder().toLocal8Bit());
    // The file dialogs start in the home folder until one was used.
    qputenv("HOME", QFile::encodeName(Dir()));
    app_ = std::make_unique<CLumaretApp>();
}

GuiAppTest::~GuiAppTest() {
    // Ending the app here, not in the member's own destruction, lets its deferred deletes run
    // while the scripted services and the folder still exist.
    app_.reset();
    ProcessEvents();
    QDir::setCurrent(previousDir_);
}

bool GuiAppTest::StartApp(const QStringList& arguments) {
    const bool started = app_->InitInstance(arguments);
    ProcessEvents();
    return started;
}

void GuiAppTest::RestartApp() {
    // The old app goes before the new one is made, so two never exist at once.
    app_.reset();
    ProcessEvents();
    app_ = std::make_unique<CLumaretApp>();
}

CMainFrame& GuiAppTest::MainFrame() const {
    return *app_->MainFrame();
}

CLumaretView* GuiAppTest::ActiveView() const {
    return qobject_cast<CLumaretView*>(app_->MainFrame()->GetActiveView());
}

CLumaretDoc* GuiAppTest::ActiveDocument() const {
    CLumaretView* view = ActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

CMSFlexGrid& GuiAppTest::ActiveGrid() const {
    return *ActiveView()->Grid();
}

void GuiAppTest::EditName(int row, const QString& name) const {
    // Grid rows count from 1 here and Cells() from 0: row 1 reads Cells()[0], so `row` must be at
    // least 1.
    if (!ActiveGrid().Table().Cells()[static_cast<std::size_t>(row - 1)].HasFrequency()) {
        ActiveGrid().SetTextMatrix(row, ColumnRx, QStringLiteral("145.50000"));
    }
    ActiveGrid().SetTextMatrix(row, ColumnName, name);
}

int GuiAppTest::WindowCount() const {
    return static_cast<int>(app_->MainFrame()->MdiArea()->subWindowList().size());
}

QString GuiAppTest::PathIn(const QString& name) const {
    return QDir(Dir()).filePath(name);
}

QString GuiAppTest::WriteImageFile(const QString& name, const MemoryImage& image) const {
    const QString path = PathIn(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    return path;
}

void GuiAppTest::ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        // With no event loop running, processEvents leaves deferred deletes alone, so they are
        // sent explicitly. Later rounds pick up what earlier handlers posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
