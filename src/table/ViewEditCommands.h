#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "document/CLumaretDoc.h"
#include "image/RowBlock.h"

class CCmdUI;
class CMSFlexGrid;
class QMenu;
class QPoint;
class QWidget;
class ToneNameTable;

// A channel view's Edit commands on its table: Undo and Redo of the document's steps, Cut, Copy,
// Paste and Clear, Insert Row, Delete Row, Move Up and Move Down, Sort... and Fill.... They act
// on the selected rows, or on the current cell's row when none is selected; each takes an edit
// still open in any window on the document into the table first. The same items make the
// table's context menu, and their keys work while the table itself (not an open editor) has the
// focus. A refusal is one message box saying why and changes nothing; while a transfer runs,
// every command but Copy is refused with the running-transfer message.
class ViewEditCommands : public QObject {
    Q_OBJECT
public:
    // `view` (not owned) owns this object and holds `grid`, which shows the table of `document`;
    // `tones` outlives it.
    ViewEditCommands(QWidget* view, CMSFlexGrid& grid, CLumaretDoc& document,
                     const ToneNameTable& tones);

    // The view's command hooks: true when the command is one of these.
    bool OnCommand(int id);
    bool OnUpdateCommand(CCmdUI& ui) const;

    // The context menu; it pops up at a right click on a cell or a label.
    QMenu* ContextMenu() const { return contextMenu_; }

    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnInsertRow();
    void OnDeleteRow();
    void OnMoveRows(int step);
    void OnSortRows();
    void OnFillColumn();

private:
    // False (with the running-transfer message) while a transfer runs; otherwise takes the open
    // edits of every window on the document.
    bool Begin();
    // The records the commands act on, ascending: the selected rows, else the current one.
    RowList ChosenRecords() const;
    // The chosen records as one block, or a refusal of `command` (a box) when they are scattered.
    std::optional<RowBlock> ChosenBlock(const QString& command) const;
    // Runs `command` as one step named `name`; a refusal is shown. True when it was not refused.
    bool Apply(const QString& name, const CLumaretDoc::RowCommand& command);
    void Refuse(const QString& text) const;
    // The rows' cells on the clipboard as table text.
    void CopyRows(const RowList& records) const;
    void SelectRecords(RowBlock block);
    void ShowContextMenu(const QPoint& globalPos);
    void AddShortcuts();
    // Runs `id` as its shortcut does: only when its update handler enables it.
    void Run(int id);

    QWidget* view_;
    CMSFlexGrid& grid_;
    CLumaretDoc& document_;
    const ToneNameTable& tones_;
    QMenu* contextMenu_;
};
