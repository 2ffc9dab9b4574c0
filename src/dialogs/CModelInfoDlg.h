#pragma once

#include <QDialog>

class CLumaretDoc;
class QComboBox;

// Model Information (template 148): the radio variant into ModelType and the band into
// BandIndex. Choosing a variant resets the band and sets the document's ChannelCount to 200.
class CModelInfoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kModelTypeListId = 1017;
    static constexpr int kBandListId = 1011;

    // `document` (not owned) must outlive the dialog.
    explicit CModelInfoDlg(CLumaretDoc* document, QWidget* parent = nullptr);

    // Loads the lists and runs the dialog modally; returns QDialog::Accepted or Rejected.
    int DoModal();

    // Selects the image's entries (no entry for a byte outside its list) and refills the bands.
    bool OnInitDialog();
    // Refills the band list for the chosen variant and selects its first band.
    void OnSelChangeModelType();
    // Stores both lists; a list with no selected entry keeps its byte.
    void OnOK();

    QComboBox* ModelTypeList() const { return modelTypeList_; }
    QComboBox* BandList() const { return bandList_; }

private:
    CLumaretDoc* document_;
    QComboBox* modelTypeList_;
    QComboBox* bandList_;
};
