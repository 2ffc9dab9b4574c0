#pragma once

#include <QFont>
#include <QSize>

#include "framework/CView.h"
#include "table/ViewEditing.h"
#include "table/ViewSettingsCommands.h"
#include "table/ViewTransfer.h"

class CLumaretDoc;
class CMSFlexGrid;
class ToneNameTable;

// The form of a channel window: the channel table of its document. The grid's cells are the working
// copy; the image changes only through CommitGridToImage and reaches the cells only through
// FillGridFromImage.
class CLumaretView : public CView {
    Q_OBJECT
public:
    // Template 101: the form and the grid on it, in dialog units of the form font.
    static constexpr int kFormWidthUnits = 439;
    static constexpr int kFormHeightUnits = 250;
    static constexpr int kGridLeftUnits = 7;
    static constexpr int kGridTopUnits = 7;
    static constexpr int kGridWidthUnits = 326;
    static constexpr int kGridHeightUnits = 227;
    // Room the grid leaves at the view's right and bottom edges, in pixels.
    static constexpr int kGridMargin = 12;
    static constexpr int kRowsPerPage = 29;

    CLumaretView(CLumaretDoc* document, const ToneNameTable& tones, QWidget* parent = nullptr);

    CLumaretDoc* GetDocument() const;
    CMSFlexGrid* Grid() const { return grid_; }
    const ToneNameTable& Tones() const { return tones_; }

    // The form's size in pixels, the size the frame shrinks to.
    QSize FormSize() const;
    // The form's size: what Cascade gives each channel window.
    QSize sizeHint() const override { return FormSize(); }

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

    void OnInitialUpdate() override;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool CanClose() override;
    ViewTransfer& Transfer() { return transfer_; }
    ViewEditing& Editing() { return editing_; }
    // Takes an open cell edit into the grid: the first step of a save and of a transfer.
    void OnLeaveCell() { editing_.OnLeaveCell(); }

    // CommitGridToImage with the document's ChannelCount.
    Status CommitToDocument() override;

    // Pages of kRowsPerPage table rows under the header row: (n + 20) / 29 of them.
    int PrintPageCount() const override;
    void PrintPage(QPainter& painter, const QRect& pageRect, int page) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitFrameToForm();
    void SetUpGridLayout();

    const ToneNameTable& tones_;
    QFont formFont_;
    CMSFlexGrid* grid_;
    bool gridLaidOut_ = false;
    // Set while the view itself writes cells, so that only edits mark the document modified.
    bool filling_ = false;
    ViewTransfer transfer_{this};
    ViewSettingsCommands settingsCommands_{this};
    ViewEditing editing_{this};
};
