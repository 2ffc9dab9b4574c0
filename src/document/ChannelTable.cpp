/*
 * Holds the channel texts behind the grids and moves them to and from a memory image. `shown_` is
 * the row count the views see, while `rows_` and `labels_` share a size that is never below it and
 * never shrinks. Edits arrive through setData, which emits CellEdited; fills write the storage
 * directly and announce the whole range once, so loading an image does not count as an edit.
 */
#include "document/ChannelTable.h"

// Capacity only allocates: the table still shows no rows until SetRowCount or SetChannelRows is
// called.
ChannelTable::ChannelTable(int capacity, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(static_cast<std::size_t>(capacity)),
      labels_(static_cast<std::size_t>(capacity)) {
    alignments_.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

int ChannelTable::rowCount(const QModelIndex& parent) const {
    // A flat table has no children, so a valid parent, meaning a cell, has no rows below it.
    return parent.isValid() ? 0 : shown_;
}

int ChannelTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCellColumns;
}

QVariant ChannelTable::data(const QModelIndex& index, int role) const {
    // Checked against `shown_` rather than the storage, which may hold hidden rows beyond it.
    if (!index.isValid() || index.row() >= shown_) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(alignments_[static_cast<std::size_t>(index.column())]);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return QString::fromStdString(
        rows_[static_cast<std::size_t>(index.row())].cells[index.column()]);
}

bool ChannelTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= shown_ || role != Qt::EditRole) {
        return false;
    }
    std::string& cell = rows_[static_cast<std::size_t>(index.row())].cells[index.column()];
    const std::string text = value.toString().toStdString();
    // Setting the same text succeeds without signals, so closing an editor unchanged does not
    // count as an edit.
    if (cell == text) {
        return true;
    }
    // The text is stored as given, without a check, and before the signals, so that their
    // receivers already read the new value.
    cell = text;
    emit dataChanged(index, index);
    emit CellEdited();
    return true;
}

QVariant ChannelTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return section >= 0 && section < kCellColumns ? headers_[section] : QString();
    }
    return section >= 0 && section < shown_ ? labels_[static_cast<std::size_t>(section)]
                                            : QString();
}

bool ChannelTable::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                 int role) {
    if (role != Qt::EditRole && role != Qt::DisplayRole) {
        return false;
    }
    if (orientation == Qt::Horizontal && section >= 0 && section < kCellColumns) {
        headers_[section] = value.toString();
    } else if (orientation == Qt::Vertical && section >= 0 && section < shown_) {
        labels_[static_cast<std::size_t>(section)] = value.toString();
    } else {
        return false;
    }
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags ChannelTable::flags(const QModelIndex& index) const {
    // ItemIsEditable is absent, so Qt's views do not open their own editors; setData still works
    // when called directly.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ChannelTable::SetColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= kCellColumns) {
        return;
    }
    alignments_[static_cast<std::size_t>(column)] = alignment;
    if (shown_ > 0) {
        emit dataChanged(index(0, column), index(shown_ - 1, column), {Qt::TextAlignmentRole});
    }
}

void ChannelTable::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    if (rows > shown_) {
        // Qt requires the row count to change between the begin and end calls, with the range
        // given inclusively: growing from 4 to 10 announces rows 4 to 9.
        beginInsertRows({}, shown_, rows - 1);
        // Growing past the capacity may move the storage, so spans taken earlier from Cells or
        // AllCells must not be used afterwards.
        if (rows_.size() < static_cast<std::size_t>(rows)) {
            rows_.resize(static_cast<std::size_t>(rows));
            labels_.resize(static_cast<std::size_t>(rows));
        }
        shown_ = rows;
        endInsertRows();
    } else if (rows < shown_) {
        beginRemoveRows({}, rows, shown_ - 1);
        // Dropped rows stay allocated, so they are cleared here; otherwise their old texts would
        // come back when the table grows again.
        for (int r = rows; r < shown_; ++r) {
            rows_[static_cast<std::size_t>(r)] = ChannelRowTexts{};
            labels_[static_cast<std::size_t>(r)].clear();
        }
        shown_ = rows;
        endRemoveRows();
    }
}

void ChannelTable::SetChannelRows(int n) {
    SetRowCount(n);
    for (int r = 0; r < shown_; ++r) {
        labels_[static_cast<std::size_t>(r)] = QString::fromStdString(ChannelRowLabel(r));
    }
    if (shown_ > 0) {
        emit headerDataChanged(Qt::Vertical, 0, shown_ - 1);
    }
}

// Clamps the range to the shown rows and stays silent when nothing is left, so callers may pass
// bounds outside the table.
void ChannelTable::NoteRecordsChanged(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, shown_ - 1);
    if (first <= last) {
        emit dataChanged(index(first, 0), index(last, kCellColumns - 1));
    }
}

void ChannelTable::FillGridFromImage(const MemoryImage& image, int n) {
    // The row count has to be set first, because the fill stops at the last shown row.
    SetChannelRows(n);
    FillRowsFromImage(image, 1, n);
}

void ChannelTable::FillRowsFromImage(const MemoryImage& image, int first, int last) {
    last = std::min(last, shown_);
    // Counts table rows from 1 while storage and records count from 0, so table row 1 is record 0.
    for (int k = std::max(first, 1); k <= last; ++k) {
        rows_[static_cast<std::size_t>(k - 1)] = DecodeChannelRow(image, k - 1);
    }
    NoteRecordsChanged(first - 1, last - 1);
}

void ChannelTable::CommitGridToImage(MemoryImage& image, int n) const {
    // Each shown row up to n is encoded, changed or not; records past the shown rows are left
    // alone.
    for (int k = 1; k <= std::min(n, shown_); ++k) {
        EncodeChannelRow(image, k - 1, rows_[static_cast<std::size_t>(k - 1)]);
    }
}
