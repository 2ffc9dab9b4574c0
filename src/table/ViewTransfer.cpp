#include "table/ViewTransfer.h"

#include <QDialog>
#include <QEvent>
#include <algorithm>
#include <array>

#include "document/CLumaretDoc.h"
#include "framework/CCmdTarget.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "framework/WidgetTreeFilter.h"
#include "grid/CMSFlexGrid.h"
#include "image/BandCheck.h"
#include "image/ChannelsInUse.h"
#include "portmapping/PortMapping.h"
#include "protocol/RadioRest.h"
#include "transfer/RunningTransfer.h"
#include "transfer/TransferFollowUp.h"
#include "transfer/TransferStartEvent.h"
#include "transfer/VerifyAfterWriting.h"
#include "transfertexts/TransferTexts.h"

namespace {

// The port commands in the order of kPortNames.
constexpr std::array<int, kPortNames.size()> kPortCommands = {Cmd::ChoosePort1, Cmd::ChoosePort2,
                                                              Cmd::ChoosePort3, Cmd::ChoosePort4};

// The port name command `id` chooses, or nullptr.
const char* PortNameOf(int id) {
    // The index ties the two arrays together, so a command and its name must sit at the same
    // position: a match at index 2 is ChoosePort3 and yields kPortNames[2].
    for (std::size_t i = 0; i < kPortCommands.size(); ++i) {
        if (kPortCommands[i] == id) {
            return kPortNames[i];
        }
    }
    return nullptr;
}

// Only events that begin an action count. Releases, mouse moves and wheel turns are not listed, so
// they still reach the grid during a transfer.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

// Restores the view's own flag however the transfer ends.
class TransferringFlag {
public:
    explicit TransferringFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~TransferringFlag() { flag_ = false; }
    TransferringFlag(const TransferringFlag&) = delete;
    TransferringFlag& operator=(const TransferringFlag&) = delete;

private:
    bool& flag_;
};

// What the status bar says after a write that finished, with the verify's verdict when it ran.
// "22 channels in use" ("1 channel in use").
QString InUseText(int inUse) {
    return QStringLiteral("%1 %2 in use")
        .arg(inUse)
        .arg(inUse == 1 ? QStringLiteral("channel") : QStringLiteral("channels"));
}

QString WrittenText(const WriteOutcome& outcome, const QString& port, int inUse) {
    if (!outcome.verify || outcome.verify->kind == VerifyOutcomeKind::Cancelled) {
        return QStringLiteral("Written to %1: %2.").arg(port, InUseText(inUse));
    }
    if (outcome.verify->kind == VerifyOutcomeKind::Verified) {
        return QStringLiteral("Written to %1 and verified: %2.").arg(port, InUseText(inUse));
    }
    return QStringLiteral("Written to %1, but the verify failed.").arg(port);
}

}  // namespace

ViewTransfer::ViewTransfer(QWidget* view, CMSFlexGrid& grid, CLumaretDoc& document)
    : view_(view),
      grid_(grid),
      document_(document),
      transferDlg_(view),
      systemPort_([this](const std::string& portName) {
          PortDevice opened = ResolvePortDevice(portName);
          openedDevice_ = QString::fromStdString(opened.device);
          return opened;
      }) {
    view_->installEventFilter(this);
    // Input to this window's table is refused while any window transfers the document.
    new WidgetTreeFilter(&grid_, this);
}

ViewTransfer::~ViewTransfer() = default;

// For Edit Data, true means the refusal was shown and the command ends here. False lets the
// command travel on to the code that opens the editor.
bool ViewTransfer::OnCommand(int id) {
    switch (id) {
        case Cmd::ReadFromRadio:
            OnReadFromRadio();
            return true;
        case Cmd::WriteToRadio:
            OnWriteToRadio();
            return true;
        case Cmd::EditData:
            // Refused while this table is being transferred; otherwise the editing code takes it.
            return RunningTransfer::RefuseFor(&document_, view_);
        default:
            break;
    }
    if (const char* portName = PortNameOf(id)) {
        OnChoosePort(QString::fromLatin1(portName));
        return true;
    }
    return false;
}

bool ViewTransfer::OnUpdateCommand(CCmdUI& ui) {
    if (ui.Id() == Cmd::ReadFromRadio || ui.Id() == Cmd::WriteToRadio) {
        ui.Enable(true);
        return true;
    }
    if (const char* portName = PortNameOf(ui.Id())) {
        OnUpdateChoosePort(ui, QString::fromLatin1(portName));
        return true;
    }
    return false;
}

bool ViewTransfer::IsTransferring() const {
    return RunningTransfer::RunsFor(&document_);
}

bool ViewTransfer::CanClose() {
    return !RunningTransfer::RefuseFor(&document_, view_);
}

void ViewTransfer::OnReadFromRadio() {
    ShowTransferDialog(TransferDirection::Read);
}

void ViewTransfer::OnWriteToRadio() {
    ShowTransferDialog(TransferDirection::Write);
}

void ViewTransfer::ShowTransferDialog(TransferDirection direction) {
    // A running transfer keeps its direction to the end.
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    document_.TakePendingEdits();
    direction_ = direction;
    // An open Ready window is retitled too, so its caption names what Start will do.
    transferDlg_.SetTitle(direction_ == TransferDirection::Write
                              ? QStringLiteral("Writing Data Progress")
                              : QStringLiteral("Reading Data Progress"));
    if (transferDlg_.HasWindow()) {
        return;
    }
    transferDlg_.Create(view_->window());
    QDialog* window = transferDlg_.Window();
    QRect frame = window->frameGeometry();
    frame.moveCenter(grid_.mapToGlobal(grid_.rect().center()));
    window->move(frame.topLeft());
}

// Takes effect at the next start. A running transfer works with the copy OnTransferStart made, so
// choosing a port meanwhile does not redirect it.
void ViewTransfer::OnChoosePort(const QString& portName) {
    portName_ = portName;
}

void ViewTransfer::OnUpdateChoosePort(CCmdUI& ui, const QString& portName) const {
    ui.Enable(true);
    ui.SetCheck(portName_ == portName);
}

// The port must be non-null and outlive its use, as OnTransferStart dereferences it without a
// check.
void ViewTransfer::SetTransferLine(SerialPort* port, ViewTransferHost::PauseFunction pause) {
    port_ = port;
    pause_ = std::move(pause);
}

void ViewTransfer::OnTransferStart() {
    if (transferring_) {
        return;
    }
    // Another window's transfer is running: this dialog goes back to Ready.
    if (RunningTransfer::Active()) {
        RunningTransfer::Refuse(view_);
        transferDlg_.ReenableStart();
        return;
    }
    // An edit opened while the dialog waited belongs to the transfer: a write sends it, and a
    // read must not leave it open over the cells it refills (or over a row it drops).
    document_.TakePendingEdits();
    if (!transferDlg_.HasWindow()) {
        return;
    }
    const TransferDirection direction = direction_;
    const QString portName = portName_;
    if (direction == TransferDirection::Write) {
        // The image dump is a diagnostic only: the write goes on without it.
        if (const Status committed = document_.CommitGridToImage(document_.ChannelCount());
            !committed) {
            qWarning("%s", committed.error().c_str());
        }
        if (!ConfirmChannelsOutsideBand()) {
            transferDlg_.DestroyWindow();
            return;
        }
    }
    const RunningTransfer running(&document_);
    const TransferringFlag transferring(transferring_);

    ViewTransferHost host(transferDlg_, view_, pause_);
    // A radio that answered Find Radio is still in that exchange until its rest is over.
    for (int left = RadioRestLeft(); left > 0; left = RadioRestLeft()) {
        host.PumpMessages();
        host.Pause(std::min(left, 20));
    }
    openedDevice_.clear();
    if (direction == TransferDirection::Write) {
        const MemoryImage written = document_.Image();
        const WriteOutcome outcome =
            RunVerifiedWrite(portName.toStdString(), written, document_.ChannelCount(),
                             VerifyAfterWriting(), *port_, host);
        host.Finish(EndMessage(outcome.transfer));
        if (outcome.transfer.Done()) {
            SayDone(WrittenText(outcome, OpenedPortText(portName),
                                ChannelsInUse(written, document_.ChannelCount())));
        }
        FollowUpWrite(outcome, written, view_);
        return;
    }
    TransferOutcome outcome = RunTransfer(direction, portName.toStdString(), document_.Image(),
                                          document_.ChannelCount(), *port_, host);
    host.Finish(EndMessage(outcome));

    if (outcome.Done() && outcome.image) {
        // One step, so a read that replaced a plan by mistake can be taken back.
        document_.ChangeDocument(QStringLiteral("Read From Radio"), [&] {
            document_.Image() = *outcome.image;
            document_.SetChannelCount(outcome.channelCount);
            document_.FillGridFromImage(outcome.channelCount);
            return true;
        });
        SayDone(QStringLiteral("Read from %1: %2.")
                    .arg(OpenedPortText(portName),
                         InUseText(ChannelsInUse(*outcome.image, outcome.channelCount))));
    }
    FollowUpRead(outcome, view_);
}

QString ViewTransfer::OpenedPortText(const QString& portName) const {
    return openedDevice_.isEmpty() ? portName
                                   : QStringLiteral("%1 (%2)").arg(portName, openedDevice_);
}

void ViewTransfer::SayDone(const QString& text) const {
    // Without a main frame around the view, the notice is skipped.
    if (CMDIFrameWnd* main = MainFrameOf(view_)) {
        main->ShowNotice(text);
    }
}

// Checks the image, not the grid, so OnTransferStart commits the grid first. Any answer but OK
// stops the write before the port is used.
bool ViewTransfer::ConfirmChannelsOutsideBand() const {
    const MemoryImage& image = document_.Image();
    const std::vector<ChannelOutsideBand> outside =
        ChannelsOutsideBand(image, document_.ChannelCount());
    if (outside.empty()) {
        return true;
    }
    MessageBoxRequest request;
    request.text = QString::fromStdString(
                       OutsideBandText(outside.size(), *BandOf(image[Settings::BandIndex]))) +
                   QStringLiteral(". Write anyway?");
    request.caption = QStringLiteral("Prompt");
    request.buttons = MessageButtons::OkCancel;
    request.icon = MessageIcon::Warning;
    request.owner = view_;
    return ShowMessageBox(request) == MessageResult::Ok;
}

bool ViewTransfer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == TransferStartEvent::EventType()) {
        OnTransferStart();
        return true;
    }
    if (RunningTransfer::RunsFor(&document_) && IsTableInput(watched, event)) {
        RunningTransfer::Refuse(view_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool ViewTransfer::IsTableInput(QObject* watched, QEvent* event) const {
    if (!IsUserInput(event->type()) || !watched->isWidgetType()) {
        return false;
    }
    // Inside this window's grid; the view itself is watched for the start event only.
    for (QObject* object = watched; object != nullptr; object = object->parent()) {
        // The nearest enclosing grid decides, so a click on an editor or other child inside it
        // counts too. Widgets with no grid above them, such as the progress dialog's buttons, keep
        // working.
        if (const auto* grid = qobject_cast<const CMSFlexGrid*>(object)) {
            return &grid->Table() == &document_.Table();
        }
    }
    return false;
}
