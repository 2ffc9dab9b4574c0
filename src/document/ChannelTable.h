#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/Result.h"
#include "image/Channel.h"
#include "image/ChannelRow.h"
#include "image/MemoryImage.h"

// The rows of a channel table as a Qt table model, so that every grid showing it shows the same
// cells: model row i is table row i + 1 (record i), model column j is table column j + 1. The
// rows are Channel values; their texts appear only in data and setData. The horizontal header
// holds the texts of row 0, the vertical header the row labels of column 0.
//
// setData is the one way a user's text reaches a cell: it checks the text, applies the row rules
// and makes the change one undo step (SetEditStep). Qt::EditRole commits as leaving the cell's
// editor does, EnteredRole as Enter does; the two differ on a row without a frequency, where
// leaving empties a power or lock cell and clears the lock with the last frequency, and Enter
// leaves them. The fills and the row commands change the rows directly and tell the grids with
// NoteRecordsChanged.
class ChannelTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // setData: the text as Enter in the cell's editor commits it.
        EnteredRole = Qt::UserRole,
        // data: a frequency cell's value in units of 10 Hz (qlonglong); none when the cell is
        // empty or holds no frequency.
        FrequencyRole,
    };
    // How setData makes its change one step: runs `change`, which changes record `record` only.
    using EditStep = std::function<void(int record, const std::function<void()>& change)>;

    // Room for `capacity` rows from the start: AllCells never holds fewer.
    explicit ChannelTable(int capacity = 0, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // False, changing nothing, when the text is refused (RefusalOf says why).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Why setData would refuse `text` for the cell at `index`; none when it takes it.
    std::optional<QString> RefusalOf(const QModelIndex& index, const QString& text) const;
    // Without one, setData changes the cell with no step.
    void SetEditStep(EditStep step) { editStep_ = std::move(step); }

    // The number of data rows. Rows added start empty; rows dropped lose their cells and label.
    void SetRowCount(int rows);
    // The alignment every cell of model column `column` is drawn with (TextAlignmentRole). Left
    // and centred until set.
    void SetColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int column) const {
        return alignments_[static_cast<std::size_t>(column)];
    }

    // SetRowCount(n) with the labels "Pr" and "%3d"; the cells are left as they are.
    void SetChannelRows(int n);

    // The cells of the shown rows, record r at [r].
    std::span<Channel> Cells() { return {rows_.data(), static_cast<std::size_t>(shown_)}; }
    std::span<const Channel> Cells() const {
        return {rows_.data(), static_cast<std::size_t>(shown_)};
    }
    // Every row the table has held, shown or not; the rows not shown are empty.
    std::span<Channel> AllCells() { return rows_; }

    // Tells the grids that the cells of records first to last changed.
    void NoteRecordsChanged(int first, int last);

    // SetChannelRows(n), then rows 1 to n decoded from records 0 to n - 1.
    void FillGridFromImage(const MemoryImage& image, int n);
    // Table rows first to last decoded from their records; other rows untouched.
    void FillRowsFromImage(const MemoryImage& image, int first, int last);
    // Table rows 1 to n encoded into records 0 to n - 1.
    void CommitGridToImage(MemoryImage& image, int n) const;

signals:
    // A cell was set through setData: an edit rather than a fill.
    void CellEdited();

private:
    static constexpr int kCellColumns = ColumnCount - 1;

    // The row of `index` once `text` is committed to its cell as `role` commits it, or why not.
    Result<Channel> Edited(const QModelIndex& index, const QString& text, int role) const;

    std::vector<Channel> rows_;
    std::vector<QString> labels_;
    std::array<QString, kCellColumns> headers_;
    std::array<Qt::Alignment, kCellColumns> alignments_;
    int shown_ = 0;
    EditStep editStep_;
};
