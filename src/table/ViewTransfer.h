#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "platform/SystemSerialPort.h"
#include "portmapping/PortMapping.h"
#include "protocol/TransferEngine.h"
#include "transfer/CTransferDlg.h"
#include "transfer/ViewTransferHost.h"

class CCmdUI;
class CMSFlexGrid;
class CLumaretDoc;
class SerialPort;

// A channel view's side of the radio link: the port commands with their check marks, Read From
// Radio and Write To Radio, and the transfer the progress dialog's Start begins. Only one transfer
// runs in the whole program; while it does, the commands that could start another, and input to
// every window showing the table being transferred, are refused with the running-transfer message.
class ViewTransfer : public QObject {
    Q_OBJECT
public:
    // `view` (not owned) owns this object; its TransferStartEvents reach OnTransferStart. `grid`
    // and `document` are the view's.
    ViewTransfer(QWidget* view, CMSFlexGrid& grid, CLumaretDoc& document);
    ~ViewTransfer() override;

    // The view's command hooks: true when the command is one of the radio link's.
    bool OnCommand(int id);
    bool OnUpdateCommand(CCmdUI& ui);
    // False (with the running-transfer message) while the view's document is being transferred.
    bool CanClose();

    const QString& PortName() const { return portName_; }
    TransferDirection Direction() const { return direction_; }
    CTransferDlg& TransferDlg() { return transferDlg_; }
    // Whether a transfer of the view's document runs, started in this window or another.
    bool IsTransferring() const;

    void OnReadFromRadio();
    void OnWriteToRadio();
    void OnChoosePort(const QString& portName);
    void OnUpdateChoosePort(CCmdUI& ui, const QString& portName) const;
    void OnTransferStart();

    // Runs later transfers on `port` (not owned) with `pause` instead of the machine's serial port
    // and the steady clock.
    void SetTransferLine(SerialPort* port, ViewTransferHost::PauseFunction pause);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTransferDialog(TransferDirection direction);
    // True when no channel lies outside the band set in Model Information, or the user answers OK
    // to the question that counts them.
    bool ConfirmChannelsOutsideBand() const;
    bool IsTableInput(QObject* watched, QEvent* event) const;
    // The port `portName` as the last transfer opened it: with the device the port mapping chose
    // ("COM1 (/dev/ttyUSB0)"), or the name alone on a line that was not mapped.
    QString OpenedPortText(const QString& portName) const;
    // What a transfer did, in the status bar for a while.
    void SayDone(const QString& text) const;

    QWidget* view_;
    CMSFlexGrid& grid_;
    CLumaretDoc& document_;
    QString portName_ = QString::fromLatin1(kPortNames.front());
    TransferDirection direction_ = TransferDirection::Read;
    CTransferDlg transferDlg_;
    // The device the port mapping gave the last open of the machine's port.
    QString openedDevice_;
    SystemSerialPort systemPort_;
    SerialPort* port_ = &systemPort_;
    ViewTransferHost::PauseFunction pause_;
    bool transferring_ = false;
};
