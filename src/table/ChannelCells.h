#pragma once

#include <QObject>

#include "core/Result.h"

class CLumaretDoc;
class CMSFlexGrid;

// The grid's cells as the working copy of a document's channel records. The image changes only
// through CommitGridToImage and reaches the cells only through the fills. An edit of a cell marks
// the document modified; the fills do not.
class ChannelCells : public QObject {
public:
    // `grid` and `document` (not owned) outlive this object.
    ChannelCells(CMSFlexGrid& grid, CLumaretDoc& document);

    CMSFlexGrid& Grid() const { return grid_; }

    // n + 1 grid rows; labels "Pr" and "%3d" in column 0; columns 1 to 7 untouched.
    void SetChannelRows(int n);
    // SetChannelRows(n), then columns 1 to 7 of rows 1 to n decoded from records 0 to n - 1.
    void FillGridFromImage(int n);
    // Columns 1 to 7 of rows first to last decoded from their records; other rows untouched.
    void FillRowsFromImage(int first, int last);
    // Columns 1 to 7 of rows 1 to n encoded into records 0 to n - 1, then the image dump written.
    // A change of the image marks the document modified. Fails with the reason when the dump could
    // not be written (the image is committed all the same).
    Status CommitGridToImage(int n);

private:
    CMSFlexGrid& grid_;
    CLumaretDoc& document_;
    // Set while the cells are written from here, so that only edits mark the document modified.
    bool filling_ = false;
};
