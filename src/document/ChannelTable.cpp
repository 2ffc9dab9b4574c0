#include "document/ChannelTable.h"

#include "image/ChannelRowRules.h"
#include "image/ToneNameTable.h"

namespace {

const ToneNameTable& Tones() {
    static const ToneNameTable tones;
    return tones;
}

ChannelColumn ColumnOf(const QModelIndex& index) {
    return static_cast<ChannelColumn>(index.column() + 1);
}

}  // namespace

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
    if (!index.isValid() || index.row() >= shown_) {
        return {};
    }
    const Channel& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::TextAlignmentRole:
            return static_cast<int>(alignments_[static_cast<std::size_t>(index.column())]);
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(row.CellText(ColumnOf(index)));
        case FrequencyRole: {
            const ChannelColumn column = ColumnOf(index);
            if (column != ColumnRx && column != ColumnTx) {
                return {};
            }
            const std::optional<Frequency>& frequency = column == ColumnRx ? row.rx : row.tx;
            return frequency ? QVariant(static_cast<qlonglong>(frequency->Units())) : QVariant();
        }
        default:
            return {};
    }
}

Result<Channel> ChannelTable::Edited(const QModelIndex& index, const QString& value,
                                     int role) const {
    const ChannelColumn column = ColumnOf(index);
    const bool entered = role == EnteredRole;
    const std::string text = value.toStdString();
    Channel row = rows_[static_cast<std::size_t>(index.row())];
    switch (column) {
        case ColumnRx:
        case ColumnTx: {
            Channel given;
            if (const Status checked =
                    ChannelRowRules::SetCheckedCell(given, column, text, Tones());
                !checked) {
                return Failure{checked.error()};
            }
            ChannelRowRules::CommitFrequency(row, column, column == ColumnRx ? given.rx : given.tx,
                                             !entered);
            return row;
        }
        case ColumnDecodeTone:
            row.decodeTone = ChannelRowRules::ToneValue(row, text, Tones());
            return row;
        case ColumnEncodeTone:
            row.encodeTone = ChannelRowRules::ToneValue(row, text, Tones());
            return row;
        default: {
            Channel given = row;
            if (const Status checked =
                    ChannelRowRules::SetCheckedCell(given, column, text, Tones());
                !checked) {
                return Failure{checked.error()};
            }
            // Without a frequency nothing is stored: leaving the editor empties the cell, Enter
            // leaves a power or lock as it was.
            if (row.HasFrequency()) {
                ChannelRowRules::CopyCell(row, given, column);
            } else if (!entered || column == ColumnName) {
                ChannelRowRules::CopyCell(row, Channel{}, column);
            }
            return row;
        }
    }
}

std::optional<QString> ChannelTable::RefusalOf(const QModelIndex& index,
                                               const QString& text) const {
    if (!index.isValid() || index.row() >= shown_) {
        return std::nullopt;
    }
    const Result<Channel> edited = Edited(index, text, Qt::EditRole);
    return edited ? std::nullopt : std::optional(QString::fromStdString(edited.error()));
}

bool ChannelTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= shown_ ||
        (role != Qt::EditRole && role != EnteredRole)) {
        return false;
    }
    Result<Channel> edited = Edited(index, value.toString(), role);
    if (!edited) {
        return false;
    }
    const int record = index.row();
    Channel& row = rows_[static_cast<std::size_t>(record)];
    if (row == edited.value()) {
        return true;
    }
    const auto change = [&] {
        row = std::move(edited).value();
        emit dataChanged(this->index(record, 0), this->index(record, kCellColumns - 1));
        emit CellEdited();
    };
    if (editStep_) {
        editStep_(record, change);
    } else {
        change();
    }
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
        beginInsertRows({}, shown_, rows - 1);
        if (rows_.size() < static_cast<std::size_t>(rows)) {
            rows_.resize(static_cast<std::size_t>(rows));
            labels_.resize(static_cast<std::size_t>(rows));
        }
        shown_ = rows;
        endInsertRows();
    } else if (rows < shown_) {
        beginRemoveRows({}, rows, shown_ - 1);
        for (int r = rows; r < shown_; ++r) {
            rows_[static_cast<std::size_t>(r)] = Channel{};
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
    for (int k = std::max(first, 1); k <= last; ++k) {
        rows_[static_cast<std::size_t>(k - 1)] = DecodeChannel(image, k - 1);
    }
    NoteRecordsChanged(first - 1, last - 1);
}

void ChannelTable::CommitGridToImage(MemoryImage& image, int n) const {
    for (int k = 1; k <= std::min(n, shown_); ++k) {
        EncodeChannel(image, k - 1, rows_[static_cast<std::size_t>(k - 1)]);
    }
}
