#include "dialogs/CPortDevicesDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

#include "framework/DialogRunner.h"
#include "portmapping/PortMapping.h"

namespace {

std::string PortName(int port) {
    return kPortNames[static_cast<std::size_t>(port)];
}

QString DefaultDevice(int port) {
    return QString::fromStdString(DefaultPortDevice(PortName(port)));
}

}  // namespace

CPortDevicesDlg::CPortDevicesDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Port Devices"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Choose the serial device that each port name opens. Leave a choice "
                       "empty to use the default device."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* grid = new QGridLayout;
    for (int port = 0; port < kPortCount; ++port) {
        auto* name = new QLabel(QString::fromStdString(PortName(port)), this);
        auto* list = new QComboBox(this);
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumContentsLength(24);
        list->lineEdit()->setPlaceholderText(DefaultDevice(port) + QStringLiteral(" (default)"));
        name->setBuddy(list);
        auto* opens = new QLabel(this);
        opens->setTextFormat(Qt::PlainText);
        grid->addWidget(name, port * 2, 0);
        grid->addWidget(list, port * 2, 1);
        grid->addWidget(opens, port * 2 + 1, 1);
        deviceLists_[port] = list;
        opensLines_[port] = opens;
        connect(list, &QComboBox::currentTextChanged, this, [this, port] { ShowWhatOpens(port); });
    }
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int CPortDevicesDlg::DoModal() {
    OnInitDialog();
    return RunModal(*this);
}

void CPortDevicesDlg::OnInitDialog() {
    QStringList devices;
    for (const std::string& device : ListSerialDevices()) {
        devices << QString::fromStdString(device);
    }
    for (int port = 0; port < kPortCount; ++port) {
        QComboBox* list = deviceLists_[port];
        list->clear();
        list->addItems(devices);
        list->setEditText(QString::fromStdString(SavedPortDevice(PortName(port))));
        ShowWhatOpens(port);
    }
}

void CPortDevicesDlg::OnOK() {
    for (int port = 0; port < kPortCount; ++port) {
        StorePortDevice(PortName(port), deviceLists_[port]->currentText().trimmed().toStdString());
    }
    accept();
}

void CPortDevicesDlg::ShowWhatOpens(int port) {
    const std::string name = PortName(port);
    const PortDevice resolved = ResolvePortDevice(name);
    QString chosen = deviceLists_[port]->currentText().trimmed();
    if (chosen.isEmpty()) {
        chosen = DefaultDevice(port);
    }
    QString text;
    if (resolved.source == PortMappingSource::Environment) {
        text = QStringLiteral("Opens %1: RK350_%2 is set and takes precedence over this choice.")
                   .arg(QString::fromStdString(resolved.device), QString::fromStdString(name));
    } else {
        text = QStringLiteral("Opens %1").arg(chosen);
    }
    opensLines_[port]->setText(text);
}
