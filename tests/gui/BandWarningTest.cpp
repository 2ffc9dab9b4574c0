// The channel table marks RX and TX cells outside the band that Model Information sets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include "app/CMainFrame.h"
#include "dialogs/CModelInfoDlg.h"
#include "document/CLumaretDoc.h"
#include "framework/CommandIds.h"
#include "framework/DialogRunner.h"
#include "grid/BandWarningDelegate.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "support/GuiAppTest.h"
#include "table/CLumaretView.h"

namespace {

// Model Information, answered by choosing `band` and OK.
class BandChoosingRunner : public DialogRunner {
public:
    // Installs itself at once and keeps the runner it replaces, which the destructor puts back.
    // Runners therefore have to be destroyed in the reverse order of their creation, which a local
    // variable in a block ensures.
    explicit BandChoosingRunner(int band) : band_(band), previous_(InstallDialogRunner(this)) {}
    ~BandChoosingRunner() override { InstallDialogRunner(previous_); }
    int Run(QDialog& dialog) override {
        // The cast is unchecked, so no other dialog may be run while this runner is installed.
        auto& model = static_cast<CModelInfoDlg&>(dialog);
        model.BandList()->setCurrentIndex(band_);
        // Calling OnOK directly closes the dialog without an event loop, and result then holds
        // what it was closed with.
        model.OnOK();
        return dialog.result();
    }

private:
    int band_;
    DialogRunner* previous_;
};

class BandWarningTest : public GuiAppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp());
        grid = &ActiveGrid();
        // The cast gives null if the grid has some other delegate, and the assertion then ends
        // SetUp, so the test body does not run.
        delegate = qobject_cast<BandWarningDelegate*>(grid->itemDelegate());
        ASSERT_NE(delegate, nullptr);
    }

    // The grid counts its fixed row and column as 0 and the model leaves them out: grid cell 3,1
    // is model cell 2,0.
    QModelIndex Index(int row, int col) const { return grid->model()->index(row - 1, col - 1); }
    QString Warning(int row, int col) const { return delegate->WarningFor(Index(row, col)); }

    // The colour the cell is painted with just inside its top-left corner.
    QColor Background(int row, int col) const {
        const QImage painted = grid->viewport()->grab().toImage();
        // Three pixels in from the corner keeps clear of the grid line and of the text.
        return painted.pixelColor(grid->visualRect(Index(row, col)).topLeft() + QPoint(3, 3));
    }

    QString TooltipOver(int row, int col) const {
        const QPoint at = grid->visualRect(Index(row, col)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        // The event is handled before sendEvent returns, so the tooltip's text can be read
        // straight away; it is empty when none is shown.
        QCoreApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::text();
    }

    CMSFlexGrid* grid = nullptr;
    BandWarningDelegate* delegate = nullptr;
};

TEST_F(BandWarningTest, AFrequencyOutsideTheBandIsDrawnInTheWarningColourAndNamesTheBand) {
    grid->SetTextMatrix(3, ColumnRx, "433.50000");
    grid->SetTextMatrix(3, ColumnTx, "146.52000");
    // 136 is the lower edge and still belongs to the band, while 174.00625 lies just past the
    // upper one. The name 450 would be out of band as a frequency, but its column is not checked.
    grid->SetTextMatrix(4, ColumnRx, "136.00000");
    grid->SetTextMatrix(4, ColumnTx, "174.00625");
    grid->SetTextMatrix(4, ColumnName, "450");
    const QString vhf = QStringLiteral("Outside the band VHF: 136-174MHz set in Model Information");
    EXPECT_EQ(Warning(3, ColumnRx), vhf);
    EXPECT_EQ(Warning(3, ColumnTx), "");
    EXPECT_EQ(Warning(4, ColumnRx), "") << "the edge lies inside";
    EXPECT_EQ(Warning(4, ColumnTx), vhf);
    EXPECT_EQ(Warning(4, ColumnName), "");
    EXPECT_EQ(Warning(5, ColumnRx), "") << "an empty cell";

    EXPECT_EQ(Background(3, ColumnRx), BandWarningDelegate::kWarningBackground);
    EXPECT_EQ(Background(4, ColumnTx), BandWarningDelegate::kWarningBackground);
    EXPECT_NE(Background(3, ColumnTx), BandWarningDelegate::kWarningBackground);
    // The unmarked cell comes first, since a tip left from the marked one could still be reported
    // here.
    EXPECT_EQ(TooltipOver(3, ColumnTx), "");
    EXPECT_EQ(TooltipOver(3, ColumnRx), vhf);
}

TEST_F(BandWarningTest, ABandChosenInModelInformationMarksTheTableAnew) {
    grid->SetTextMatrix(3, ColumnRx, "433.50000");
    grid->SetTextMatrix(4, ColumnRx, "146.52000");
    {
        // Index 1 chooses UHF, which turns the marks round: 433.5 now lies inside the band and
        // 146.52 outside. The block puts the former runner back once the command is done.
        BandChoosingRunner chooseUhf(1);
        MainFrame().RouteCommand(Cmd::ModelInformation);
    }
    ASSERT_EQ(ActiveDocument()->Image()[Settings::BandIndex], 1);
    EXPECT_EQ(Warning(3, ColumnRx), "");
    EXPECT_EQ(Warning(4, ColumnRx), "Outside the band UHF: 400-480MHz set in Model Information");
    EXPECT_NE(Background(3, ColumnRx), BandWarningDelegate::kWarningBackground);
    EXPECT_EQ(Background(4, ColumnRx), BandWarningDelegate::kWarningBackground);

    // A band byte that names no band marks nothing.
    ActiveDocument()->Image()[Settings::BandIndex] = 6;
    // The byte was changed without going through the dialog, so the repaint is requested by hand.
    grid->viewport()->update();
    EXPECT_EQ(Warning(4, ColumnRx), "");
    EXPECT_NE(Background(4, ColumnRx), BandWarningDelegate::kWarningBackground);
}

}  // namespace
