/*
 * Asks for a sort key with three radio buttons and the usual OK and Cancel. The buttons hold the
 * choice themselves: Key() reads it back from their checked states, so it can still be asked after
 * the dialog has closed, and KeyButton() maps the other way, from a key to its button.
 */
#include "dialogs/CSortDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/DialogUnits.h"

CSortDlg::CSortDlg(const QString& scope, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sort"));
    setFont(DialogUnits::TemplateFont(QStringLiteral("Tahoma"), 9));

    rx_ = new QRadioButton(QStringLiteral("&RX Freq"), this);
    tx_ = new QRadioButton(QStringLiteral("&TX Freq"), this);
    name_ = new QRadioButton(QStringLiteral("Channel &Name"), this);
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // Key() has a choice to report.
    rx_->setChecked(true);
    auto* note = new QLabel(
        QStringLiteral("Ascending. Rows without a frequency go last; row Pr stays in place."),
        this);
    note->setWordWrap(true);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(scope, this));
    for (QRadioButton* button : {rx_, tx_, name_}) {
        layout->addWidget(button);
    }
    layout->addSpacing(DialogUnits(font()).Y(4));
    layout->addWidget(note);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A wrapping label can trade width for height; fixing the width gives the fixed-size layout a
    // definite height.
    note->setFixedWidth(DialogUnits(font()).X(160));
}

SortKey CSortDlg::Key() const {
    if (tx_->isChecked()) {
        return SortKey::Tx;
    }
    return name_->isChecked() ? SortKey::Name : SortKey::Rx;
}

QRadioButton* CSortDlg::KeyButton(SortKey key) const {
    switch (key) {
        case SortKey::Tx:
            return tx_;
        case SortKey::Name:
            return name_;
        default:
            return rx_;
    }
}
