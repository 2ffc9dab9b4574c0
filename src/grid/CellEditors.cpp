/*
 * Builds the channel grid's in-place editors and moves cell text in and out of them. The
 * constructor makes them once as hidden children of the viewport, which owns them, so the class
 * keeps plain pointers, deletes nothing and is usable only while the viewport lives. For one edit
 * a caller picks the editor with ForColumn, fills it with Load, lays it out with Place and reads
 * it back with Text. None of these shows, hides or commits an editor; that stays with the caller.
 */
#include "grid/CellEditors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <array>

#include "grid/NameValidator.h"
#include "image/ChannelRow.h"
#include "image/ChannelVocabulary.h"
#include "image/ToneNameTable.h"

namespace {

template <std::size_t N>
QStringList Texts(const std::array<const char*, N>& words) {
    QStringList list;
    for (const char* word : words) {
        list.append(QString::fromLatin1(word));
    }
    return list;
}

QComboBox* MakeCombo(QWidget* viewport, const QFont& font, const char* name,
                     const QStringList& entries) {
    auto* combo = new QComboBox(viewport);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setFont(font);
    combo->addItems(entries);
    // A child that was never hidden explicitly would appear together with its parent, and a
    // visible editor counts as open.
    combo->hide();
    return combo;
}

QLineEdit* MakeEdit(QWidget* viewport, const QFont& font, const char* name) {
    auto* edit = new QLineEdit(viewport);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(font);
    edit->hide();
    return edit;
}

}  // namespace

CellEditors::CellEditors(QWidget* viewport, const QFont& font, const ToneNameTable& tones)
    : freqEdit_(MakeEdit(viewport, font, "FreqEdit")),
      powerCombo_(MakeCombo(viewport, font, "PowerCombo", Texts(kPowerTexts))),
      lockCombo_(MakeCombo(viewport, font, "LockCombo", Texts(kLockTexts))),
      nameEdit_(MakeEdit(viewport, font, "NameEdit")),
      toneCombo_(MakeCombo(viewport, font, "ToneCombo", {})) {
    nameEdit_->setMaxLength(static_cast<int>(kNameLength));
    // The edit is the validator's parent, so the two are destroyed together.
    nameEdit_->setValidator(new NameValidator(nameEdit_));

    for (const std::string& tone : tones.Entries()) {
        toneCombo_->addItem(QString::fromStdString(tone));
    }
    // This has to come before setCompleter: only an editable combo has a text field to complete,
    // and making it editable installs a default completer.
    toneCombo_->setEditable(true);
    // What is typed stays as typed until the commit looks it up: no completion, no new entries.
    toneCombo_->setCompleter(nullptr);
    toneCombo_->setInsertPolicy(QComboBox::NoInsert);
    toneCombo_->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QWidget* CellEditors::ForColumn(int col) const {
    switch (col) {
        case ColumnDecodeTone:
        case ColumnEncodeTone:
            // Both tone columns share this combo, so the editor alone does not tell which cell is
            // open; the caller has to keep the index.
            return toneCombo_;
        case ColumnPower:
            return powerCombo_;
        case ColumnLock:
            return lockCombo_;
        case ColumnName:
            return nameEdit_;
        default:
            return freqEdit_;
    }
}

bool CellEditors::IsCombo(const QObject* object) const {
    return object == powerCombo_ || object == lockCombo_ || object == toneCombo_;
}

bool CellEditors::Contains(const QObject* object) const {
    for (const QWidget* editor :
         {static_cast<QWidget*>(freqEdit_), static_cast<QWidget*>(powerCombo_),
          static_cast<QWidget*>(lockCombo_), static_cast<QWidget*>(nameEdit_),
          static_cast<QWidget*>(toneCombo_)}) {
        // Walks up from `object`, so the tone combo's text field or a combo's list counts as part
        // of its editor. A null object yields false.
        for (const QObject* o = object; o != nullptr; o = o->parent()) {
            if (o == editor) {
                return true;
            }
        }
    }
    return false;
}

void CellEditors::Load(QWidget* editor, const QString& cellText) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        int index = 0;
        for (int i = 0; i < combo->count(); ++i) {
            // The first match wins, so "67" settles on the first entry that starts with it, such
            // as "67.0". An empty cell text matches entry 0.
            if (combo->itemText(i).startsWith(cellText, Qt::CaseInsensitive)) {
                index = i;
                break;
            }
        }
        combo->setCurrentIndex(index);
        if (combo->isEditable()) {
            // The index may not have changed while the text field holds what was typed last.
            combo->setEditText(combo->itemText(index));
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(cellText);
    }
}

QString CellEditors::Text(const QWidget* editor) const {
    if (const auto* combo = qobject_cast<const QComboBox*>(editor)) {
        return combo->currentText();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor)) {
        return edit->text();
    }
    return {};
}

void CellEditors::Place(QWidget* editor, const QRect& cell) const {
    editor->setGeometry(cell);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The size hint is -1 for an empty list, hence the lower bound of 1. With rows of 16
        // pixels, 100 / 16 shows 6 entries; rows taller than 100 pixels still show one.
        const int itemHeight = qMax(1, combo->view()->sizeHintForRow(0));
        combo->setMaxVisibleItems(qMax(1, kDropListHeight / itemHeight));
    }
}
