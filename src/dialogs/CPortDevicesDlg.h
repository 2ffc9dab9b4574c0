#pragma once

#include <QDialog>
#include <array>

#include "portmapping/PortMapping.h"

class QComboBox;
class QLabel;

// Port Devices: which serial device each of COM1..COM4 opens. Shows the devices the system lists
// and accepts a typed path (pseudo-terminals are never listed); OK stores the choices in the
// settings, an empty choice goes back to the default device.
class CPortDevicesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPortCount = static_cast<int>(kPortNames.size());

    explicit CPortDevicesDlg(QWidget* parent = nullptr);

    // Loads the saved choices and runs the dialog modally; returns QDialog::Accepted or Rejected.
    int DoModal();

    void OnInitDialog();
    void OnOK();

    // The device choice for COM1 (0) .. COM4 (3), and the line saying what that name opens now.
    QComboBox* DeviceList(int port) const { return deviceLists_[port]; }
    QLabel* OpensLine(int port) const { return opensLines_[port]; }

private:
    void ShowWhatOpens(int port);

    std::array<QComboBox*, kPortCount> deviceLists_{};
    std::array<QLabel*, kPortCount> opensLines_{};
};
