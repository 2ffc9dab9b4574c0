/*
 * Builds a form of labelled drop-down lists from two sources joined by control id: the position
 * tables here and the option descriptors, which give the labels and entries. Each list is kept in
 * a map under its id. Loading and storing walk the descriptors, find each list by id and use the
 * descriptor's option as the index into a selection that is read from or written to the document's
 * image. The descriptors and the position tables must therefore cover the same ids.
 */
#include "dialogs/COptionsDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "document/CLumaretDoc.h"
#include "framework/DialogRunner.h"
#include "framework/DialogUnits.h"
#include "image/OptionalFeatures.h"

namespace {

// One list of template 150 with its label, in dialog units.
struct OptionPlace {
    int controlId;
    QRect label;
    QPoint list;
};

constexpr int kListWidth = 48;
// Dialog units left free between a widened label and its list.
constexpr int kLabelGap = 1;

// In the template's tab order; the buttons come after the Mode list.
const OptionPlace kLeadingPlaces[] = {
    {1013, {12, 11, 44, 16}, {67, 11}},  {1016, {12, 30, 50, 10}, {67, 27}},
    {1076, {12, 46, 50, 8}, {67, 43}},   {1073, {12, 61, 50, 8}, {67, 59}},
    {1071, {12, 77, 50, 8}, {67, 75}},   {1072, {153, 31, 50, 8}, {210, 30}},
    {1074, {153, 47, 50, 8}, {210, 46}}, {1075, {153, 63, 50, 8}, {210, 62}},
    {1077, {153, 79, 50, 8}, {210, 78}},
};
const OptionPlace kTrailingPlaces[] = {
    {1078, {12, 93, 50, 8}, {67, 91}},     {1079, {153, 95, 50, 8}, {210, 94}},
    {1080, {12, 109, 50, 8}, {67, 107}},   {1081, {153, 111, 50, 8}, {210, 110}},
    {1015, {153, 15, 50, 8}, {210, 14}},   {1082, {12, 124, 50, 8}, {66, 123}},
    {1083, {152, 127, 50, 8}, {210, 126}},
};

// Gives a reference in every case, the first descriptor standing in for an unknown id, so the
// table must not be empty.
const OptionDescriptor& DescriptorOf(int controlId) {
    for (const OptionDescriptor& descriptor : OptionDescriptors()) {
        if (descriptor.controlId == controlId) {
            return descriptor;
        }
    }
    return OptionDescriptors().front();
}

}  // namespace

COptionsDlg::COptionsDlg(CLumaretDoc* document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle(QStringLiteral("Optional Features"));
    setFont(DialogUnits::TemplateFont(QStringLiteral("Tahoma"), 9));
    const DialogUnits units(font());
    setFixedSize(units.Size(282, 180));

    // Widgets take the focus in the order they are created: the template's tab order.
    const auto addOption = [&](const OptionPlace& place) {
        const OptionDescriptor& descriptor = DescriptorOf(place.controlId);
        auto* label = new QLabel(QString::fromUtf8(descriptor.label), this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        // A label may use the room up to its list: even in Tahoma, "Pri-scanning  time" is wider
        // than the template's 50 units.
        const int labelWidth =
            std::max(place.label.width(), place.list.x() - place.label.x() - kLabelGap);
        // For control 1013 the template's width is 44 and the room is 67 - 12 - 1 = 54, so the
        // label gets 54 units; for 1072 it gets 210 - 153 - 1 = 56 instead of 50.
        units.Place(label, place.label.x(), place.label.y(), labelWidth, place.label.height());
        // The substituted font may need a second line; there is room for one below every label.
        label->resize(label->width(),
                      std::max(label->height(), label->heightForWidth(label->width())));
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(place.controlId));
        for (const char* entry : descriptor.entries) {
            list->addItem(QString::fromUtf8(entry));
        }
        units.PlaceList(list, place.list.x(), place.list.y(), kListWidth);
        // OnInitDialog and OnOK reach the list through this entry.
        lists_[place.controlId] = list;
    };
    for (const OptionPlace& place : kLeadingPlaces) {
        addOption(place);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    units.Place(ok, 68, 150, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    units.Place(cancel, 145, 149, 50, 14);
    for (const OptionPlace& place : kTrailingPlaces) {
        addOption(place);
    }

    // Neither button is the default one.
    ok->setAutoDefault(false);
    // Push buttons in a QDialog are auto-default unless told otherwise, and one would become the
    // default on gaining the focus.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int COptionsDlg::DoModal() {
    OnInitDialog();
    return RunModal(*this);
}

QComboBox* COptionsDlg::List(int controlId) const {
    const auto found = lists_.find(controlId);
    return found == lists_.end() ? nullptr : found->second;
}

bool COptionsDlg::OnInitDialog() {
    const OptionSelection selection = LoadOptionalFeatures(document_->Image());
    for (const OptionDescriptor& descriptor : OptionDescriptors()) {
        // Each descriptor needs a place in the tables above, or List() gives nullptr here. The
        // selection is indexed by option, not by control id or position on screen.
        List(descriptor.controlId)->setCurrentIndex(selection[static_cast<int>(descriptor.option)]);
    }
    return true;
}

void COptionsDlg::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier, so both forms count; with Shift or Ctrl held
    // the key goes on to QDialog.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // The cast gives nullptr for a focused list and also when nothing has the focus, and
            // both cases run OnOK. Enter on a focused Cancel clicks it and so rejects.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
            } else {
                OnOK();
            }
            return;
        }
    }
    // Other keys keep QDialog's own handling, such as Escape closing the dialog.
    QDialog::keyPressEvent(event);
}

void COptionsDlg::OnOK() {
    OptionSelection selection{};
    for (const OptionDescriptor& descriptor : OptionDescriptors()) {
        selection[static_cast<int>(descriptor.option)] = List(descriptor.controlId)->currentIndex();
    }
    // Every list is read before this one call hands the whole selection to the image; until then
    // the lists hold the only copy of the user's changes, so Cancel has nothing to undo.
    StoreOptionalFeatures(document_->Image(), selection);
    accept();
}
