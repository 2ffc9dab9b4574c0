#pragma once

#include <QFont>
#include <QSize>
#include <memory>

#include "framework/CView.h"

class CLumaretDoc;
class CMSFlexGrid;
class ToneNameTable;
class ViewChannelCsv;
class ViewEditCommands;
class ViewEditing;
class ViewSettingsCommands;
class ViewTransfer;

// The form of a channel window: the channel table of its document, with its editing, its settings
// commands, its channel CSV import and export and its radio link, each given only the parts of the
// view it works on.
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
    ~CLumaretView() override;

    CLumaretDoc* GetDocument() const;
    CMSFlexGrid* Grid() const { return grid_; }

    // The form's size in pixels, the size the frame shrinks to.
    QSize FormSize() const;
    // The form's size: what Cascade gives each channel window.
    QSize sizeHint() const override { return FormSize(); }

    void OnInitialUpdate() override;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool CanClose() override;
    ViewTransfer& Transfer() { return *transfer_; }
    ViewEditing& Editing() { return *editing_; }
    ViewEditCommands& EditCommands() { return *editCommands_; }

    // Pages of kRowsPerPage table rows under the header row: (n + 20) / 29 of them.
    int PrintPageCount() const override;
    void PrintPage(QPainter& painter, const QRect& pageRect, int page) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether command `id` reads or changes the table, so that an open edit goes in first.
    static bool ReadsTheTable(int id);
    void FitFrameToForm();
    void SetUpGridLayout();

    QFont formFont_;
    CMSFlexGrid* grid_;
    bool gridLaidOut_ = false;
    std::unique_ptr<ViewTransfer> transfer_;
    std::unique_ptr<ViewSettingsCommands> settingsCommands_;
    std::unique_ptr<ViewChannelCsv> channelCsv_;
    std::unique_ptr<ViewEditing> editing_;
    std::unique_ptr<ViewEditCommands> editCommands_;
};
