// Model Information, Optional Features and Port Devices run from a channel window: what reaches
// the image, the table and the settings.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <functional>

#include "app/CMainFrame.h"
#include "dialogs/CModelInfoDlg.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CPortDevicesDlg.h"
#include "document/CLumaretDoc.h"
#include "framework/CommandIds.h"
#include "framework/DialogRunner.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "portmapping/PortMapping.h"
#include "support/GuiAppTest.h"
#include "support/ScriptedDialogRunner.h"
#include "table/CLumaretView.h"

namespace {

// A channel record that decodes to a full row, different per record.
ChannelRowTexts RowFor(int record) {
    // Record 4 gives 404.12500 and CH4, record 199 gives 599.12500 and CH199, so a row filled from
    // the wrong record can't pass for the right one.
    ChannelRowTexts texts;
    const QString frequency = QStringLiteral("%1.12500").arg(400 + record);
    texts[ColumnRx] = frequency.toStdString();
    texts[ColumnTx] = frequency.toStdString();
    texts[ColumnDecodeTone] = "OFF";
    texts[ColumnEncodeTone] = "OFF";
    texts[ColumnPower] = "Low";
    texts[ColumnLock] = "UnLock";
    texts[ColumnName] = "CH" + std::to_string(record);
    return texts;
}

class SettingsCommandsTest : public GuiAppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp());
        view = ActiveView();
        document = view->GetDocument();
    }

    void Command(int id) { MainFrame().RouteCommand(id); }

    // A document on a 160-row model whose records 0 to 199 all hold channels, shown as a window
    // opened on it would show it.
    void ShowHundredSixtyRows(std::uint8_t modelType) {
        for (int r = 0; r < kRecordCount; ++r) {
            EncodeChannelRow(document->Image(), r, RowFor(r));
        }
        document->Image()[Settings::ModelType] = modelType;
        document->SetChannelCount(160);
        document->FillGridFromImage(160);
        // Cleared last, so that a flag found set later comes from the command under test and not
        // from this preparation.
        document->SetModifiedFlag(false);
    }

    QString Cell(int row, int col) const { return view->Grid()->TextMatrix(row, col); }

    // Each queued function handles one dialog, and must be queued before the command that opens
    // it.
    ScriptedDialogRunner dialogs;
    CLumaretView* view = nullptr;
    CLumaretDoc* document = nullptr;
};

TEST_F(SettingsCommandsTest, RaisingTheRowsShowsWhatTheImageHoldsAndKeepsTheShownCells) {
    ShowHundredSixtyRows(4);
    // Written to the grid and not to the image, where record 4 still holds CH4. If the command
    // refilled all rows from the image, row 5 would show CH4 and the check for EDIT would fail.
    view->Grid()->SetTextMatrix(5, ColumnName, "EDIT");
    dialogs.Queue([](QDialog& dialog) {
        auto& model = static_cast<CModelInfoDlg&>(dialog);
        // Model type 4 matches no entry of the list, so nothing is selected and the count stays at
        // 160 until a type is picked.
        EXPECT_EQ(model.ModelTypeList()->currentIndex(), -1);
        model.ModelTypeList()->setCurrentIndex(1);
        model.OnSelChangeModelType();
        model.OnOK();
    });
    Command(Cmd::ModelInformation);

    EXPECT_EQ(document->Image()[Settings::ModelType], 1);
    EXPECT_EQ(document->ChannelCount(), 200);
    ASSERT_EQ(view->Grid()->Rows(), 201);
    EXPECT_EQ(Cell(5, ColumnName), "EDIT") << "a shown row keeps its cells";
    // These are the rows that were not shown before: row 161 is record 160 and row 200 is record
    // 199.
    for (int row = 161; row <= 200; ++row) {
        EXPECT_EQ(Cell(row, 0).toStdString(), ChannelRowLabel(row - 1));
        const ChannelRowTexts expected = DecodeChannelRow(document->Image(), row - 1);
        // Guards the comparison below: if the records decoded to blanks, blank cells would match
        // them and prove nothing.
        EXPECT_EQ(expected[ColumnName], RowFor(row - 1)[ColumnName]);
        for (int col = ColumnRx; col <= ColumnName; ++col) {
            EXPECT_EQ(Cell(row, col).toStdString(), expected[static_cast<ChannelColumn>(col)])
                << "row " << row << " col " << col;
        }
    }
    EXPECT_TRUE(document->IsModified());
}

// Opening the dialog already sets the channel count from the model type, and Cancel does not take
// that back. The image and the modified flag must stay as they were even when the grid grows from
// 161 to 201 rows.
TEST_F(SettingsCommandsTest, CancelStillResetsTheRowsToTheCountTheDialogSet) {
    struct Case {
        std::uint8_t modelType;
        int rows;  // grid rows afterwards, the header included
    };
    // 0 and 1 name a variant, so opening sets 200; 5 selects none and keeps 160.
    const Case cases[] = {{1, 201}, {0, 201}, {5, 161}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelType);
        ShowHundredSixtyRows(c.modelType);
        const MemoryImage before = document->Image();
        dialogs.Queue([](QDialog& dialog) { dialog.reject(); });
        Command(Cmd::ModelInformation);

        EXPECT_EQ(view->Grid()->Rows(), c.rows);
        EXPECT_EQ(document->ChannelCount(), c.rows - 1);
        EXPECT_EQ(document->Image(), before);
        EXPECT_FALSE(document->IsModified());
    }
}

// The first OK stores 0x21 in a byte that held something else, so the document is marked. The
// second stores the same value and leaves it unmarked. Cancel after a changed list writes nothing.
TEST_F(SettingsCommandsTest, OptionalFeaturesMarkTheDocumentOnlyWhenAByteChanged) {
    document->SetModifiedFlag(false);
    const auto pressOk = [](QDialog& dialog) { static_cast<COptionsDlg&>(dialog).OnOK(); };
    dialogs.Queue(pressOk);
    Command(Cmd::OptionalFeatures);
    EXPECT_EQ(document->Image()[Settings::OptFlagsB], 0x21);
    EXPECT_TRUE(document->IsModified());

    document->SetModifiedFlag(false);
    dialogs.Queue(pressOk);
    Command(Cmd::OptionalFeatures);
    EXPECT_FALSE(document->IsModified()) << "the second OK changed nothing";

    const MemoryImage before = document->Image();
    dialogs.Queue([](QDialog& dialog) {
        static_cast<COptionsDlg&>(dialog).List(1013)->setCurrentIndex(3);
        dialog.reject();
    });
    Command(Cmd::OptionalFeatures);
    EXPECT_EQ(document->Image(), before);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(SettingsCommandsTest, PortDevicesStoresEachChoiceAndSaysWhatEachNameOpens) {
    // COM1 and COM2 must be free of variables, since the test expects their saved or default
    // devices. COM3 gets one to show that its line then names the variable.
    unsetenv("RK350_COM1");
    unsetenv("RK350_COM2");
    setenv("RK350_COM3", "/dev/pts/9", 1);
    QMenu* setup = nullptr;
    for (QMenu* menu : MainFrame().menuBar()->findChildren<QMenu*>()) {
        // title() keeps the & of the shortcut key, so it belongs in the comparison.
        if (menu->title() == "&Setup") {
            setup = menu;
        }
    }
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->actions().back()->text(), "Port &Devices...");

    dialogs.Queue([](QDialog& dialog) {
        auto& ports = static_cast<CPortDevicesDlg&>(dialog);
        // With nothing saved the list is empty, while the line beside it still tells what opens:
        // the default /dev/ttyUSB0.
        EXPECT_EQ(ports.DeviceList(0)->currentText(), "");
        EXPECT_EQ(ports.OpensLine(0)->text(), "Opens /dev/ttyUSB0");
        EXPECT_TRUE(ports.OpensLine(2)->text().contains("RK350_COM3"));
        // The spaces around the path are dropped, both in the line shown before OK and in the
        // saved setting.
        ports.DeviceList(1)->setEditText(" /dev/pts/7 ");
        EXPECT_EQ(ports.OpensLine(1)->text(), "Opens /dev/pts/7");
        ports.OnOK();
    });
    // Run through the menu entry here and through the command id further down, so both ways into
    // the dialog are covered.
    setup->actions().back()->trigger();
    EXPECT_EQ(SavedPortDevice("COM2"), "/dev/pts/7");
    EXPECT_EQ(ResolvePortDevice("COM2").device, "/dev/pts/7");
    EXPECT_EQ(SavedPortDevice("COM1"), "");
    EXPECT_EQ(ResolvePortDevice("COM1").device, "/dev/ttyUSB0");

    // Reopened, it shows the saved choice; emptied and confirmed, the default comes back;
    // Cancel stores nothing.
    dialogs.Queue([](QDialog& dialog) {
        auto& ports = static_cast<CPortDevicesDlg&>(dialog);
        EXPECT_EQ(ports.DeviceList(1)->currentText(), "/dev/pts/7");
        // Typed and then cancelled, so COM1 must still have no saved device afterwards.
        ports.DeviceList(0)->setEditText("/dev/ttyS0");
        dialog.reject();
    });
    Command(Cmd::PortDevices);
    EXPECT_EQ(SavedPortDevice("COM1"), "");
    dialogs.Queue([](QDialog& dialog) {
        auto& ports = static_cast<CPortDevicesDlg&>(dialog);
        ports.DeviceList(1)->setEditText("");
        ports.OnOK();
    });
    Command(Cmd::PortDevices);
    // An empty text clears the setting, and COM2 falls back to its own default, /dev/ttyUSB1.
    EXPECT_EQ(SavedPortDevice("COM2"), "");
    EXPECT_EQ(ResolvePortDevice("COM2").device, "/dev/ttyUSB1");
}

}  // namespace
