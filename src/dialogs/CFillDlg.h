#pragma once

#include <QDialog>
#include <string>

#include "image/ChannelRow.h"

class QComboBox;
class QLineEdit;
class QStackedWidget;
class ToneNameTable;

// Fill...: one column (a tone, the power, the lock or the name) and the value every chosen row
// with a frequency gets there. The value is a list entry, or for the name a typed text.
class CFillDlg : public QDialog {
    Q_OBJECT
public:
    // `scope` says which rows ("Set in the 4 selected rows:"); `column` is chosen first when it is
    // one the dialog fills, else the power. `tones` outlives the dialog.
    CFillDlg(const QString& scope, ChannelColumn column, const ToneNameTable& tones,
             QWidget* parent = nullptr);

    ChannelColumn Column() const;
    std::string Value() const;

    QComboBox* ColumnList() const { return columnList_; }
    // The value's list for the chosen tone, power or lock column; the name's text field.
    QComboBox* ValueList() const;
    QLineEdit* NameField() const { return nameField_; }

private:
    void ShowValueFor(ChannelColumn column);

    QComboBox* columnList_;
    QStackedWidget* values_;
    QComboBox* toneList_;
    QComboBox* powerList_;
    QComboBox* lockList_;
    QLineEdit* nameField_;
};
