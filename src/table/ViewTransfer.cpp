#include "table/ViewTransfer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include "document/CLumaretDoc.h"
#include "framework/CCmdTarget.h"
#include "framework/CommandIds.h"
#include "radiolink/PortMapping.h"
#include "radiolink/TransferEngine.h"
#include "radiolink/ui/RunningTransfer.h"
#include "radiolink/ui/TransferStartEvent.h"
#include "table/CLumaretView.h"
#include "table/CMSFlexGrid.h"

namespace {

struct PortCommand {
    int id;
    const char* portName;
};
constexpr PortCommand kPortCommands[] = {
    {Cmd::ChoosePort1, "COM1"},
    {Cmd::ChoosePort2, "COM2"},
    {Cmd::ChoosePort3, "COM3"},
    {Cmd::ChoosePort4, "COM4"},
};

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

}  // namespace

ViewTransfer::ViewTransfer(CLumaretView* view)
    : view_(view), transferDlg_(view), systemPort_(ResolvePortDevice) {
    view_->installEventFilter(this);
}

ViewTransfer::~ViewTransfer() = default;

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
            return transferring_ && RunningTransfer::Refuse(view_);
        default:
            break;
    }
    for (const PortCommand& command : kPortCommands) {
        if (command.id == id) {
            OnChoosePort(QString::fromLatin1(command.portName));
            return true;
        }
    }
    return false;
}

bool ViewTransfer::OnUpdateCommand(CCmdUI& ui) {
    if (ui.Id() == Cmd::ReadFromRadio || ui.Id() == Cmd::WriteToRadio) {
        ui.Enable(true);
        return true;
    }
    for (const PortCommand& command : kPortCommands) {
        if (command.id == ui.Id()) {
            OnUpdateChoosePort(ui, QString::fromLatin1(command.portName));
            return true;
        }
    }
    return false;
}

bool ViewTransfer::CanClose() {
    return !RunningTransfer::RefuseFor(view_->GetDocument(), view_);
}

void ViewTransfer::OnReadFromRadio() {
    ShowTransferDialog(0);
}

void ViewTransfer::OnWriteToRadio() {
    ShowTransferDialog(1);
}

void ViewTransfer::ShowTransferDialog(int writeMode) {
    // A running transfer keeps its direction to the end.
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    view_->OnLeaveCell();
    writeMode_ = writeMode;
    // An open Ready window is retitled too, so its caption names what Start will do.
    transferDlg_.SetTitle(writeMode_ != 0 ? QStringLiteral("Writing Data Progress")
                                          : QStringLiteral("Reading Data Progress"));
    if (transferDlg_.HasWindow()) {
        return;
    }
    transferDlg_.Create(view_->window());
    QDialog* window = transferDlg_.Window();
    QRect frame = window->frameGeometry();
    const CMSFlexGrid* grid = view_->Grid();
    frame.moveCenter(grid->mapToGlobal(grid->rect().center()));
    window->move(frame.topLeft());
}

void ViewTransfer::OnChoosePort(const QString& portName) {
    portName_ = portName;
}

void ViewTransfer::OnUpdateChoosePort(CCmdUI& ui, const QString& portName) const {
    ui.Enable(true);
    ui.SetCheck(portName_ == portName);
}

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
    view_->OnLeaveCell();
    if (!transferDlg_.HasWindow()) {
        return;
    }
    CLumaretDoc* document = view_->GetDocument();
    const RunningTransfer running(document);
    const TransferringFlag transferring(transferring_);
    qApp->installEventFilter(this);

    const TransferDirection direction =
        writeMode_ != 0 ? TransferDirection::Write : TransferDirection::Read;
    if (direction == TransferDirection::Write) {
        view_->CommitGridToImage(document->ChannelCount());
    }
    ViewTransferHost host(transferDlg_, view_, pause_);
    TransferOutcome outcome = RunTransfer(direction, portName_.toStdString(), document->Image(),
                                          document->ChannelCount(), *port_, host);
    qApp->removeEventFilter(this);

    if (outcome.kind == TransferOutcomeKind::ReadSucceeded && outcome.image) {
        document->Image() = *outcome.image;
        document->SetChannelCount(outcome.channelCount);
        view_->SetChannelRows(outcome.channelCount);
        view_->Grid()->SetRedraw(true);
        view_->FillGridFromImage(outcome.channelCount);
        document->SetModifiedFlag(true);
    }
}

bool ViewTransfer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == TransferStartEvent::EventType()) {
        OnTransferStart();
        return true;
    }
    if (transferring_ && IsTableInput(watched, event)) {
        RunningTransfer::Refuse(view_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool ViewTransfer::IsTableInput(QObject* watched, QEvent* event) const {
    if (!IsUserInput(event->type()) || !watched->isWidgetType()) {
        return false;
    }
    const auto* widget = static_cast<QWidget*>(watched);
    return widget == view_->Grid() || view_->Grid()->isAncestorOf(widget);
}
