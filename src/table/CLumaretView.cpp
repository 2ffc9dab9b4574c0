#include "table/CLumaretView.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringList>
#include <iterator>
#include <numeric>

#include "document/CLumaretDoc.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CommandIds.h"
#include "framework/DialogUnits.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "table/ViewChannelCsv.h"
#include "table/ViewEditCommands.h"
#include "table/ViewEditing.h"
#include "table/ViewSettingsCommands.h"
#include "table/ViewTransfer.h"

namespace {

// Times New Roman where it exists, else a serif font of the same widths.
QFont MakeFormFont() {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Times New Roman"),
                                 QStringLiteral("Liberation Serif"),
                                 QStringLiteral("DejaVu Serif")});
    font.setPointSize(9);
    return font;
}

}  // namespace

CLumaretView::CLumaretView(CLumaretDoc* document, const ToneNameTable& tones, QWidget* parent)
    : CView(document, parent), formFont_(MakeFormFont()) {
    setFont(formFont_);
    grid_ = new CMSFlexGrid(this);
    // Keys typed into a channel window go to its table, also when the window is activated.
    setFocusProxy(grid_);
    DialogUnits(formFont_).Place(grid_, kGridLeftUnits, kGridTopUnits, kGridWidthUnits,
                                 kGridHeightUnits);
    resize(FormSize());
    // Every window on the document shows its one table.
    grid_->SetTable(&GetDocument()->Table());
    // The transfer watches the view's events first: it refuses table input while it runs.
    transfer_ = std::make_unique<ViewTransfer>(this, *grid_, *GetDocument());
    settingsCommands_ = std::make_unique<ViewSettingsCommands>(this, *GetDocument());
    channelCsv_ = std::make_unique<ViewChannelCsv>(this, *GetDocument());
    editing_ = std::make_unique<ViewEditing>(this, *grid_, *GetDocument(), tones,
                                             [this] { return transfer_->IsTransferring(); });
    connect(GetDocument(), &CLumaretDoc::PendingEditsWanted, editing_.get(),
            &ViewEditing::OnLeaveCell);
    editCommands_ = std::make_unique<ViewEditCommands>(this, *grid_, *GetDocument(), tones);
}

CLumaretView::~CLumaretView() = default;

bool CLumaretView::ReadsTheTable(int id) {
    switch (id) {
        case Cmd::ReadFromRadio:
        case Cmd::WriteToRadio:
        case Cmd::ModelInformation:
        case Cmd::OptionalFeatures:
        case Cmd::ImportChannels:
        case Cmd::ExportChannels:
        case Cmd::EditUndo:
        case Cmd::EditRedo:
        case Cmd::EditCut:
        case Cmd::EditCopy:
        case Cmd::EditPaste:
        case Cmd::EditClear:
        case Cmd::InsertRow:
        case Cmd::DeleteRow:
        case Cmd::MoveRowsUp:
        case Cmd::MoveRowsDown:
        case Cmd::SortRows:
        case Cmd::FillColumn:
            return true;
        default:
            return false;
    }
}

CLumaretDoc* CLumaretView::GetDocument() const {
    return static_cast<CLumaretDoc*>(CView::GetDocument());
}

QSize CLumaretView::FormSize() const {
    return DialogUnits(formFont_).Size(kFormWidthUnits, kFormHeightUnits);
}

void CLumaretView::OnInitialUpdate() {
    FitFrameToForm();
    if (!gridLaidOut_) {
        editing_->CreateEditors();
        SetUpGridLayout();
        gridLaidOut_ = true;
    }
    // The table is the document's, filled when it was created or opened and kept since, with the
    // edits made in its other windows.
    editing_->ResetEditors();
    grid_->SetRowHeight(0, grid_->RowHeight(2) * 5 / 4);
    grid_->setFocus();
}

bool CLumaretView::OnCommand(int id) {
    // A command that reads or changes the table does not run over an edit it refused: the user
    // sees the editor again.
    if (ReadsTheTable(id) && !transfer_->IsTransferring() && !GetDocument()->TakePendingEdits()) {
        return true;
    }
    return transfer_->OnCommand(id) || settingsCommands_->OnCommand(id) ||
           channelCsv_->OnCommand(id) || editing_->OnCommand(id) || editCommands_->OnCommand(id);
}

bool CLumaretView::OnUpdateCommand(CCmdUI& ui) {
    return transfer_->OnUpdateCommand(ui) || settingsCommands_->OnUpdateCommand(ui) ||
           channelCsv_->OnUpdateCommand(ui) || editing_->OnUpdateCommand(ui) ||
           editCommands_->OnUpdateCommand(ui);
}

bool CLumaretView::CanClose() {
    if (!transfer_->CanClose()) {
        return false;
    }
    // An edit still open in a cell editor belongs to what closing asks to save.
    editing_->OnLeaveCell();
    return true;
}

void CLumaretView::SetUpGridLayout() {
    for (int c = 0; c < CMSFlexGrid::kColumnCount; ++c) {
        grid_->SetColAlignment(c, CMSFlexGrid::kAlignCenterCenter);
    }
    // Widths in quarters of the default column width, label column first.
    static constexpr int kQuarters[CMSFlexGrid::kColumnCount] = {4, 6, 6, 5, 5, 4, 4, 5};
    // The default width is the one at which the columns fill the grid of a window at its form
    // size, so that such a window shows every column; the style's default section is too wide.
    const int gridWidth = FormSize().width() - grid_->x() - kGridMargin;
    const int inside =
        gridWidth - 2 * grid_->frameWidth() - grid_->verticalScrollBar()->sizeHint().width();
    const int w = inside * 4 / std::accumulate(std::begin(kQuarters), std::end(kQuarters), 0);
    for (int c = 0; c < CMSFlexGrid::kColumnCount; ++c) {
        grid_->SetColWidth(c, w * kQuarters[c] / 4);
    }
    for (int c = 0; c < CMSFlexGrid::kColumnCount; ++c) {
        grid_->SetTextMatrix(0, c,
                             QString::fromLatin1(kChannelHeaderTexts[static_cast<std::size_t>(c)]));
    }
}

void CLumaretView::FitFrameToForm() {
    CMDIChildWnd* frame = ChildFrameOf(this);
    if (frame == nullptr) {
        return;
    }
    if (frame->layout() != nullptr) {
        frame->layout()->activate();
    }
    const QSize form = FormSize();
    const QSize view = size();
    frame->resize(frame->width() - std::max(0, view.width() - form.width()),
                  frame->height() - std::max(0, view.height() - form.height()));
}

void CLumaretView::resizeEvent(QResizeEvent* event) {
    CView::resizeEvent(event);
    grid_->resize(width() - grid_->x() - kGridMargin, height() - grid_->y() - kGridMargin);
}

int CLumaretView::PrintPageCount() const {
    return (GetDocument()->ChannelCount() + 20) / kRowsPerPage;
}

void CLumaretView::PrintPage(QPainter& painter, const QRect& pageRect, int page) const {
    const int n = GetDocument()->ChannelCount();
    const int first = (page - 1) * kRowsPerPage + 1;
    const int last = std::min(n, page * kRowsPerPage);

    QFont font = formFont_;
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    // The title line and the header row above the page's rows, the rows spread over the page.
    const int rowHeight = std::min(metrics.height() * 2, pageRect.height() / (kRowsPerPage + 3));

    painter.drawText(QRect(pageRect.left(), pageRect.top(), pageRect.width(), rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, GetDocument()->Title());
    painter.drawText(QRect(pageRect.left(), pageRect.top(), pageRect.width(), rowHeight),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 / %2").arg(page).arg(PrintPageCount()));

    // The grid's column proportions, spread over the page width.
    int gridWidth = 0;
    for (int c = 0; c < CMSFlexGrid::kColumnCount; ++c) {
        gridWidth += grid_->ColWidth(c);
    }
    const int top = pageRect.top() + rowHeight * 3 / 2;
    int x = pageRect.left();
    for (int c = 0; c < CMSFlexGrid::kColumnCount; ++c) {
        const int width = c + 1 == CMSFlexGrid::kColumnCount
                              ? pageRect.right() + 1 - x
                              : grid_->ColWidth(c) * pageRect.width() / std::max(gridWidth, 1);
        const QRect header(x, top, width, rowHeight);
        painter.fillRect(header, QColor(0xE0, 0xE0, 0xE0));
        painter.drawRect(header);
        painter.drawText(header, Qt::AlignCenter, grid_->TextMatrix(0, c));
        for (int k = first; k <= last; ++k) {
            const QRect cell(x, top + (k - first + 1) * rowHeight, width, rowHeight);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignCenter, grid_->TextMatrix(k, c));
        }
        x += width;
    }
}
