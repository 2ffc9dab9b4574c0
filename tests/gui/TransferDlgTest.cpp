/*
 * Creates the transfer progress dialog on its own, with no channel window and no radio, and
 * compares it with a table of expected controls. The title is set before Create, and the rest is
 * read from the window that Create leaves. Places are given in dialog units and converted with the
 * window's own font, so the expected pixels follow that font's metrics.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "framework/DialogUnits.h"
#include "support/GuiAppTest.h"
#include "transfer/CTransferDlg.h"

namespace {

using TransferDlgTest = GuiAppTest;

// The progress dialog's controls as its template lays them out, in dialog units of Tahoma 10.
TEST_F(TransferDlgTest, WindowFollowsItsTemplate) {
    QObject owner;
    CTransferDlg dialog(&owner);
    dialog.SetTitle(QStringLiteral("Reading Data Progress"));
    dialog.Create(nullptr);
    QDialog* window = dialog.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Reading Data Progress");
    EXPECT_EQ(window->font().families().value(0), "Tahoma");
    EXPECT_EQ(window->font().pointSize(), 10);
    const DialogUnits units(window->font());
    EXPECT_EQ(window->size(), units.Size(242, 65));

    const struct {
        const char* id;
        const char* text;
        QRect place;
    } controls[] = {
        {"1", "Start", {7, 7, 32, 14}},
        {"2", "Cancel", {194, 36, 39, 14}},
        {"1003", "", {7, 23, 226, 10}},
        {"1004", "Progress:", {7, 38, 47, 12}},
        {"1005", "   Not start yet", {48, 37, 142, 21}},
    };
    for (const auto& c : controls) {
        // The object name of a control is its id as text, which is how the table's rows find their
        // widgets.
        const auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.id));
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->geometry(),
                  units.Rect(c.place.x(), c.place.y(), c.place.width(), c.place.height()))
            << c.id;
        // The text stays empty for a control that is neither a button nor a label. That matches
        // the empty text of row 1003, and the last branch makes sure such a control is the
        // progress bar.
        QString text;
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            text = button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            text = label->text();
        } else {
            ASSERT_NE(qobject_cast<const QProgressBar*>(control), nullptr) << c.id;
        }
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.id;
    }
    EXPECT_TRUE(dialog.StartButton()->isDefault());
    EXPECT_FALSE(dialog.CancelButton()->isDefault());
    EXPECT_EQ(dialog.ProgressBar()->minimum(), 0);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 16);
    EXPECT_EQ(dialog.ProgressBar()->value(), 0);
}

}  // namespace
