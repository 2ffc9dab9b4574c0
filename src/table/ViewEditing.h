#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "grid/CellEditors.h"

class CCmdUI;
class CLumaretDoc;
class CMSFlexGrid;
class ToneNameTable;

// What opened an in-place editor: a click on the cell, Enter moving on from the last cell, or a
// character typed while the grid had the focus.
enum class EditorOpener { Click, Enter, TypedCharacter };

// A channel view's in-place editing: the grid's editor delegate with its five editors, opening
// and closing them through the grid, taking their text into the cells with the frequency and tone
// checks, the keys the view sees before its children (the name editor's filter, the Enter chain,
// Escape), the captions that follow the current channel, Edit Data and the status-bar hints.
class ViewEditing : public QObject {
    Q_OBJECT
public:
    // `view` (not owned) owns this object and holds `grid`, which shows the table of `document`;
    // `tones` outlives it. While `transferRunning` says so, the view's input is the transfer's to
    // refuse. Each commit of an editor is one step of the document's undo history.
    ViewEditing(QWidget* view, CMSFlexGrid& grid, CLumaretDoc& document, const ToneNameTable& tones,
                std::function<bool()> transferRunning);

    // Gives the grid its editor delegate with the editors (once) and starts watching the view's
    // input.
    void CreateEditors();
    // What every initial update does: empties the frequency editor and closes all but the name
    // editor, without committing.
    void ResetEditors();
    const CellEditors& Editors() const { return *editors_; }

    bool OnCommand(int id);
    bool OnUpdateCommand(CCmdUI& ui);

    QWidget* EditorForColumn() const;
    // Opens the current column's editor over the current cell; `typed` is the character that
    // opened it when `opener` is TypedCharacter.
    void ShowEditorAtCell(EditorOpener opener, QChar typed = QChar());
    void OnGridMouseDown(int button, int shift, int x, int y);
    void OnGridKeyPress(int key);
    // Takes the open editor's text, as leaving the cell does; the name editor stays open.
    void OnGridScroll();
    void UpdateChannelTitle();

    // Takes the open editor's text into the current cell and closes it. A refused frequency
    // changes nothing: after its box the editor opens again on the refused cell with the refused
    // text selected, and the document hears of the refusal (NoteEditRefused).
    void OnLeaveCell();
    // Takes the open editor's text as Enter does. False when a frequency was refused: the editor
    // stays open on it, its text selected.
    bool CommitOnEnter();
    void OnEditData();

    // Sees every event for the view and the widgets inside it before they do; true consumes it.
    bool PreTranslateMessage(QObject* target, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMSFlexGrid& Grid() const { return grid_; }
    // Before a list editor's `text` is committed: the status bar's notes on what is not stored or
    // stored as "OFF".
    void SayWhatIsNotStored(QWidget* editor, const QString& text) const;
    // With a frequency on the row, the status bar's word that the tone editor's `text` names no
    // tone, so "OFF" is stored.
    void SayIfNoTone(const QString& text) const;
    // After a refusal: the frequency editor again over (row, col), holding `text` selected.
    void ReopenRefused(int row, int col, const QString& text);
    // On a row without a frequency, the status bar's word that the value `text` chosen in list
    // editor `editor` is not stored; nothing when it still holds what it opened with.
    void SayIfNotStored(QWidget* editor, const QString& text) const;
    bool TranslateEnter(QWidget* focus);
    QString HintFor(const QObject* target) const;

    QWidget* view_;
    CMSFlexGrid& grid_;
    CLumaretDoc& document_;
    const ToneNameTable& tones_;
    std::function<bool()> transferRunning_;
    // The grid's delegate's, once created.
    const CellEditors* editors_ = nullptr;
    // What the open list editor showed when it opened.
    QString openedWith_;
};
