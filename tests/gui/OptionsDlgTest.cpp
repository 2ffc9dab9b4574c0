/*
 * Checks the dialog of sixteen drop-down lists against the option bytes of the document's image.
 * Some options own a whole byte holding the entry's index, while others share OptFlagsA and
 * OptFlagsB as single bits or two-bit fields. The constructor fills the lists and sets the tab
 * order, OnInitDialog selects entries from the image, and OnOK writes the selections back. Most
 * tests go through OpenAndPressOk, which runs this sequence with an optional step between loading
 * and storing, and then read the bytes. Lists are addressed by control id, and the ids 1 and 2 are
 * the OK and Cancel buttons.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "dialogs/COptionsDlg.h"
#include "document/CLumaretDoc.h"
#include "support/GuiAppTest.h"

namespace {

// Every list of the dialog: control id and its label, in the template's tab order.
const int kTabOrder[] = {1013, 1016, 1076, 1073, 1071, 1072, 1074, 1075, 1077,
                         1,    2,    1078, 1079, 1080, 1081, 1015, 1082, 1083};

class OptionsDlgTest : public GuiAppTest {
protected:
    void SetUp() override { document.OnNewDocument(); }

    // Returns a reference into the image, so tests use it both to plant a stored value before
    // opening the dialog and to read the result.
    std::uint8_t& Byte(std::uint16_t address) { return document.Image()[address]; }

    // Opens a dialog on the document, runs `work` on it and presses OK.
    void OpenAndPressOk(const std::function<void(COptionsDlg&)>& work = {}) {
        COptionsDlg dialog(&document);
        dialog.OnInitDialog();
        if (work) {
            work(dialog);
        }
        dialog.OnOK();
    }

    CLumaretDoc document;
};

TEST_F(OptionsDlgTest, NewImageShowsItsSixteenDefaults) {
    const std::pair<int, const char*> expected[] = {
        {1013, "1m"},        {1016, "5"},   {1076, "On"},     {1073, "1"},
        {1071, "0.4"},       {1078, "Off"}, {1080, "Off"},    {1082, "Off"},
        {1015, "3s"},        {1072, "CO"},  {1074, "Manual"}, {1075, "Auto"},
        {1077, "Frequency"}, {1079, "On"},  {1081, "OFF"},    {1083, "25k"},
    };
    COptionsDlg dialog(&document);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Optional Features");
    for (const auto& [id, text] : expected) {
        EXPECT_EQ(dialog.List(id)->currentText(), text) << "list " << id;
    }
    // Seventeen entries: OFF and the levels 1 to 16, so an entry's index equals its level.
    EXPECT_EQ(dialog.List(1081)->count(), 17);
    EXPECT_EQ(dialog.List(1081)->itemText(16), "16");
}

// OK writes back what the lists show even if nobody touched them. OptFlagsB goes from 0xB9 to
// 0x21: bits 7, 4 and 3 are cleared, bit 5 stays, and the low two bits keep 01, the Frequency
// mode. The other bytes already match what the lists store.
TEST_F(OptionsDlgTest, OkWithoutChangesRewritesOnlyTheModeByte) {
    const MemoryImage before = document.Image();
    ASSERT_EQ(before[Settings::OptFlagsB], 0xB9);
    OpenAndPressOk();
    MemoryImage expected = before;
    expected[Settings::OptFlagsB] = 0x21;
    EXPECT_EQ(document.Image(), expected);
    EXPECT_EQ(Byte(Settings::OptFlagsA), 0xD5);
    // The beep option uses bit 0 only, so On stores 0xFF again and the upper bits stay set.
    EXPECT_EQ(Byte(Settings::OptBeep), 0xFF);
}

// A stored value outside its list opens as the list's first entry (or the last for two-bit fields
// whose value 3 has no entry) and OK stores that entry back.
TEST_F(OptionsDlgTest, ValuesOutsideTheListsOpenAsAnEntryAndAreStoredAsIt) {
    struct Case {
        const char* name;
        std::uint16_t address;
        std::uint8_t stored;
        int list;
        const char* shown;
        std::uint8_t storedBack;
        std::uint8_t mask;  // the bits the list owns
    };
    // A whole-byte option falls back to entry 0: the timer has entries 0 to 3, so 4 opens as Off
    // and 0 is stored. A two-bit field holding 3 opens on its third entry: scan mode 0x30 shows TO
    // and is stored as 0x20, which is 2 in bits 4 and 5.
    const Case cases[] = {
        {"time out timer 4", Settings::OptTot, 4, 1013, "Off", 0, 0xFF},
        {"time out timer 0xFF", Settings::OptTot, 0xFF, 1013, "Off", 0, 0xFF},
        {"step 5", Settings::OptStep, 5, 1083, "5k", 0, 0xFF},
        {"squelch 10", Settings::OptSquelch, 10, 1016, "0", 0, 0xFF},
        {"voice sensitivity 17", Settings::OptVoxLevel, 17, 1081, "OFF", 0, 0xFF},
        {"call tone 10", Settings::OptCallTone, 10, 1073, "Off", 0, 0xFF},
        {"scan mode bits 11", Settings::OptFlagsA, 0x30, 1072, "TO", 0x20, 0x30},
        {"LED bits 11", Settings::OptFlagsA, 0x0C, 1075, "On", 0x08, 0x0C},
        {"mode bits 11", Settings::OptFlagsB, 0x03, 1077, "Memory", 0x02, 0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.OnNewDocument();
        Byte(c.address) = c.stored;
        OpenAndPressOk(
            [&](COptionsDlg& dialog) { EXPECT_EQ(dialog.List(c.list)->currentText(), c.shown); });
        // The planted value replaces the whole byte, and OK may write the neighbouring options in
        // it too, so only the bits that belong to this list are compared.
        EXPECT_EQ(Byte(c.address) & c.mask, c.storedBack);
    }
}

// Busy (list 1082) is bit 6 and display (list 1078) is bit 7, and choosing On clears the bit. With
// both On, 0xD5 becomes 0x15; busy Off adds 0x40 and gives 0x55; display Off adds 0x80 and gives
// 0x95.
TEST_F(OptionsDlgTest, InvertedFlagsAreClearForOnAndSetForOff) {
    struct Case {
        int busy;
        int display;
        std::uint8_t flagsA;
    };
    // OptFlagsA starts as 0xD5: bits 7 and 6 set, the others as the new image has them.
    const Case cases[] = {{1, 1, 0x15}, {0, 1, 0x55}, {1, 0, 0x95}, {0, 0, 0xD5}};
    for (const Case& c : cases) {
        document.OnNewDocument();
        OpenAndPressOk([&](COptionsDlg& dialog) {
            dialog.List(1082)->setCurrentIndex(c.busy);
            dialog.List(1078)->setCurrentIndex(c.display);
        });
        EXPECT_EQ(Byte(Settings::OptFlagsA), c.flagsA) << c.busy << c.display;
    }
}

TEST_F(OptionsDlgTest, EveryChoiceReachesItsByte) {
    OpenAndPressOk([](COptionsDlg& dialog) {
        // Every index here differs from the one a new image opens with, so a list that was not
        // written to its byte would leave the old value and be noticed.
        const std::pair<int, int> choices[] = {
            {1013, 3}, {1016, 9}, {1076, 0}, {1073, 9}, {1071, 5}, {1078, 1}, {1080, 1},  {1082, 1},
            {1015, 3}, {1072, 2}, {1074, 1}, {1075, 2}, {1077, 2}, {1079, 0}, {1081, 16}, {1083, 2},
        };
        for (const auto& [id, index] : choices) {
            dialog.List(id)->setCurrentIndex(index);
        }
    });
    EXPECT_EQ(Byte(Settings::OptTot), 3);
    EXPECT_EQ(Byte(Settings::OptSquelch), 9);
    // Beep Off clears bit 0 of 0xFF and leaves the other seven bits as they were.
    EXPECT_EQ(Byte(Settings::OptBeep), 0xFE);
    EXPECT_EQ(Byte(Settings::OptCallTone), 9);
    EXPECT_EQ(Byte(Settings::OptBatterySave), 5);
    EXPECT_EQ(Byte(Settings::OptPriScanTime), 3);
    EXPECT_EQ(Byte(Settings::OptVoxLevel), 16);
    EXPECT_EQ(Byte(Settings::OptStep), 2);
    // Display and busy On (bits 7, 6 clear), scan TO, keypad Auto, LED On, bit 0 kept.
    EXPECT_EQ(Byte(Settings::OptFlagsA), 0x2B);
    // Mode Memory, encoder Off, priority scan On.
    EXPECT_EQ(Byte(Settings::OptFlagsB), 0x42);
}

TEST_F(OptionsDlgTest, CancelStoresNothing) {
    // 7 is outside the timer's list, so the dialog shows Off for it. Cancel must leave the 7 in
    // place and not the entry that was shown.
    Byte(Settings::OptTot) = 7;
    const MemoryImage before = document.Image();
    COptionsDlg dialog(&document);
    dialog.OnInitDialog();
    for (int id : kTabOrder) {
        // The tab order also names the two buttons, which have no list, so ids without one are
        // passed over.
        if (QComboBox* list = dialog.List(id)) {
            list->setCurrentIndex(list->count() - 1);
        }
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "Cancel") {
            button->click();
        }
    }
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(document.Image(), before);
}

TEST_F(OptionsDlgTest, EveryListHoldsTheTemplatesEntriesInOrder) {
    const std::pair<int, QStringList> lists[] = {
        {1013, {"Off", "1m", "3m", "10m"}},
        {1016, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {1076, {"Off", "On"}},
        {1073, {"Off", "1", "2", "3", "4", "5", "6", "7", "8", "1750"}},
        {1071, {"Off", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {1078, {"Off", "On"}},
        {1080, {"Off", "On"}},
        {1082, {"Off", "On"}},
        {1015, {"3s", "5s", "8s", "10s"}},
        {1072, {"SE", "CO", "TO"}},
        {1074, {"Manual", "Auto"}},
        {1075, {"Off", "Auto", "On"}},
        {1077, {"Channel", "Frequency", "Memory"}},
        {1079, {"Off", "On"}},
        {1081,
         {"OFF", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
          "16"}},
        {1083, {"5k", "10k", "6.25k", "12.5k", "25k"}},
    };
    // The entries are read without calling OnInitDialog, so they must be in place once the dialog
    // is constructed. Their order matters because the index is what gets stored.
    COptionsDlg dialog(&document);
    for (const auto& [id, entries] : lists) {
        const QComboBox* list = dialog.List(id);
        ASSERT_NE(list, nullptr) << "list " << id;
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->itemText(i);
        }
        EXPECT_EQ(shown, entries) << "list " << id;
    }
}

// With no default button, Enter on a list is OK (the options are stored); on a focused button it
// is that button. Neither button is drawn as the default one.
TEST_F(OptionsDlgTest, EnterRunsOkWithNeitherButtonMarkedAsDefault) {
    const struct {
        const char* focus;  // a list's id, or a button's text
        bool stored;
    } cases[] = {{"1083", true}, {"1013", true}, {"OK", true}, {"Cancel", false}};
    for (const auto& c : cases) {
        document.OnNewDocument();
        const MemoryImage before = document.Image();
        COptionsDlg dialog(&document);
        dialog.OnInitDialog();
        dialog.show();
        dialog.activateWindow();
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
            EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
        }
        // A new image opens on 25k, the last entry with index 4. Choosing 5k makes the difference
        // visible: the byte becomes 0 if Enter stored the options and keeps its old value if it
        // cancelled.
        dialog.List(1083)->setCurrentIndex(0);
        // The lookup by object name finds a list; for "OK" and "Cancel" it gives null, and the
        // loop below then finds the button by its caption.
        QWidget* focus = dialog.findChild<QComboBox*>(QString::fromLatin1(c.focus));
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QString::fromLatin1(c.focus)) {
                focus = button;
            }
        }
        ASSERT_NE(focus, nullptr) << c.focus;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << c.focus;
        EXPECT_EQ(dialog.result(), c.stored ? QDialog::Accepted : QDialog::Rejected) << c.focus;
        EXPECT_EQ(Byte(Settings::OptStep), c.stored ? 0 : before[Settings::OptStep]) << c.focus;
    }
}

TEST_F(OptionsDlgTest, TabFollowsTheTemplateOrder) {
    COptionsDlg dialog(&document);
    // The walk starts at the first list, without OnInitDialog, and compares before it advances, so
    // that list is checked too.
    QWidget* w = dialog.List(kTabOrder[0]);
    for (int id : kTabOrder) {
        const QString name =
            w->objectName().isEmpty() ? w->property("text").toString() : w->objectName();
        EXPECT_EQ(name, id == 1 ? "OK" : id == 2 ? "Cancel" : QString::number(id));
        // Steps at least once, then on past widgets that cannot take the focus, and so stops where
        // Tab would.
        do {
            w = w->nextInFocusChain();
        } while (w->focusPolicy() == Qt::NoFocus);
    }
}

}  // namespace
