/*
 * Lets the user pick a radio variant and a band for a document's image. Opening loads both indices
 * from the image and OK writes both back; a change of variant in between refills the band list.
 * That refill resets the band, so the variant has to be selected before the band. The document's
 * channel count is set during the refill, not by OK.
 */
#include "dialogs/CModelInfoDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "document/CLumaretDoc.h"
#include "framework/DialogRunner.h"
#include "framework/DialogUnits.h"
#include "image/ModelSettings.h"

namespace {

template <std::size_t N>
void AddEntries(QComboBox* list, const std::array<const char*, N>& entries) {
    for (const char* entry : entries) {
        list->addItem(QString::fromUtf8(entry));
    }
}

QLabel* NewLabel(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

CModelInfoDlg::CModelInfoDlg(CLumaretDoc* document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle(QStringLiteral("Model Information"));
    setFont(DialogUnits::TemplateFont(QStringLiteral("Tahoma"), 9));
    const DialogUnits units(font());
    setFixedSize(units.Size(243, 83));

    // Created in the template's order, which is also the tab order.
    units.Place(NewLabel(kModelTypeLabel, this), 15, 15, 38, 10);
    modelTypeList_ = new QComboBox(this);
    modelTypeList_->setObjectName(QString::number(kModelTypeListId));
    AddEntries(modelTypeList_, kModelTypeEntries);
    units.PlaceList(modelTypeList_, 57, 13, 174);

    units.Place(NewLabel(kBandLabel, this), 15, 35, 32, 10);
    bandList_ = new QComboBox(this);
    bandList_->setObjectName(QString::number(kBandListId));
    AddEntries(bandList_, kBandEntries);
    units.PlaceList(bandList_, 59, 34, 172);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    units.Place(ok, 56, 55, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    units.Place(cancel, 137, 54, 50, 14);

    // `activated` comes from the user's choice only, as the list's selection-change notice does.
    connect(modelTypeList_, &QComboBox::activated, this, [this] { OnSelChangeModelType(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The image is read on each call, so choices left over from a cancelled run are replaced.
int CModelInfoDlg::DoModal() {
    OnInitDialog();
    return RunModal(*this);
}

bool CModelInfoDlg::OnInitDialog() {
    const ModelSelection selection = LoadModelSelection(document_->Image());
    modelTypeList_->setCurrentIndex(selection.modelType);
    // setCurrentIndex does not emit `activated`, so the refill is called by hand. It selects the
    // first band, which is why the stored band is set only after it.
    OnSelChangeModelType();
    bandList_->setCurrentIndex(selection.band);
    return true;
}

void CModelInfoDlg::OnSelChangeModelType() {
    const int index = modelTypeList_->currentIndex();
    bandList_->clear();
    // With no variant selected the index is -1: the band list stays empty and the channel count is
    // left alone.
    if (index == 0 || index == 1) {
        document_->SetChannelCount(kRecordCount);
        AddEntries(bandList_, kBandEntries);
    }
    // On an empty list the index stays -1, which OnOK passes on as no entry.
    bandList_->setCurrentIndex(0);
}

void CModelInfoDlg::OnOK() {
    StoreModelSelection(document_->Image(),
                        {modelTypeList_->currentIndex(), bandList_->currentIndex()});
    accept();
}
