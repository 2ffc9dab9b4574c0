#pragma once

#include <QDialog>
#include <map>

class CLumaretDoc;
class QComboBox;

// Optional Features (template 150): the sixteen radio-wide options, each a drop-down list, loaded
// from the image's settings block and all stored back on OK.
class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    // `document` (not owned) must outlive the dialog.
    explicit COptionsDlg(CLumaretDoc* document, QWidget* parent = nullptr);

    // Loads the lists and runs the dialog modally; returns QDialog::Accepted or Rejected.
    int DoModal();

    // Selects every list's entry from the image (a value outside its list selects entry 0).
    bool OnInitDialog();
    // Stores every list into its byte or bits.
    void OnOK();

    // The list with control id `controlId` (1013, 1016, ...), or nullptr.
    QComboBox* List(int controlId) const;

protected:
    // Enter runs OK, as it does in a dialog without a default button; on a focused button it
    // presses that button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CLumaretDoc* document_;
    std::map<int, QComboBox*> lists_;
};
