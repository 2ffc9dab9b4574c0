#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <span>
#include <vector>

#include "image/ChannelRow.h"
#include "image/MemoryImage.h"

// The texts of a channel table as a Qt table model, so that every grid showing it shows the same
// cells: model row i is table row i + 1 (record i), model column j is table column j + 1. The
// horizontal header holds the texts of row 0, the vertical header the row labels of column 0.
// A cell changed through setData is an edit (CellEdited); the fills and the row commands change
// the texts directly and tell the grids with NoteRecordsChanged.
class ChannelTable : public QAbstractTableModel {
    Q_OBJECT
public:
    // Room for `capacity` rows from the start: AllCells never holds fewer.
    explicit ChannelTable(int capacity = 0, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The number of data rows. Rows added start empty; rows dropped lose their texts and label.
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
    std::span<ChannelRowTexts> Cells() { return {rows_.data(), static_cast<std::size_t>(shown_)}; }
    // Every row the table has held, shown or not; the rows not shown are empty.
    std::span<ChannelRowTexts> AllCells() { return rows_; }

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

    std::vector<ChannelRowTexts> rows_;
    std::vector<QString> labels_;
    std::array<QString, kCellColumns> headers_;
    std::array<Qt::Alignment, kCellColumns> alignments_;
    int shown_ = 0;
};
