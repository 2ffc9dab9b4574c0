/*
 * Builds the main window's menus, toolbar and status bar and carries out the commands that act on
 * channel windows or on the frame itself. The menus and the toolbar share one action per command,
 * made by CommandActionFor, so its caption, key and enabled state are kept in one place.
 * OnUpdateCommand sets those states, and OnCommand relies on them when it uses the active view.
 * Printing and preview run through the application's shared printer and outlast the command that
 * opens them, so they hold the view by a QPointer. Closing asks first, then closes the documents,
 * then saves the window's place.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/CChildFrame.h"
#include "app/CLumaretApp.h"
#include "app/CMdiClientWnd.h"
#include "app/CommandTable.h"
#include "app/LockKeyState.h"
#include "app/WindowPlacement.h"
#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CView.h"
#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "framework/ViewPrinter.h"
#include "transfer/RunningTransfer.h"

namespace {

// One place on the toolbar: a command and the resource path of its picture, which is null for a
// separator.
struct ToolButton {
    int id;
    const char* picture;
};

// Toolbar 128, left to right; 0 stands for a separator.
constexpr ToolButton kToolButtons[] = {
    {Cmd::FileNew, ":/app/toolbar/new.png"},
    {Cmd::FileOpen, ":/app/toolbar/open.png"},
    {Cmd::FileSave, ":/app/toolbar/save.png"},
    {0, nullptr},
    {Cmd::ReadFromRadio, ":/app/toolbar/read.png"},
    {Cmd::WriteToRadio, ":/app/toolbar/write.png"},
    {0, nullptr},
    {Cmd::FilePrint, ":/app/toolbar/print.png"},
    {Cmd::AppAbout, ":/app/toolbar/about.png"},
};

// Same order as the array in UpdateLockPanes; the index is also the pane's place in lockPanes_.
const char* const kLockPaneTexts[] = {"CAP", "NUM", "SCRL"};

}  // namespace

CMainFrame::CMainFrame(CLumaretApp& app, QWidget* parent)
    : CMDIFrameWnd(parent),
      app_(app),
      client_(new CMdiClientWnd),
      lockKeys_(new LockKeyState(this)) {
    SetCaption(kMainFrameTitle);
    setWindowIcon(QIcon(QStringLiteral(":/app/icon129.png")));
    // The default size, set before RestoreMainFrame so that a place saved by the last run can
    // override it.
    resize(kInitialWidth, kInitialHeight);
    setAcceptDrops(true);
    SetMdiArea(client_);
    SetApplicationTarget(&app_);

    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateHelpKey();
    connect(lockKeys_, &LockKeyState::Changed, this, &CMainFrame::UpdateLockPanes);
    // Fills the panes with the present key states, since Changed reports later changes alone. It
    // needs the three panes that CreateStatusBar makes.
    UpdateLockPanes();
    UpdateCommandStates();
    placedFromLastRun_ = WindowPlacement::RestoreMainFrame(*this);
}

// Gives the command's one action, making it on the first request. The menus ask first and the
// toolbar gets the same object, so a shortcut is bound once. The id must be in the command table,
// because the texts found for it are used without a test.
QAction* CMainFrame::CommandActionFor(int id) {
    if (QAction* existing = CommandAction(id)) {
        return existing;
    }
    const CommandText* texts = FindCommandText(id);
    auto* action = new QAction(QString::fromLatin1(texts->caption), this);
    action->setStatusTip(QString::fromLatin1(texts->prompt));
    action->setToolTip(QString::fromLatin1(texts->tooltip));
    // A caption that names a key binds it, except where CaptionShortcut says why not.
    action->setShortcut(CaptionShortcut(*texts));
    // The toolbar later gives this same action a picture; without this line the picture would show
    // in the menu as well.
    action->setIconVisibleInMenu(false);
    // The four port ids are tested as one range, so they must stay consecutive.
    const bool checkable = id == Cmd::ViewToolbar || id == Cmd::ViewStatusBar ||
                           id == Cmd::VerifyAfterWriting ||
                           (id >= Cmd::ChoosePort1 && id <= Cmd::ChoosePort4);
    action->setCheckable(checkable);
    AddCommandAction(id, action);
    return action;
}

void CMainFrame::CreateMenus() {
    QMenuBar* bar = menuBar();
    auto addItems = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            // An id of 0 stands for a separator, as in the toolbar's table.
            if (id == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(CommandActionFor(id));
            }
        }
    };

    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    addItems(fileMenu_, {Cmd::FileNew, Cmd::FileOpen, Cmd::FileOpenBackup, Cmd::FileClose,
                         Cmd::FileSave, Cmd::FileSaveAs, Cmd::ImportChannels, Cmd::ExportChannels,
                         0, Cmd::FilePrint, Cmd::FilePrintPreview, Cmd::FilePrintSetup, 0});
    // Stands in the list's place while there are no recent files; UpdateRecentFileItems hides it
    // once there is one.
    recentPlaceholder_ = fileMenu_->addAction(QStringLiteral("Recent File"));
    recentPlaceholder_->setEnabled(false);
    for (int id = Cmd::FileMruFirst; id <= Cmd::FileMruLast; ++id) {
        // These actions bypass CommandActionFor, since their captions are file names that
        // UpdateRecentFileItems fills in. One is made for each id of the range, and those without
        // a file are hidden.
        auto* item = new QAction(this);
        item->setStatusTip(QStringLiteral("Open this document"));
        AddCommandAction(id, item);
        fileMenu_->addAction(item);
        recentItems_.append(item);
    }
    addItems(fileMenu_, {0, Cmd::AppExit});
    connect(fileMenu_, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileItems);

    addItems(bar->addMenu(QStringLiteral("&Model")), {Cmd::ModelInformation});
    addItems(bar->addMenu(QStringLiteral("&Edit")),
             {Cmd::OptionalFeatures, 0, Cmd::EditUndo, Cmd::EditRedo, 0, Cmd::EditCut,
              Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear, 0, Cmd::InsertRow, Cmd::DeleteRow,
              Cmd::MoveRowsUp, Cmd::MoveRowsDown, 0, Cmd::SortRows, Cmd::FillColumn});
    addItems(bar->addMenu(QStringLiteral("&Program")),
             {Cmd::ReadFromRadio, 0, Cmd::WriteToRadio, Cmd::VerifyAfterWriting, 0, Cmd::EditData});
    addItems(bar->addMenu(QStringLiteral("&Setup")),
             {Cmd::ChoosePort1, Cmd::ChoosePort2, Cmd::ChoosePort3, Cmd::ChoosePort4, 0,
              Cmd::PortDevices});
    addItems(bar->addMenu(QStringLiteral("&View")), {Cmd::ViewToolbar, Cmd::ViewStatusBar});
    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    addItems(windowMenu_,
             {Cmd::WindowNew, Cmd::WindowCascade, Cmd::WindowTile, Cmd::WindowArrange});
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowList);
    addItems(bar->addMenu(QStringLiteral("&Help")), {Cmd::Help, Cmd::AppAbout});

    // Has to come after the last addMenu, or a later menu would open with stale states. For the
    // File and Window menus this connection is the second one, and Qt calls slots in the order
    // they were connected, so their lists are rebuilt before the states are set.
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
    UpdateRecentFileItems();
}

void CMainFrame::CreateHelpKey() {
    // The Help menu's item is the one action F1 binds; the window holds it too, so the key works
    // while the menu bar is hidden.
    addAction(CommandActionFor(Cmd::Help));
}

void CMainFrame::CreateToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    // Qt's saved window state knows a toolbar by its object name, so changing the name would lose
    // a stored position.
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = CommandActionFor(button.id);
        action->setIcon(QIcon(QString::fromLatin1(button.picture)));
        toolBar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    idlePane_ = new QLabel(kIdlePrompt);
    // The stretch of 1 gives this label the width the lock panes leave. A temporary message covers
    // it, while the permanent panes stay in view.
    bar->addWidget(idlePane_, 1);
    // Sized for the four-letter text plus 12 pixels: if "SCRL" measures 30, each pane is at least
    // 42 wide. The panes thus keep their width when a key is off and the text is empty.
    const int paneWidth = fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12;
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QLabel;
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(paneWidth);
        bar->addPermanentWidget(pane);
        lockPanes_.append(pane);
    }
}

// The status bar reports the temporary message alone; when that is empty, the idle label is what
// the user sees.
QString CMainFrame::MessagePaneText() const {
    const QString message = statusBar()->currentMessage();
    return message.isEmpty() ? idlePane_->text() : message;
}

QString CMainFrame::LockPaneText(int pane) const {
    // value() gives a null pointer for a pane number out of range, and the answer is then an empty
    // text.
    return lockPanes_.value(pane) != nullptr ? lockPanes_[pane]->text() : QString();
}

void CMainFrame::SetMessageText(const QString& text) {
    // Clearing the message uncovers the idle prompt.
    if (text.isEmpty()) {
        statusBar()->clearMessage();
    } else {
        statusBar()->showMessage(text);
    }
}

void CMainFrame::UpdateLockPanes() {
    const bool on[] = {lockKeys_->CapsLock(), lockKeys_->NumLock(), lockKeys_->ScrollLock()};
    for (int i = 0; i < 3; ++i) {
        lockPanes_[i]->setText(on[i] ? QString::fromLatin1(kLockPaneTexts[i]) : QString());
    }
}

void CMainFrame::UpdateRecentFileItems() {
    const QStringList& files = app_.RecentFiles().Files();
    recentPlaceholder_->setVisible(files.isEmpty());
    for (int i = 0; i < recentItems_.size(); ++i) {
        QAction* item = recentItems_[i];
        item->setVisible(i < files.size());
        if (i < files.size()) {
            QString name = QDir::toNativeSeparators(files[i]);
            // An ampersand in a path is doubled so that it shows as itself and does not mark a
            // key: "R&D.m35" becomes "&1 R&&D.m35". The number is filled in before the path, so a
            // percent sign in the path is not read as a marker.
            item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        }
    }
}

void CMainFrame::UpdateWindowList() {
    // Deleting the actions also takes them out of the menu. The separator is in the list too, so
    // repeated openings do not pile up lines.
    qDeleteAll(windowItems_);
    windowItems_.clear();
    const QList<QMdiSubWindow*> windows = client_->subWindowList();
    if (windows.isEmpty()) {
        return;
    }
    windowItems_.append(windowMenu_->addSeparator());
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        QString title = ShownWindowTitle(window);
        auto* item = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(++number).arg(
            title.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setCheckable(true);
        // The check mark follows currentSubWindow, which still names a window while the main
        // window is not the active one.
        item->setChecked(window == client_->currentSubWindow());
        connect(item, &QAction::triggered, this,
                [this, window] { client_->setActiveSubWindow(window); });
        windowItems_.append(item);
    }
}

// Returning true means the command was handled here, false that it belongs to someone else. The
// first group needs a channel window and is disabled without one, which OnCommand counts on.
bool CMainFrame::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.Id()) {
        case Cmd::FileClose:
        case Cmd::FileSave:
        case Cmd::FileSaveAs:
        case Cmd::FilePrint:
        case Cmd::FilePrintDirect:
        case Cmd::FilePrintPreview:
        case Cmd::WindowNew:
        case Cmd::WindowCascade:
        case Cmd::WindowTile:
        case Cmd::WindowArrange:
            ui.Enable(GetActiveView() != nullptr);
            return true;
        case Cmd::ViewToolbar:
            // isHidden tells whether the bar itself was hidden. isVisible would also be false
            // while the main window is not shown, and the check mark would then be wrong.
            ui.SetCheck(!toolBar_->isHidden());
            return true;
        case Cmd::ViewStatusBar:
            ui.SetCheck(!statusBar()->isHidden());
            return true;
        case Cmd::AppExit:
            return true;
        case Cmd::EditUndo:
        case Cmd::EditRedo: {
            // No channel window: nothing to undo, and the caption without a step's name.
            const QString caption = QString::fromLatin1(FindCommandText(ui.Id())->caption);
            ui.Enable(false);
            // Cuts the key off the caption at the tab: "&Undo\tCtrl+Z" would become "&Undo". For a
            // caption without a tab indexOf gives -1, and left(-1) returns the whole text.
            ui.SetText(caption.left(caption.indexOf(QLatin1Char('\t'))));
            return true;
        }
        default:
            return false;
    }
}

// Closing, saving and New Window use the view without testing it, so they require an active one.
// Code that calls this directly must see to that first.
bool CMainFrame::OnCommand(int id) {
    CView* view = GetActiveView();
    CMultiDocTemplate& docTemplate = app_.DocTemplate();
    switch (id) {
        case Cmd::FileClose:
            docTemplate.CloseDocument(view->GetDocument());
            return true;
        case Cmd::FileSave:
        case Cmd::FileSaveAs:
            // The two commands differ in this flag alone, which is true for Save As.
            docTemplate.SaveDocument(view->GetDocument(), id == Cmd::FileSaveAs);
            return true;
        case Cmd::FilePrint:
        case Cmd::FilePrintDirect:
            PrintActiveView(id == Cmd::FilePrint);
            return true;
        case Cmd::FilePrintPreview:
            OpenPrintPreview();
            return true;
        case Cmd::WindowNew: {
            // Taken before the new window is made, because the new one may become the active
            // window and would then be placed after itself.
            const QMdiSubWindow* origin = client_->activeSubWindow();
            auto* frame =
                qobject_cast<CChildFrame*>(docTemplate.CreateNewWindow(view->GetDocument()));
            if (frame != nullptr && origin != nullptr) {
                frame->PlaceAfter(*origin);
            }
            return true;
        }
        case Cmd::WindowCascade:
            client_->cascadeSubWindows();
            return true;
        case Cmd::WindowTile:
            client_->tileSubWindows();
            return true;
        case Cmd::WindowArrange:
            client_->ArrangeIcons();
            return true;
        case Cmd::ViewToolbar:
            // Flips the state: a hidden bar is shown and a shown one hidden.
            toolBar_->setVisible(toolBar_->isHidden());
            return true;
        case Cmd::ViewStatusBar:
            statusBar()->setVisible(statusBar()->isHidden());
            return true;
        case Cmd::AppExit:
            close();
            return true;
        default:
            return false;
    }
}

// Without the dialog the view prints at once. With it the method returns while the dialog is still
// open, and printing starts from the accepted signal.
void CMainFrame::PrintActiveView(bool withDialog) {
    CView* view = GetActiveView();
    QPrinter& printer = app_.Printer();
    if (!withDialog) {
        PrintView(*view, printer);
        return;
    }
    auto* dialog = new QPrintDialog(&printer, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinMax(1, view->PrintPageCount());
    dialog->setFromTo(1, view->PrintPageCount());
    // The view may be closed before the dialog is accepted; the pointer is then null and nothing
    // is printed. The printer can be held by reference because the application owns it for its
    // whole life.
    QPointer<CView> target(view);
    connect(dialog, &QDialog::accepted, this, [this, target, &printer] {
        if (target != nullptr) {
            PrintView(*target, printer);
        }
    });
    dialog->open();
}

void CMainFrame::PrintView(const CView& view, QPrinter& printer) {
    if (!ViewPrinter::Print(view, printer)) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Printing %1 failed.").arg(view.GetDocument()->Title());
        request.icon = MessageIcon::Warning;
        request.owner = this;
        ShowMessageBox(request);
    }
}

void CMainFrame::OpenPrintPreview() {
    CView* view = GetActiveView();
    if (view == nullptr) {
        return;
    }
    // The preview shows every page, whatever range the last print chose.
    app_.Printer().setPrintRange(QPrinter::AllPages);
    auto* preview = new QPrintPreviewDialog(&app_.Printer(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("Print Preview"));
    QPointer<CView> target(view);
    // Qt emits this whenever the preview needs its pages anew, for instance after a change of
    // paper or orientation, so the lambda may run many times and must not use up anything.
    connect(preview, &QPrintPreviewDialog::paintRequested, this, [target](QPrinter* printer) {
        if (target != nullptr) {
            ViewPrinter::Print(*target, *printer);
        }
    });
    // The preview shows the document's pages as it was when opened; its window closes with it.
    connect(view, &QObject::destroyed, preview, &QWidget::close);
    // The view mode is set on a child widget that Qt creates inside the dialog; if it is not
    // found, the preview keeps its default mode.
    if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) {
        pages->setViewMode(QPrintPreviewWidget::FacingPagesView);
    }
    preview->resize(size());
    preview->open();
}

// The order matters: a transfer refuses first, then the user is asked, and the documents close
// only after OK. A document that refuses to close keeps the window open. The place is saved last,
// so a close that was called off stores nothing.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // A running transfer keeps every window; refused before the question.
    if (RunningTransfer::Refuse(this)) {
        event->ignore();
        return;
    }
    MessageBoxRequest request;
    request.text = QStringLiteral("Do you Exit?");
    request.caption = QStringLiteral("Prompt");
    request.buttons = MessageButtons::OkCancel;
    request.icon = MessageIcon::Information;
    request.owner = this;
    if (ShowMessageBox(request) != MessageResult::Ok || !app_.DocTemplate().CloseAllDocuments()) {
        event->ignore();
        return;
    }
    WindowPlacement::SaveMainFrame(*this);
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
    CMDIFrameWnd::showEvent(event);
    // Only when the program shows it: a restore from minimised keeps where the user put it, and
    // the place saved from the last run stays.
    if (event->spontaneous()) {
        return;
    }
    if (placedFromLastRun_) {
        // The frame is known now: the title bar stays on the screen.
        WindowPlacement::KeepOnScreen(*this);
        return;
    }
    if (QScreen* screen = this->screen()) {
        // Works with the frame's rectangle, title bar and borders included, because move() sets
        // the frame's corner. The available area leaves out space taken by panels and task bars.
        QRect placed = frameGeometry();
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Takes the drag when it carries URLs of any kind; dropEvent then picks out the local files.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            // Each file opens with the default for ask, just as from the menu. One that does not
            // open leaves the loop running, so the remaining files still get their turn.
            app_.OpenDocumentFile(url.toLocalFile());
        }
    }
}
