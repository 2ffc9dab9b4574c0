#pragma once

#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QObject;
class QProgressBar;
class QPushButton;
class QWidget;

// The modeless progress dialog of a transfer (template 133). The object lives as long as its view;
// its window is built afresh from the template for every transfer and exists only while shown.
// Start (or Enter) posts a TransferStartEvent to the owner view; Cancel before Start closes the
// window, Cancel after it only raises CancelRequested for the running transfer to see.
class CTransferDlg {
public:
    enum class State { Closed, Ready, Running, Cancelling };

    static constexpr int kStartId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kProgressId = 1003;
    static constexpr int kProgressLabelId = 1004;
    static constexpr int kStatusId = 1005;

    // `ownerView` (not owned) receives the TransferStartEvent.
    explicit CTransferDlg(QObject* ownerView);
    ~CTransferDlg();
    CTransferDlg(const CTransferDlg&) = delete;
    CTransferDlg& operator=(const CTransferDlg&) = delete;

    // The caption of the next window; also retitles an open window.
    void SetTitle(const QString& title);
    bool CancelRequested() const { return cancelRequested_; }

    // Builds the window from the template as a top-level window over `parent` (may be nullptr),
    // runs OnInitDialog and shows it.
    void Create(QWidget* parent);
    bool HasWindow() const { return !window_.isNull(); }
    void DestroyWindow();
    State CurrentState() const;

    bool OnInitDialog();
    void OnOK();
    void OnCancel();
    // Back to Ready after a Start that could not begin its transfer.
    void ReenableStart();

    void SetStatusText(const QString& text);

    // The window and its controls while it exists (nullptr otherwise).
    QDialog* Window() const;
    QPushButton* StartButton() const;
    QPushButton* CancelButton() const;
    QProgressBar* ProgressBar() const;
    QLabel* StatusLine() const;

private:
    QObject* ownerView_;
    QString title_;
    bool cancelRequested_ = false;
    QPointer<QDialog> window_;
    // Children of window_: valid only while it exists.
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
};
