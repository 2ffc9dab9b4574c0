#pragma once

#include <QString>

class QComboBox;
class QFont;
class QLineEdit;
class QObject;
class QRect;
class QWidget;
class ToneNameTable;

// The five in-place editors of a channel table, children of the grid's viewport, created hidden.
// An editor is open exactly while it is visible.
class CellEditors {
public:
    // Room a combo's dropped list gets below the cell, in pixels.
    static constexpr int kDropListHeight = 100;

    CellEditors(QWidget* viewport, const QFont& font, const ToneNameTable& tones);

    QLineEdit* FreqEdit() const { return freqEdit_; }
    QComboBox* PowerCombo() const { return powerCombo_; }
    QComboBox* LockCombo() const { return lockCombo_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QComboBox* ToneCombo() const { return toneCombo_; }

    // The editor of grid column `col` (a ChannelColumn): the tone list for both tones, the power
    // and lock lists, the name edit, and the frequency edit for any other column.
    QWidget* ForColumn(int col) const;
    // One of the three combos (the window itself, not the tone combo's text field).
    bool IsCombo(const QObject* object) const;
    // One of the five editors or a widget inside one.
    bool Contains(const QObject* object) const;

    // Loads `editor` with a cell's text: an edit takes it; a combo selects the first entry that
    // begins with it, case ignored, else its first entry.
    void Load(QWidget* editor, const QString& cellText) const;
    // The text an editor would commit: an edit's text, a combo's current text.
    QString Text(const QWidget* editor) const;
    // Lays `editor` over `cell` (viewport coordinates); a combo's list drops below it.
    void Place(QWidget* editor, const QRect& cell) const;

private:
    QLineEdit* freqEdit_;
    QComboBox* powerCombo_;
    QComboBox* lockCombo_;
    QLineEdit* nameEdit_;
    QComboBox* toneCombo_;
};
