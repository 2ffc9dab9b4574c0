#pragma once

#include <QDialog>

#include "image/ChannelSortOrder.h"

class QRadioButton;

// Sort...: which key the rows are sorted by, ascending. `scope` says which rows, as the dialog's
// first line ("Sort channels 1 to 199 by:").
class CSortDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSortDlg(const QString& scope, QWidget* parent = nullptr);

    SortKey Key() const;
    QRadioButton* KeyButton(SortKey key) const;

private:
    QRadioButton* rx_;
    QRadioButton* tx_;
    QRadioButton* name_;
};
