/*
 * Moves channel rows between the document's image and the grid: the fills decode records into
 * cells, and a commit encodes the cells back and writes the dump. Grid row k holds record k - 1,
 * as row 0 is the header. The writes to the cells run with filling_ set, so the change handler
 * marks the document modified for other changes only.
 */
#include "table/ChannelCells.h"

#include "document/CLumaretDoc.h"
#include "document/ImageDump.h"
#include "image/ChannelRow.h"
#include "table/CMSFlexGrid.h"

ChannelCells::ChannelCells(CMSFlexGrid& grid, CLumaretDoc& document)
    : grid_(grid), document_(document) {
    connect(&grid_, &CMSFlexGrid::itemChanged, this, [this] {
        if (!filling_) {
            document_.SetModifiedFlag(true);
        }
    });
}

void ChannelCells::SetChannelRows(int n) {
    // The former value is restored at the end, not cleared, since FillGridFromImage calls this
    // with the flag already set and still has rows to fill.
    const bool wasFilling = filling_;
    filling_ = true;
    grid_.SetRows(n + 1);
    grid_.SetTextMatrix(1, ColumnLabel, QString::fromStdString(ChannelRowLabel(0)));
    for (int k = 1; k < n; ++k) {
        grid_.SetTextMatrix(k + 1, ColumnLabel, QString::fromStdString(ChannelRowLabel(k)));
    }
    filling_ = wasFilling;
}

void ChannelCells::FillGridFromImage(int n) {
    filling_ = true;
    grid_.SetRedraw(false);
    SetChannelRows(n);
    FillRowsFromImage(1, n);
    grid_.SetRedraw(true);
    filling_ = false;
}

void ChannelCells::FillRowsFromImage(int first, int last) {
    const bool wasFilling = filling_;
    filling_ = true;
    const MemoryImage& image = document_.Image();
    for (int k = first; k <= last; ++k) {
        const ChannelRowTexts texts = DecodeChannelRow(image, k - 1);
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            grid_.SetTextMatrix(k, c,
                                QString::fromLatin1(texts[static_cast<ChannelColumn>(c)].c_str()));
        }
    }
    filling_ = wasFilling;
}

Status ChannelCells::CommitGridToImage(int n) {
    // The loop encodes rows 1 to n whether edited or not, so only a comparison with the old image
    // tells whether anything changed.
    const MemoryImage before = document_.Image();
    for (int k = 1; k <= n; ++k) {
        ChannelRowTexts texts;
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            texts[static_cast<ChannelColumn>(c)] = grid_.TextMatrix(k, c).toLatin1().toStdString();
        }
        EncodeChannelRow(document_.Image(), k - 1, texts);
    }
    if (document_.Image() != before) {
        document_.SetModifiedFlag(true);
    }
    return WriteImageDump(document_.Image());
}
