#include "grid/CellEditorDelegate.h"

#include "document/ChannelTable.h"
#include "grid/CMSFlexGrid.h"

CellEditorDelegate::CellEditorDelegate(const CLumaretDoc& document, CMSFlexGrid& grid,
                                       const QFont& font, const ToneNameTable& tones)
    : BandWarningDelegate(document, &grid),
      grid_(grid),
      editors_(std::make_unique<CellEditors>(grid.viewport(), font, tones)) {}

CellEditorDelegate::~CellEditorDelegate() = default;

bool CellEditorDelegate::Commit(QWidget* editor, const QModelIndex& index, CellCommit how) const {
    const QString text = editors_->Text(editor);
    if (notes_ != nullptr) {
        notes_(editor, text);
    }
    const int role = how == CellCommit::Enter ? int{ChannelTable::EnteredRole} : int{Qt::EditRole};
    if (grid_.model()->setData(index, text, role)) {
        return true;
    }
    if (refusalShown_ != nullptr) {
        refusalShown_(grid_.Table().RefusalOf(index, text).value_or(QString()));
    }
    return false;
}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    (void)parent;
    (void)option;
    if (!index.isValid()) {
        return nullptr;
    }
    return editors_->ForColumn(CMSFlexGrid::ColOfIndex(index));
}

void CellEditorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    (void)index;
    // The editors live as long as the grid: a closed one is only hidden.
    editor->hide();
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The view also calls this whenever the cell of an open editor changes; an open editor keeps
    // what was typed into it until it is committed or dropped.
    if (editor->isHidden()) {
        editors_->Load(editor, index.data(Qt::DisplayRole).toString());
    }
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    (void)model;
    // A commit the view asks for itself is taken as leaving the cell takes it.
    Commit(editor, index, CellCommit::Leave);
}

void CellEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    (void)option;
    // The whole cell, grid line included, rather than the item's rectangle inside the lines.
    editors_->Place(editor, grid_.CellRect(index));
}

bool CellEditorDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The base class would commit and close on Tab, Enter, Escape and focus loss; the window's
    // key handling decides those.
    return QObject::eventFilter(watched, event);
}
