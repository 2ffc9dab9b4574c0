/*
 * Lets the user map each port name to a serial device by keeping two views in step: editable
 * choice lists and a table of the system's ports. Opening fills both from one port listing and the
 * saved choices, then starts a timer that lists the ports again and redraws when something
 * changed. Picking a table row, plugging in an adapter and finding a single radio all go through
 * Choose, which writes into the list of chosenPort_. Edits change just the text and the line below
 * it until OnOK stores the choices. ports_ is the shared snapshot behind the table, the probe and
 * the stable name lookup.
 */
#include "dialogs/CPortDevicesDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "framework/DialogRunner.h"
#include "framework/MessageBox.h"
#include "portmapping/PortMapping.h"
#include "ports/StableName.h"
#include "ports/SystemPortListing.h"
#include "protocol/RadioRest.h"
#include "protocol/SystemRadioProbe.h"

namespace {

// Column numbers of portTable_. The order has to match the header labels set in the constructor,
// and Choose relies on DeviceColumn holding the plain device path.
enum PortColumn { DeviceColumn, StableNameColumn, DescriptionColumn, AccessColumn };

// The index is not checked, so `port` must lie in 0 to kPortCount - 1.
std::string PortName(int port) {
    return kPortNames[static_cast<std::size_t>(port)];
}

QString DefaultDevice(int port) {
    return QString::fromStdString(DefaultPortDevice(PortName(port)));
}

// NoPermission leaves the switch and shares the final return, so a value outside the enumerators
// also reads as "no permission".
QString AccessWord(const SerialPortEntry& port) {
    switch (port.access) {
        case PortAccess::Ok:
            return QStringLiteral("ok");
        case PortAccess::Busy:
            return QStringLiteral("busy");
        case PortAccess::NoPermission:
            break;
    }
    return QStringLiteral("no permission");
}

void Inform(const QString& text, QWidget* owner) {
    MessageBoxRequest request;
    request.text = text;
    request.icon = MessageIcon::Information;
    request.owner = owner;
    ShowMessageBox(request);
}

QString AnswerLines(const std::vector<ProbeAnswer>& answers) {
    QStringList lines;
    for (const ProbeAnswer& answer : answers) {
        lines << QString::fromStdString(ProbeAnswerLine(answer));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

PortDevicesSources PortDevicesSources::System() {
    return {ListSystemSerialPorts, [](const std::vector<std::string>& ports) {
                return ProbeSystemPorts(ports, ResolvePortDevice, [] { return false; });
            }};
}

// Builds the widgets and connections and nothing more: ports_ stays empty and the timer idle until
// OnInitDialog runs.
CPortDevicesDlg::CPortDevicesDlg(QWidget* parent, PortDevicesSources sources)
    : QDialog(parent), sources_(std::move(sources)) {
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
        // Without this, pressing Enter in the editable list would add the typed text as a new
        // entry beside the system's ports.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumContentsLength(24);
        // The placeholder shows what an empty choice opens, so the default device is visible
        // without being stored as a choice.
        list->lineEdit()->setPlaceholderText(DefaultDevice(port) + QStringLiteral(" (default)"));
        // Both the list and its line edit are watched because either can be the widget that
        // eventFilter sees receiving focus.
        list->installEventFilter(this);
        list->lineEdit()->installEventFilter(this);
        name->setBuddy(list);
        auto* opens = new QLabel(this);
        opens->setTextFormat(Qt::PlainText);
        // Each port takes two grid rows, its list above and its status line below: port 2 uses
        // rows 4 and 5.
        grid->addWidget(name, port * 2, 0);
        grid->addWidget(list, port * 2, 1);
        grid->addWidget(opens, port * 2 + 1, 1);
        // Both arrays are filled before the connection below is made, since ShowWhatOpens reads
        // the list and writes the line by port index.
        deviceLists_[port] = list;
        opensLines_[port] = opens;
        connect(list, &QComboBox::currentTextChanged, this, [this, port] { ShowWhatOpens(port); });
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* portsLabel = new QLabel(QStringLiteral("Serial ports of this system:"), this);
    layout->addWidget(portsLabel);
    portTable_ = new QTreeWidget(this);
    portTable_->setRootIsDecorated(false);
    portTable_->setHeaderLabels({QStringLiteral("Device"), QStringLiteral("Stable name"),
                                 QStringLiteral("Description"), QStringLiteral("Access")});
    portTable_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Wide enough for a device, a stable name of the usual length and its access side by side.
    portTable_->setMinimumWidth(portTable_->fontMetrics().averageCharWidth() * 96);
    portTable_->setMinimumHeight(portTable_->sizeHintForRow(0) * 5);
    portsLabel->setBuddy(portTable_);
    layout->addWidget(portTable_);
    connect(portTable_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Choose(item->text(DeviceColumn).toStdString()); });

    auto* buttonRow = new QHBoxLayout;
    findRadio_ = new QPushButton(QStringLiteral("&Find Radio"), this);
    // A push button in a dialog is an automatic default button otherwise, and Enter could then
    // start a probe instead of accepting the dialog.
    findRadio_->setAutoDefault(false);
    buttonRow->addWidget(findRadio_);
    buttonRow->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);
    connect(findRadio_, &QPushButton::clicked, this, [this] { OnFindRadio(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, [this] { RefreshPorts(); });
}

int CPortDevicesDlg::DoModal() {
    OnInitDialog();
    return RunModal(*this);
}

// The ports are listed first so that the lists have their entries before the saved texts go in.
void CPortDevicesDlg::OnInitDialog() {
    ports_ = sources_.listPorts();
    ShowPorts();
    for (int port = 0; port < kPortCount; ++port) {
        deviceLists_[port]->setEditText(QString::fromStdString(SavedPortDevice(PortName(port))));
        // Called explicitly because setting an empty saved choice on an empty list changes no
        // text, so no signal would fill the line.
        ShowWhatOpens(port);
    }
    refresh_->start();
}

// A typed device path that is in the current listing is stored under its stable name; other text
// is stored as typed, without surrounding blanks. Text that is empty after trimming is stored as
// an empty string, not as the default device's path.
void CPortDevicesDlg::OnOK() {
    for (int port = 0; port < kPortCount; ++port) {
        const std::string chosen = deviceLists_[port]->currentText().trimmed().toStdString();
        StorePortDevice(PortName(port), ChoiceFor(chosen).toStdString());
    }
    accept();
}

void CPortDevicesDlg::RefreshPorts() {
    std::vector<SerialPortEntry> now = sources_.listPorts();
    // Whole entries are compared in order, so a port that differs in some other compared field,
    // not just a new or missing one, also redraws the views.
    if (now == ports_) {
        return;
    }
    // Picks the first device path absent from the old snapshot, so this must run before ports_ is
    // replaced. If two adapters appear between ticks, the one listed first is chosen; a port that
    // vanished chooses nothing.
    std::string appeared;
    for (const SerialPortEntry& port : now) {
        const bool known = std::any_of(ports_.begin(), ports_.end(),
                                       [&](const auto& old) { return old.device == port.device; });
        if (!known) {
            appeared = port.device;
            break;
        }
    }
    ports_ = std::move(now);
    // The table has to show the new listing before Choose, which looks up the stable name in
    // ports_ and then searches the rows.
    ShowPorts();
    if (!appeared.empty()) {
        Choose(appeared);
    }
}

void CPortDevicesDlg::OnFindRadio() {
    std::vector<std::string> devices;
    for (const SerialPortEntry& port : ports_) {
        if (port.usb) {
            devices.push_back(port.device);
        }
    }
    if (devices.empty()) {
        for (const SerialPortEntry& port : ports_) {
            devices.push_back(port.device);
        }
    }
    if (devices.empty()) {
        Inform(QStringLiteral("There is no serial port to ask: plug in the cable first."), this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<ProbeAnswer> answers = sources_.probe(devices);
    QApplication::restoreOverrideCursor();

    std::vector<ProbeAnswer> radios;
    std::copy_if(answers.begin(), answers.end(), std::back_inserter(radios),
                 [](const ProbeAnswer& answer) { return answer.kind == ProbeAnswerKind::Radio; });
    // Placed before the early return below so that it runs for a single radio as well as for
    // several.
    if (!radios.empty()) {
        NoteRadiosLeftWaiting();
    }
    // Exactly one answering radio is an unambiguous choice. With none or several the lists stay
    // untouched and a message tells the user what answered.
    if (radios.size() == 1) {
        Choose(radios.front().port);
        return;
    }
    // The two-argument arg() fills both places in one pass, so a percent sign inside the answers
    // is not taken for a placeholder.
    const QString text =
        radios.empty()
            ? QStringLiteral("No radio answered. Check the cable and that the radio is on.\n\n%1")
                  .arg(AnswerLines(answers))
            : QStringLiteral("Radios answered on several ports; choose one for %1:\n\n%2")
                  .arg(QString::fromStdString(PortName(chosenPort_)), AnswerLines(radios));
    Inform(text, this);
}

// Remembers the port whose list last got the focus. The value survives the move to the table or to
// Find Radio, which is how those know the list to fill. The event is still handed on, so focus
// works as usual.
bool CPortDevicesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int port = 0; port < kPortCount; ++port) {
            if (watched == deviceLists_[port] || watched == deviceLists_[port]->lineEdit()) {
                chosenPort_ = port;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CPortDevicesDlg::ShowPorts() {
    QStringList choices;
    portTable_->clear();
    for (const SerialPortEntry& port : ports_) {
        auto* row = new QTreeWidgetItem(portTable_);
        row->setText(DeviceColumn, QString::fromStdString(port.device));
        row->setText(StableNameColumn, QString::fromStdString(port.stableName));
        row->setText(DescriptionColumn, QString::fromStdString(port.description));
        row->setText(AccessColumn, AccessWord(port));
        row->setToolTip(AccessColumn, QString::fromStdString(AccessText(port)));
        choices << ChoiceFor(port.device);
    }
    for (QComboBox* list : deviceLists_) {
        // Clearing an editable list also wipes its text, so the text is kept and put back. Signals
        // are blocked meanwhile, or the status line would be rewritten for an empty choice in
        // between.
        const QString typed = list->currentText();
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(choices);
        list->setEditText(typed);
    }
}

// Text that matches no listed device, such as a typed path or a stable name, comes back unchanged,
// as does a device without a stable name.
QString CPortDevicesDlg::ChoiceFor(const std::string& device) const {
    const auto listed = std::find_if(ports_.begin(), ports_.end(),
                                     [&](const auto& port) { return port.device == device; });
    if (listed != ports_.end() && !listed->stableName.empty()) {
        return QString::fromStdString(listed->stableName);
    }
    return QString::fromStdString(device);
}

// Expects a device path, because the rows are matched on that column. Changing the text emits
// currentTextChanged, which updates the status line through ShowWhatOpens.
void CPortDevicesDlg::Choose(const std::string& device) {
    deviceLists_[chosenPort_]->setEditText(ChoiceFor(device));
    const QString shown = QString::fromStdString(device);
    for (int row = 0; row < portTable_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = portTable_->topLevelItem(row);
        if (item->text(DeviceColumn) == shown) {
            portTable_->setCurrentItem(item);
        }
    }
}

// Describes the text in the list, which may not be stored yet. The resolved device is used just to
// detect an environment variable, which wins over whatever the user picks here.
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
    } else if (IsStableName(chosen.toStdString(), kStableNameFolder)) {
        // A stable name is looked up again on each call, so the line can add the device it leads
        // to at that moment; an empty result is worded as an unplugged adapter.
        const std::string now = DeviceOfStableName(chosen.toStdString());
        text = now.empty()
                   ? QStringLiteral("Opens %1, whose adapter is not plugged in").arg(chosen)
                   : QStringLiteral("Opens %1, now %2").arg(chosen, QString::fromStdString(now));
    } else {
        text = QStringLiteral("Opens %1").arg(chosen);
    }
    opensLines_[port]->setText(text);
}
