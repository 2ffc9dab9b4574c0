#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "grid/BandWarningDelegate.h"
#include "grid/CellEditors.h"

class CMSFlexGrid;
class QFont;
class ToneNameTable;

// How an open editor's text is taken into its cell: as leaving the cell takes it, or as Enter
// does (the two differ in the row rules they apply).
enum class CellCommit { Leave, Enter };

// The channel grid's delegate: paints as BandWarningDelegate does, and hands out the five
// in-place editors (created once, shared by every cell of their columns) through the view's
// editor contract. It loads an editor from its cell when it opens, lays it over the whole cell,
// and commits its text through the table's setData; the window hears of the commit first
// (CommitNotes) and of a refusal after it (RefusalShown).
// Closing an editor hides it. It leaves every key and focus change to the window's own handling,
// so nothing is committed or closed behind it.
class CellEditorDelegate : public BandWarningDelegate {
    Q_OBJECT
public:
    // What the window says of `text`, the text of `editor`, before it is committed.
    using CommitNotes = std::function<void(QWidget* editor, const QString& text)>;
    // How the window shows why the table refused a text.
    using RefusalShown = std::function<void(const QString& reason)>;

    // The editors are children of `grid`'s viewport with `font`; `document`, `grid` and `tones`
    // outlive the delegate, which `grid` owns.
    CellEditorDelegate(const CLumaretDoc& document, CMSFlexGrid& grid, const QFont& font,
                       const ToneNameTable& tones);
    ~CellEditorDelegate() override;

    const CellEditors& Editors() const { return *editors_; }
    void SetCommitNotes(CommitNotes notes) { notes_ = std::move(notes); }
    void SetRefusalShown(RefusalShown shown) { refusalShown_ = std::move(shown); }

    // Reads `editor`'s text and sets it into the cell at `index` (ChannelTable::setData: EditRole
    // for Leave, EnteredRole for Enter); false when the table refused it and nothing changed.
    bool Commit(QWidget* editor, const QModelIndex& index, CellCommit how) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMSFlexGrid& grid_;
    std::unique_ptr<CellEditors> editors_;
    CommitNotes notes_;
    RefusalShown refusalShown_;
};
