/*
 * Builds a small form that asks for one channel column and one value for it. The column list's
 * index picks an entry of a fixed array, and that column decides which page of a stacked widget is
 * in view. The value is read back from that page: the current entry of a drop-down list, or the
 * typed text when the page is no list. No row is changed here; the caller reads the column and the
 * value.
 */
#include "dialogs/CFillDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <array>

#include "framework/DialogUnits.h"
#include "image/ChannelVocabulary.h"
#include "image/ToneNameTable.h"

namespace {

// The columns Fill sets, in the table's order.
constexpr std::array kFillColumns = {ColumnDecodeTone, ColumnEncodeTone, ColumnPower, ColumnLock,
                                     ColumnName};

template <std::size_t N>
QComboBox* NewList(const std::array<const char*, N>& entries, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const char* entry : entries) {
        list->addItem(QString::fromLatin1(entry));
    }
    return list;
}

}  // namespace

CFillDlg::CFillDlg(const QString& scope, ChannelColumn column, const ToneNameTable& tones,
                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fill"));
    setFont(DialogUnits::TemplateFont(QStringLiteral("Tahoma"), 9));

    columnList_ = new QComboBox(this);
    for (const ChannelColumn c : kFillColumns) {
        columnList_->addItem(QString::fromLatin1(kChannelHeaderTexts[c]));
    }
    toneList_ = new QComboBox(this);
    for (const std::string& tone : tones.Entries()) {
        toneList_->addItem(QString::fromStdString(tone));
    }
    powerList_ = NewList(kPowerTexts, this);
    lockList_ = NewList(kLockTexts, this);
    nameField_ = new QLineEdit(this);
    nameField_->setMaxLength(static_cast<int>(kNameLength));
    // textEdited comes from the user's editing only, so the setText below does not start this slot
    // again. setText moves the cursor to the end, so its place is saved and restored; otherwise
    // typing in the middle of a name would jump to its end.
    connect(nameField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = nameField_->cursorPosition();
        nameField_->setText(text.toUpper());
        nameField_->setCursorPosition(caret);
    });
    values_ = new QStackedWidget(this);
    for (QWidget* value : {static_cast<QWidget*>(toneList_), static_cast<QWidget*>(powerList_),
                           static_cast<QWidget*>(lockList_), static_cast<QWidget*>(nameField_)}) {
        values_->addWidget(value);
    }

    auto* note = new QLabel(QStringLiteral("Rows without a frequency are left alone."), this);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Column:"), columnList_);
    form->addRow(QStringLiteral("&Value:"), values_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(scope, this));
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    columnList_->setMinimumWidth(DialogUnits(font()).X(90));

    connect(columnList_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowValueFor(kFillColumns[static_cast<std::size_t>(index)]); });
    const auto chosen = std::find(kFillColumns.begin(), kFillColumns.end(), column);
    // Index 2 is ColumnPower in kFillColumns, taken for a column that is not in the array.
    columnList_->setCurrentIndex(
        chosen == kFillColumns.end() ? 2 : static_cast<int>(chosen - kFillColumns.begin()));
    // The list has stood at index 0 since its first entry was added, so choosing index 0 emits no
    // change signal; this call sets the page in that case too.
    ShowValueFor(Column());
}

ChannelColumn CFillDlg::Column() const {
    // currentIndex() is -1 when no entry is selected; raising it to 0 keeps the array index valid.
    return kFillColumns[static_cast<std::size_t>(std::max(columnList_->currentIndex(), 0))];
}

void CFillDlg::ShowValueFor(ChannelColumn column) {
    switch (column) {
        case ColumnPower:
            values_->setCurrentWidget(powerList_);
            break;
        case ColumnLock:
            values_->setCurrentWidget(lockList_);
            break;
        case ColumnName:
            values_->setCurrentWidget(nameField_);
            break;
        // Both tone columns share one list, so a tone picked for decode stays picked when the
        // column changes to encode.
        default:
            values_->setCurrentWidget(toneList_);
            break;
    }
}

// The cast gives nullptr while the name field is the current page; Value() relies on this to tell
// a list from typed text.
QComboBox* CFillDlg::ValueList() const {
    return qobject_cast<QComboBox*>(values_->currentWidget());
}

std::string CFillDlg::Value() const {
    if (const QComboBox* list = ValueList()) {
        return list->currentText().toStdString();
    }
    // Upper-cased again, because text that code sets through NameField() emits no textEdited.
    return nameField_->text().toUpper().toStdString();
}
