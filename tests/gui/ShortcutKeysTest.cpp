// The keys the menu captions name, F1 and the channel window's own Close key, pressed as a user
// presses them.
#include <QFile>
#include <QPrintDialog>
#include <QTextBrowser>

#include "app/CHelpDlg.h"
#include "files/M35File.h"
#include "framework/CMDIChildWnd.h"
#include "image/ChannelRow.h"
#include "support/ChannelTableFixture.h"
#include "table/ViewTransfer.h"
#include "transfer/CTransferDlg.h"

namespace {

const QString kF = QStringLiteral("145.50000");

class ShortcutKeysTest : public ChannelTableFixture {
protected:
    // Gives the keys back to the main window after another window took them.
    void BackToTheTable() {
        // Press sends to whatever Focus() returns, so both steps matter: the main window must be
        // active before the grid can take the focus. Otherwise the next key could go to the print,
        // transfer or help window opened before.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        ActiveGrid().setFocus();
    }

    // The key as a keyboard sends it: with Ctrl, a letter's text is its control character.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // Only a letter with Ctrl alone gets text. Ctrl+O is 0x4F - 0x41 + 1 = 15, the control
        // character a keyboard reports, while F1 and Ctrl+F4 carry an empty text.
        const bool controlLetter =
            modifiers == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z;
        const QString text = controlLetter ? QString(QChar(key - Qt::Key_A + 1)) : QString();
        QTest::sendKeyEvent(QTest::Click, Focus(), key, text, modifiers);
    }

    template <typename Window>
    static QList<Window*> Shown() {
        QList<Window*> shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Closed dialogs can stay among the top-level widgets, so hidden ones are left out and
            // the count means windows on screen.
            if (auto* w = qobject_cast<Window*>(window); w != nullptr && w->isVisible()) {
                shown << w;
            }
        }
        return shown;
    }

    CTransferDlg& TransferDialog() const { return ActiveView()->Transfer().TransferDlg(); }
};

TEST_F(ShortcutKeysTest, FileKeysRunTheirCommands) {
    // The empty name queued here stands for a cancelled file dialog, so the key opens no document
    // and the window count stays at 1.
    FileDialogs().Queue(QString());
    Press(Qt::Key_O);
    EXPECT_TRUE(FileDialogs().LastFilter().contains("*.m35")) << "Ctrl+O asks for a file";
    EXPECT_EQ(WindowCount(), 1);

    const QString path = PathIn("keyed.m35");
    FileDialogs().Queue(path);
    Press(Qt::Key_S);
    EXPECT_EQ(QFile(path).size(), 8192) << "Ctrl+S saved";

    Press(Qt::Key_P);
    const QList<QPrintDialog*> printing = Shown<QPrintDialog>();
    ASSERT_EQ(printing.size(), 1) << "Ctrl+P opens the print dialog";
    // The print dialog may hold the focus, so it is dismissed and the table focused again before
    // Ctrl+N is sent.
    printing.first()->reject();
    BackToTheTable();

    Press(Qt::Key_N);
    EXPECT_EQ(WindowCount(), 2) << "Ctrl+N made a new document";
}

TEST_F(ShortcutKeysTest, ProgramKeysRunTheirCommandsAndCtrlF4ClosesTheWindow) {
    ExpectBox("Please directly double click inside the table");
    Press(Qt::Key_G);
    EXPECT_EQ(TakeBoxTexts(), QStringList{"Please directly double click inside the table"});

    const struct {
        Qt::Key key;
        QString title;
    } transfers[] = {{Qt::Key_R, "Reading Data Progress"}, {Qt::Key_W, "Writing Data Progress"}};
    for (const auto& t : transfers) {
        SCOPED_TRACE(t.title.toStdString());
        // The message box, or the transfer dialog of the round before, may have taken the focus;
        // each round starts from the grid.
        BackToTheTable();
        Press(t.key);
        ASSERT_TRUE(TransferDialog().HasWindow());
        EXPECT_EQ(TransferDialog().Window()->windowTitle(), t.title);
        // Ctrl+W belongs to Write To Radio: the channel window stays.
        EXPECT_EQ(WindowCount(), 1);
        TransferDialog().OnCancel();
        ProcessEvents();
    }

    BackToTheTable();
    Press(Qt::Key_F4);
    // Closing may finish only in the event loop, so events are run before the windows are counted.
    ProcessEvents();
    EXPECT_EQ(WindowCount(), 0) << "Ctrl+F4 closes the channel window";
}

TEST_F(ShortcutKeysTest, SetupCaptionsKeysChooseNoPort) {
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F}) {
        Press(key);
        EXPECT_EQ(view->Transfer().PortName(), "COM1") << key;
    }
    EXPECT_TRUE(Boxes().Texts().isEmpty());
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(ShortcutKeysTest, KeysWorkWhileAnEditorIsOpenAndTakeItsText) {
    SetRowCells(4, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    // Nothing ends the editor before Ctrl+S, so saving itself has to commit the typed text. The
    // file holds it in upper case, home as HOME.
    Click(4, 7);
    Type("home");
    const QString path = PathIn("named.m35");
    FileDialogs().Queue(path);
    Press(Qt::Key_S);
    const Result<M35Contents> saved = LoadM35File(path.toStdString());
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Grid rows of channels count from 1 and records from 0, so row 4 is record 3.
    EXPECT_EQ(DecodeChannelRow(saved.value().image, 3)[ColumnName], "HOME");
}

TEST_F(ShortcutKeysTest, F1OpensOneHelpWindowAlsoFromTheNameEditor) {
    SetRowCells(4, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    Click(4, 7);
    Press(Qt::Key_F1, Qt::NoModifier);
    QList<CHelpDlg*> help = Shown<CHelpDlg>();
    ASSERT_EQ(help.size(), 1);
    const QString text = help.first()->Browser()->toPlainText();
    for (const char* names :
         {"100 to 600", "5 kHz or 6.25 kHz", "146,52", "254.1", "D023N", "High, Middle, Low",
          "Lock, UnLock", "0-9, A-Z, - and _", "Escape", "Ctrl+Z", "Ctrl+Insert", "Ctrl+Delete",
          "Ctrl+Up", "Ctrl+W", "Ctrl+F4", "README"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(names))) << names;
    }
    // The help found the README this program was built from.
    EXPECT_TRUE(CHelpDlg::FindReadme().endsWith("/README.md"));
    EXPECT_TRUE(text.contains(CHelpDlg::FindReadme()));

    BackToTheTable();
    // The first help window is not closed here, so a count of 1 shows that F1 did not add a
    // second.
    Press(Qt::Key_F1, Qt::NoModifier);
    help = Shown<CHelpDlg>();
    EXPECT_EQ(help.size(), 1) << "the same window again";
}

}  // namespace
