/*
 * Runs the progress window of a transfer as a small state machine whose state is read from the
 * Start button and a cancel flag. Create builds the window, stores pointers to its controls,
 * resets the state and shows it. Start then disables itself and posts an event to the owner view,
 * and the transfer reports back through the status and progress controls. The control pointers are
 * not cleared when the window goes, so code outside the set-up tests window_ before it touches
 * them.
 */
#include "transfer/CTransferDlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "framework/DialogUnits.h"
#include "transfer/TransferStartEvent.h"

namespace {

// The window of template 133: Enter, Esc and the close box reach the dialog's own handlers.
class TransferWindow : public QDialog {
public:
    TransferWindow(CTransferDlg& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}

    void accept() override { dialog_.OnOK(); }
    // QDialog::reject is not called, so Esc or the close box during a transfer leaves the window
    // open and only raises the cancel flag.
    void reject() override { dialog_.OnCancel(); }

private:
    CTransferDlg& dialog_;
};

}  // namespace

CTransferDlg::CTransferDlg(QObject* ownerView) : ownerView_(ownerView) {}

CTransferDlg::~CTransferDlg() {
    // The QPointer reads null if a parent has already deleted the window, and deleting null does
    // nothing.
    delete window_.data();
}

void CTransferDlg::SetTitle(const QString& title) {
    title_ = title;
    if (window_) {
        window_->setWindowTitle(title_);
    }
}

void CTransferDlg::Create(QWidget* parent) {
    auto* window = new TransferWindow(*this, parent);
    window->setWindowTitle(QStringLiteral("Dialog"));
    // The dialog units are measured from this font, so it must be set before they are built.
    window->setFont(DialogUnits::TemplateFont(QStringLiteral("Tahoma"), 10));
    const DialogUnits units(window->font());
    window->setFixedSize(units.Size(242, 65));

    auto* start = new QPushButton(QStringLiteral("Start"), window);
    start->setObjectName(QString::number(kStartId));
    start->setDefault(true);
    units.Place(start, 7, 7, 32, 14);
    auto* progress = new QProgressBar(window);
    progress->setObjectName(QString::number(kProgressId));
    progress->setTextVisible(false);
    units.Place(progress, 7, 23, 226, 10);
    auto* progressLabel = new QLabel(QStringLiteral("Progress:"), window);
    progressLabel->setObjectName(QString::number(kProgressLabelId));
    progressLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    units.Place(progressLabel, 7, 38, 47, 12);
    auto* status = new QLabel(QStringLiteral("   Not start yet"), window);
    status->setObjectName(QString::number(kStatusId));
    status->setTextFormat(Qt::PlainText);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status->setWordWrap(true);
    units.Place(status, 48, 37, 142, 21);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), window);
    cancel->setObjectName(QString::number(kCancelId));
    // Buttons in a QDialog are auto-default unless told otherwise; with the focus on Cancel, Enter
    // would press it instead of Start.
    cancel->setAutoDefault(false);
    units.Place(cancel, 194, 36, 39, 14);

    // The window is the context object, so the connection ends with it.
    QObject::connect(start, &QPushButton::clicked, window, [this] { OnOK(); });
    QObject::connect(cancel, &QPushButton::clicked, window, [this] { OnCancel(); });

    // OnInitDialog works through these members, so they must be set before it is called.
    window_ = window;
    start_ = start;
    cancel_ = cancel;
    progress_ = progress;
    status_ = status;
    OnInitDialog();
    window->show();
}

void CTransferDlg::DestroyWindow() {
    if (!window_) {
        return;
    }
    // The window may be inside one of its own handlers: hide it now, delete it once that returns.
    QDialog* window = window_;
    // From here on the dialog counts as closed, although the window object lives until the event
    // loop deletes it.
    window_.clear();
    window->hide();
    window->deleteLater();
}

CTransferDlg::State CTransferDlg::CurrentState() const {
    if (!window_) {
        return State::Closed;
    }
    // A disabled Start is the only record that a transfer was started.
    if (start_->isEnabled()) {
        return State::Ready;
    }
    return cancelRequested_ ? State::Cancelling : State::Running;
}

bool CTransferDlg::OnInitDialog() {
    progress_->setRange(0, 16);
    progress_->setValue(0);
    cancelRequested_ = false;
    start_->setEnabled(true);
    window_->setWindowTitle(title_);
    return true;
}

void CTransferDlg::OnOK() {
    if (!window_ || !start_->isEnabled()) {
        return;
    }
    // Disabling first makes a second Enter or click return at the test above, so one window posts
    // one event per start.
    start_->setEnabled(false);
    // Qt's event queue takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(ownerView_, new TransferStartEvent);
}

void CTransferDlg::OnCancel() {
    if (!window_) {
        return;
    }
    if (start_->isEnabled()) {
        DestroyWindow();
    } else {
        cancelRequested_ = true;
    }
}

void CTransferDlg::ReenableStart() {
    if (window_) {
        // A Cancel pressed before the refusal was for a transfer that never began.
        cancelRequested_ = false;
        start_->setEnabled(true);
    }
}

void CTransferDlg::SetStatusText(const QString& text) {
    if (window_) {
        status_->setText(text);
    }
}

QDialog* CTransferDlg::Window() const {
    return window_.data();
}

QPushButton* CTransferDlg::StartButton() const {
    return window_ ? start_ : nullptr;
}

QPushButton* CTransferDlg::CancelButton() const {
    return window_ ? cancel_ : nullptr;
}

QProgressBar* CTransferDlg::ProgressBar() const {
    return window_ ? progress_ : nullptr;
}

QLabel* CTransferDlg::StatusLine() const {
    return window_ ? status_ : nullptr;
}
