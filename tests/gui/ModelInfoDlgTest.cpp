/*
 * Checks the dialog that picks a model variant and a frequency band and stores them as two bytes
 * of the document's image. The fixture starts each test with a new document; a test may then set
 * the two bytes, builds the dialog on that document, and calls OnInitDialog, which loads the lists
 * from the bytes. Choices reach the image when OK runs, while the channel count is already set on
 * opening. Tests therefore compare whole image snapshots and look at the channel count separately.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "dialogs/CModelInfoDlg.h"
#include "document/CLumaretDoc.h"
#include "support/GuiAppTest.h"

namespace {

// The texts a list holds, in order.
QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i);
    }
    return entries;
}

const QStringList kBands = {"VHF: 136-174MHz", "UHF: 400-480MHz", "136 - 174MHz",
                            "200 - 299MHz",    "300 - 480MHz",    "400 - 550MHz"};

class ModelInfoDlgTest : public GuiAppTest {
protected:
    void SetUp() override { document.OnNewDocument(); }

    // Picks entry `index` of `list` with the keyboard, as a user does.
    static void Pick(QComboBox* list, int index) {
        // Each key moves the list by one entry and the loop ends only when the target is reached,
        // so index must be an existing entry. Real keys are used because they make the list react
        // as it does to a user, such as the band returning to the first entry when the variant
        // changes.
        while (list->currentIndex() < index) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        while (list->currentIndex() > index) {
            QTest::keyClick(list, Qt::Key_Up);
        }
    }

    std::uint8_t Byte(std::uint16_t address) const { return document.Image()[address]; }

    CLumaretDoc document;
};

TEST_F(ModelInfoDlgTest, NewImageOpensOnTheFirstVariantAndBand) {
    CModelInfoDlg dialog(&document);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Model Information");
    EXPECT_EQ(Entries(dialog.ModelTypeList()), QStringList({"RK-350A", "RK-350B"}));
    EXPECT_EQ(Entries(dialog.BandList()), kBands);
    EXPECT_EQ(dialog.ModelTypeList()->currentText(), "RK-350A");
    EXPECT_EQ(dialog.BandList()->currentText(), "VHF: 136-174MHz");
}

// The order of choices matters: a band picked before the variant is lost. Band 4 goes back to 0
// when the second variant is picked, and only the band 2 picked afterwards is stored.
TEST_F(ModelInfoDlgTest, ChosenVariantAndBandAreStoredOnOk) {
    CModelInfoDlg dialog(&document);
    dialog.OnInitDialog();
    dialog.show();
    Pick(dialog.BandList(), 4);
    // Another variant puts the band back to the first one.
    Pick(dialog.ModelTypeList(), 1);
    EXPECT_EQ(dialog.BandList()->currentIndex(), 0);
    EXPECT_EQ(Entries(dialog.BandList()), kBands);
    Pick(dialog.BandList(), 2);
    // Taken after the picks and just before OK, so the comparison covers what OK itself writes:
    // the variant and band bytes and nothing else.
    const MemoryImage before = document.Image();
    dialog.OnOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Byte(Settings::ModelType), 1);
    EXPECT_EQ(Byte(Settings::BandIndex), 2);
    MemoryImage expected = before;
    expected[Settings::ModelType] = 1;
    expected[Settings::BandIndex] = 2;
    EXPECT_EQ(document.Image(), expected) << "no other byte changes";
}

TEST_F(ModelInfoDlgTest, OpeningSetsTwoHundredChannelsEvenWhenCancelled) {
    document.Image()[Settings::ModelType] = 1;
    document.Image()[Settings::BandIndex] = 3;
    // A count other than 200 is needed to see that opening the dialog changes it. The count is not
    // part of the image, so it can change while the image compares equal.
    document.SetChannelCount(160);
    const MemoryImage before = document.Image();
    CModelInfoDlg dialog(&document);
    dialog.OnInitDialog();
    dialog.show();
    EXPECT_EQ(dialog.BandList()->currentText(), "200 - 299MHz");
    Pick(dialog.ModelTypeList(), 0);
    Pick(dialog.BandList(), 5);
    // Escape rejects the dialog with both lists changed. Neither choice may reach the image, yet
    // the 200 set on opening stays.
    QTest::keyClick(&dialog, Qt::Key_Escape);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(document.ChannelCount(), 200);
    EXPECT_EQ(document.Image(), before);
}

// A byte outside its list selects no entry, and OK then keeps it.
TEST_F(ModelInfoDlgTest, BytesOutsideTheListsSelectNothingAndAreKeptOnOk) {
    struct Case {
        std::uint8_t model;
        std::uint8_t band;
        int shownModel;
        int shownBand;
        int bandEntries;
    };
    // Variants are 0 and 1 and bands 0 to 5. Variant 5 selects nothing, so the band list stays
    // empty and the count remains 160. Band 6 under variant 0 still fills the six bands but
    // selects none of them.
    const Case cases[] = {
        {5, 2, -1, -1, 0},  // no variant: no bands, ChannelCount untouched
        {0xFF, 0xFF, -1, -1, 0},
        {0, 6, 0, -1, 6},
        {1, 0xFF, 1, -1, 6},
    };
    for (const Case& c : cases) {
        // The bytes are cast to int because a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "model " << int(c.model) << " band " << int(c.band));
        document.OnNewDocument();
        document.Image()[Settings::ModelType] = c.model;
        document.Image()[Settings::BandIndex] = c.band;
        document.SetChannelCount(160);
        const MemoryImage before = document.Image();
        CModelInfoDlg dialog(&document);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.ModelTypeList()->currentIndex(), c.shownModel);
        EXPECT_EQ(dialog.BandList()->currentIndex(), c.shownBand);
        EXPECT_EQ(dialog.BandList()->count(), c.bandEntries);
        EXPECT_EQ(document.ChannelCount(), c.shownModel < 0 ? 160 : 200);
        dialog.OnOK();
        // OK with an entry missing from a list must not write -1 or a default over the stored
        // byte; in the third case, 0 and 6 both survive.
        EXPECT_EQ(document.Image(), before);
    }
}

TEST_F(ModelInfoDlgTest, TabGoesFromTheVariantToTheBandToTheButtons) {
    CModelInfoDlg dialog(&document);
    dialog.OnInitDialog();
    QWidget* w = dialog.ModelTypeList();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        // The lists carry their control id as object name. The buttons have no object name, so
        // their caption identifies them.
        order << (w->objectName().isEmpty() ? w->property("text").toString() : w->objectName());
        w = w->nextInFocusChain();
        // The focus chain also holds widgets that Tab passes over, such as labels, so they are
        // skipped here as well.
        while (w->focusPolicy() == Qt::NoFocus) {
            w = w->nextInFocusChain();
        }
    }
    EXPECT_EQ(order, QStringList({"1017", "1011", "OK", "Cancel"}));
}

}  // namespace
