/*
 * Drives the real Qt save dialog from a timer, because RouteCommand() does not return until the
 * dialog has closed. Each case first writes a file holding "keep", then the timer picks a type if
 * needed, enters "plan" and accepts. The question that follows is recorded and answered No, and
 * the dialog is rejected. At the end the question must have named the full file name, and the file
 * must still hold "keep".
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/CMainFrame.h"
#include "framework/CommandIds.h"
#include "framework/FileDialog.h"
#include "support/GuiAppTest.h"

namespace {

using SaveDialogOverwriteTest = GuiAppTest;

// Typing a name without its suffix over an existing file: the real dialog asks before it
// replaces the file with the suffix, and No keeps it.
TEST_F(SaveDialogOverwriteTest, NameTypedWithoutSuffixIsAskedAboutWithIt) {
    struct Case {
        int command;
        const char* existing;
        int typeChosen;  // the entry of the type list the user picks, or -1
    };
    ASSERT_TRUE(StartApp());
    for (const Case& c :
         {Case{Cmd::FileSaveAs, "plan.m35", -1}, Case{Cmd::FileSaveAs, "plan.toml", 1},
          Case{Cmd::ExportChannels, "plan.csv", -1}}) {
        const QString existing = PathIn(QString::fromLatin1(c.existing));
        TemporaryFolder::Write(existing.toStdString(), "keep");
        // The scripted service is taken out so that the real dialog appears, and is put back after
        // the command.
        FileDialogService* scripted = InstallFileDialogService(nullptr);

        QString question;
        bool typed = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                question = box->text();
                box->button(QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !typed) {
                typed = true;
                dialog->setDirectory(Dir());
                if (c.typeChosen >= 0) {
                    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                    // Key presses make the combo box emit activated(), which setCurrentIndex()
                    // would not.
                    while (types->currentIndex() < c.typeChosen) {
                        QTest::keyClick(types, Qt::Key_Down);
                    }
                }
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QStringLiteral("plan"));
                // Queued because accept() blocks while the question is open; the handler has to
                // return first so that the timer can fire again and answer it.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else if (dialog != nullptr && !question.isEmpty()) {
                // After No the save dialog stays open, so it is closed here to let RouteCommand()
                // return.
                dialog->reject();
            }
        });
        driver.start(20);
        MainFrame().RouteCommand(c.command);
        driver.stop();
        InstallFileDialogService(scripted);

        EXPECT_TRUE(question.contains(QString::fromLatin1(c.existing)))
            << c.existing << ": " << question.toStdString();
        EXPECT_EQ("keep", TemporaryFolder::Read(existing.toStdString())) << c.existing;
    }
}

}  // namespace
