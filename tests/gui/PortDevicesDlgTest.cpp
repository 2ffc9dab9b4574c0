// Port Devices over a port list the test changes: the list follows adapters plugged in and
// pulled out, a new adapter is chosen for the chosen COM name and saved only on OK (by its
// stable name), and Find Radio chooses the port a radio answered on or says none or which.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "dialogs/CPortDevicesDlg.h"
#include "portmapping/PortMapping.h"
#include "protocol/RadioRest.h"
#include "support/GuiAppTest.h"

namespace {

// The false flag sets this port apart from the two adapters below: it is listed in the table, but
// Find Radio does not ask it.
const SerialPortEntry kBuiltIn = {"/dev/ttyS0", "", "", "", "", "", false, PortAccess::Ok, ""};
// The second field is the stable name. Where there is one, it is what the device lists show and
// what OK saves, in place of the /dev/ttyUSB path.
const SerialPortEntry kFtdi = {"/dev/ttyUSB0",
                               "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                               "FT232R USB UART",
                               "FTDI",
                               "0403:6001",
                               "A50285BI",
                               true,
                               PortAccess::Ok,
                               ""};
// Without a stable name this adapter is chosen and saved by its path. It is marked busy, yet Find
// Radio still asks it.
const SerialPortEntry kCh340 = {"/dev/ttyUSB1",   "", "USB Serial", "", "1a86:7523", "", true,
                                PortAccess::Busy, ""};

// topLevelItem() returns null for a row that does not exist, so check the row count before calling
// this.
QStringList Row(const QTreeWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        texts << table->topLevelItem(row)->text(column);
    }
    return texts;
}

class PortDevicesDlgTest : public GuiAppTest {
protected:
    // Cleared so that variables set on the machine running the tests can't decide which device a
    // COM name stands for.
    PortDevicesDlgTest() {
        unsetenv("RK350_COM1");
        unsetenv("RK350_COM2");
        unsetenv("RK350_COM3");
    }

    // Both functions capture the fixture and read its members at each call. A test can therefore
    // change `ports` while a dialog is open and the next refresh sees it. The dialog must not
    // outlive the fixture.
    PortDevicesSources Sources() {
        return {[this] { return ports; },
                [this](const std::vector<std::string>& asked) {
                    probed = asked;
                    // The cursor has to be noted during the probe, since it is back to normal once
                    // Find Radio returns. overrideCursor() is null when no override is set.
                    const QCursor* cursor = QApplication::overrideCursor();
                    cursorDuringProbe = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
                    return answers;
                }};
    }

    // Runs the event loop until `done` holds or a generous bound has passed.
    static bool Until(const std::function<bool()>& done) {
        // qWait() runs the event loop, without which the dialog's refresh timer would never fire.
        // The condition is tested once more at the end, so one that came true during the last wait
        // still counts.
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000) {
            QTest::qWait(20);
        }
        return done();
    }

    std::vector<SerialPortEntry> ports;
    std::vector<ProbeAnswer> answers;
    std::vector<std::string> probed;
    Qt::CursorShape cursorDuringProbe = Qt::ArrowCursor;
};

TEST_F(PortDevicesDlgTest, TheListFollowsAnAdapterPluggedInAndPulledOut) {
    ports = {kBuiltIn};
    CPortDevicesDlg dialog(nullptr, Sources());
    // Called directly because the dialog is never shown or run here.
    dialog.OnInitDialog();
    QTreeWidget* table = dialog.PortTable();
    ASSERT_EQ(table->topLevelItemCount(), 1);
    EXPECT_EQ(Row(table, 0), (QStringList{"/dev/ttyS0", "", "", "ok"}));
    // Followed within a second: the list is compared with the system's at least that often.
    const QTimer* refresh = dialog.findChild<QTimer*>();
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isActive());
    EXPECT_LE(refresh->interval(), 1000);

    // The index counts from 0, so 1 is COM2. It is set before the adapters appear, as the new
    // adapter goes to the name chosen at that moment.
    dialog.SetChosenPort(1);
    ports = {kBuiltIn, kFtdi, kCh340};
    ASSERT_TRUE(Until([&] { return table->topLevelItemCount() == 3; }));
    EXPECT_EQ(Row(table, 1),
              (QStringList{"/dev/ttyUSB0",
                           "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                           "FT232R USB UART", "ok"}));
    EXPECT_EQ(Row(table, 2), (QStringList{"/dev/ttyUSB1", "", "USB Serial", "busy"}));
    // The first new adapter is chosen for COM2, by its stable name, and not saved yet.
    EXPECT_EQ(dialog.DeviceList(1)->currentText(),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(dialog.DeviceList(0)->currentText(), "");
    EXPECT_EQ(SavedPortDevice("COM2"), "");
    EXPECT_EQ(dialog.DeviceList(0)->itemText(1),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");

    // Pulling the adapter out removes its row but not the choice: COM2 keeps the stable name, and
    // OK below saves it although the device is absent.
    ports = {kBuiltIn, kCh340};
    ASSERT_TRUE(Until([&] { return table->topLevelItemCount() == 2; }));
    EXPECT_EQ(Row(table, 1)[0], "/dev/ttyUSB1");
    EXPECT_EQ(dialog.DeviceList(1)->currentText(),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");

    dialog.OnOK();
    EXPECT_EQ(SavedPortDevice("COM2"),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_TRUE(Boxes().Requests().isEmpty());
}

// One case for each kind of entry: /dev/ttyUSB0 has a stable name and is saved under it,
// /dev/ttyUSB1 has none and is saved as typed, and /dev/pts/7 is not in the port list and is also
// saved as typed.
TEST_F(PortDevicesDlgTest, OkSavesADeviceByItsStableName) {
    ports = {kFtdi, kCh340};
    CPortDevicesDlg dialog(nullptr, Sources());
    dialog.OnInitDialog();
    dialog.DeviceList(0)->setEditText("/dev/ttyUSB0");
    dialog.DeviceList(1)->setEditText("/dev/ttyUSB1");
    dialog.DeviceList(2)->setEditText("/dev/pts/7");
    dialog.OnOK();
    EXPECT_EQ(SavedPortDevice("COM1"),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(SavedPortDevice("COM2"), "/dev/ttyUSB1");
    EXPECT_EQ(SavedPortDevice("COM3"), "/dev/pts/7");
}

TEST_F(PortDevicesDlgTest, FindRadioAsksTheUsbAdaptersWithABusyCursorAndChoosesTheOneThatAnswered) {
    ports = {kBuiltIn, kFtdi, kCh340};
    answers = {{"/dev/ttyUSB0", ProbeAnswerKind::NoAnswer, 0, ""},
               {"/dev/ttyUSB1", ProbeAnswerKind::Radio, 0x00, ""}};
    CPortDevicesDlg dialog(nullptr, Sources());
    dialog.OnInitDialog();
    dialog.SetChosenPort(2);
    EXPECT_EQ(dialog.FindRadioButton()->text(), "&Find Radio");
    // The click is handled before mouseClick() returns, so the probe is over and its results can
    // be checked at once.
    QTest::mouseClick(dialog.FindRadioButton(), Qt::LeftButton);

    EXPECT_EQ(probed, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
    EXPECT_EQ(cursorDuringProbe, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialog.DeviceList(2)->currentText(), "/dev/ttyUSB1");
    ASSERT_NE(dialog.PortTable()->currentItem(), nullptr);
    EXPECT_EQ(dialog.PortTable()->currentItem()->text(0), "/dev/ttyUSB1");
    EXPECT_TRUE(Boxes().Requests().isEmpty());
    // The radio waits for a confirmation until its rest is over; a transfer waits that out.
    EXPECT_GT(RadioRestLeft(), 0);
    // The time left is in milliseconds, and 2000 is the full rest. The lower bound also requires
    // the checks above to finish within that time.
    EXPECT_LE(RadioRestLeft(), 2000);
}

TEST_F(PortDevicesDlgTest, FindRadioSaysWhenNoneOrSeveralAnswered) {
    struct Case {
        const char* name;
        std::vector<ProbeAnswer> answers;
        QString text;
    };
    // The boxes give one line per port, in the order of the answers. Model byte 0x00 is reported
    // as RK-350A and 0x01 as RK-350B.
    const Case cases[] = {
        {"none",
         {{"/dev/ttyUSB0", ProbeAnswerKind::NoAnswer, 0, ""},
          {"/dev/ttyUSB1", ProbeAnswerKind::Busy, 0, ""}},
         "No radio answered. Check the cable and that the radio is on.\n\n"
         "/dev/ttyUSB0: no answer\n/dev/ttyUSB1: busy"},
        {"several",
         {{"/dev/ttyUSB0", ProbeAnswerKind::Radio, 0x00, ""},
          {"/dev/ttyUSB1", ProbeAnswerKind::Radio, 0x01, ""}},
         "Radios answered on several ports; choose one for COM1:\n\n"
         "/dev/ttyUSB0: RK-350A (model byte 0x00)\n/dev/ttyUSB1: RK-350B (model byte 0x01)"},
    };
    for (const Case& c : cases) {
        ports = {kFtdi, kCh340};
        answers = c.answers;
        CPortDevicesDlg dialog(nullptr, Sources());
        dialog.OnInitDialog();
        // This device is not in the port list, so finding it unchanged afterwards shows that Find
        // Radio left the choice alone. SetChosenPort() is not called, and the message for several
        // radios names COM1.
        dialog.DeviceList(0)->setEditText("/dev/ttyS3");
        Boxes().Expect(c.text, MessageResult::Ok);
        dialog.OnFindRadio();
        EXPECT_TRUE(Boxes().AllAnswered()) << c.name;
        EXPECT_EQ(dialog.DeviceList(0)->currentText(), "/dev/ttyS3") << c.name;
        // Emptied so that the box of one case is not counted in the next.
        Boxes().Clear();
    }
}

}  // namespace
