#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "portmapping/PortMapping.h"
#include "ports/SerialPortEntry.h"
#include "protocol/RadioProbe.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

// Where the dialog learns the system's ports and asks them for a radio; tests give their own.
struct PortDevicesSources {
    std::function<std::vector<SerialPortEntry>()> listPorts;
    std::function<std::vector<ProbeAnswer>(const std::vector<std::string>& ports)> probe;

    // The machine's serial ports, probed as `rk350-cli find` probes them.
    static PortDevicesSources System();
};

// Port Devices: which serial device each of COM1..COM4 opens. Shows the devices the system lists
// with their adapters and access, following adapters plugged in and pulled out while it is open,
// and accepts a typed path (pseudo-terminals are never listed). Find Radio asks every USB adapter
// at once and chooses the one a radio answers on. OK stores the choices in the settings (a
// device's stable name where it has one), an empty choice goes back to the default device.
class CPortDevicesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPortCount = static_cast<int>(kPortNames.size());
    // How often the list is compared with the system's while the dialog is open.
    static constexpr int kRefreshMilliseconds = 500;

    explicit CPortDevicesDlg(QWidget* parent = nullptr,
                             PortDevicesSources sources = PortDevicesSources::System());

    // Loads the saved choices and runs the dialog modally; returns QDialog::Accepted or Rejected.
    int DoModal();

    void OnInitDialog();
    void OnOK();
    // Probes the listed USB adapters (every listed port when none is USB) with a busy cursor and
    // chooses the port a radio answered on for the chosen COM name, or says none or which did.
    void OnFindRadio();
    // Compares the system's ports with the list; a port that appeared is chosen for the chosen
    // COM name (stored only on OK).
    void RefreshPorts();

    // The device choice for COM1 (0) .. COM4 (3), and the line saying what that name opens now.
    QComboBox* DeviceList(int port) const { return deviceLists_[port]; }
    QLabel* OpensLine(int port) const { return opensLines_[port]; }
    // One row per system port: device, stable name, description, access.
    QTreeWidget* PortTable() const { return portTable_; }
    QPushButton* FindRadioButton() const { return findRadio_; }
    // The COM name (0..3) a found or newly plugged adapter is chosen for: the one last worked.
    int ChosenPort() const { return chosenPort_; }
    void SetChosenPort(int port) { chosenPort_ = port; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWhatOpens(int port);
    void ShowPorts();
    // The name the mapping keeps for `device`: its stable name when it has one.
    QString ChoiceFor(const std::string& device) const;
    void Choose(const std::string& device);

    PortDevicesSources sources_;
    std::vector<SerialPortEntry> ports_;
    std::array<QComboBox*, kPortCount> deviceLists_{};
    std::array<QLabel*, kPortCount> opensLines_{};
    QTreeWidget* portTable_ = nullptr;
    QPushButton* findRadio_ = nullptr;
    QTimer* refresh_ = nullptr;
    int chosenPort_ = 0;
};
