/*
 * Runs documents through opening, saving and closing, and keeps the windows on them in step. Both
 * open flows build a document through the factory, run its new or open step and only then adopt it
 * and give it a window, so a failed one never enters documents_. After that the document lives as
 * long as its views: each view's destruction is reported back here, and the last one sends the
 * document to Forget. The main frame must be set before a window is created, because its MDI area
 * is used without a null check.
 */
#include "framework/CMultiDocTemplate.h"

#include <QFileInfo>
#include <QMdiArea>

#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CView.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"

CMultiDocTemplate::CMultiDocTemplate(DocumentType type, DocumentFactory createDocument,
                                     FrameFactory createFrame, QObject* parent)
    : QObject(parent),
      type_(std::move(type)),
      createDocument_(std::move(createDocument)),
      createFrame_(std::move(createFrame)) {}

CMultiDocTemplate::~CMultiDocTemplate() = default;

void CMultiDocTemplate::Adopt(CDocument* document) {
    // A child, so that one whose deferred delete never ran (its windows went at the end of the
    // program) goes with the template.
    document->setParent(this);
    documents_.append(document);
    connect(document, &CDocument::TitleChanged, this,
            [this, document] { UpdateWindowTitles(document); });
    connect(document, &CDocument::ModifiedChanged, this,
            [this, document] { UpdateWindowTitles(document); });
}

void CMultiDocTemplate::Forget(CDocument* document) {
    // Leaves the list at once although the deletion waits for the event loop, so flows that run in
    // between no longer find the document. The deletion is deferred because this is reached from
    // inside a view's destruction.
    documents_.removeAll(document);
    document->deleteLater();
}

CDocument* CMultiDocTemplate::OpenNewDocument() {
    CDocument* document = createDocument_();
    if (!document->OnNewDocument()) {
        delete document;
        return nullptr;
    }
    // The counter rises only after the new step succeeded, so a failed attempt uses up no number.
    // Closing a document does not give its number back: after 1 and 2, the next is 3 even when
    // both are closed.
    document->SetTitle(type_.documentName + QString::number(++untitledCount_));
    Adopt(document);
    CreateNewWindow(document);
    return document;
}

CMDIChildWnd* CMultiDocTemplate::WindowOf(const QString& path) const {
    // Paths are compared as absolute text, so a relative path finds its open document, but a
    // symbolic link to an open file counts as a different file.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (CDocument* document : documents_) {
        if (!document->PathName().isEmpty() &&
            QFileInfo(document->PathName()).absoluteFilePath() == wanted &&
            document->LastActiveView() != nullptr) {
            return ChildFrameOf(document->LastActiveView());
        }
    }
    return nullptr;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path,
                                               const std::function<void(CDocument*)>& prepare) {
    if (CMDIChildWnd* open = WindowOf(path)) {
        mainFrame_->MdiArea()->setActiveSubWindow(open);
        return open->View()->GetDocument();
    }
    CDocument* document = createDocument_();
    if (prepare) {
        // The document is deleted again when its open step fails, so `prepare` must not keep the
        // pointer.
        prepare(document);
    }
    if (!document->OnOpenDocument(path)) {
        delete document;
        return nullptr;
    }
    // Set before Adopt connects the title signal; CreateNewWindow brings the window titles up to
    // date afterwards.
    document->SetPathName(QFileInfo(path).absoluteFilePath());
    Adopt(document);
    CreateNewWindow(document);
    emit FileUsed(document->PathName());
    return document;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewWindow(CDocument* document) {
    // One above the highest number still in use, not the count of windows: with windows 1 and 3
    // left, the next is 4.
    int number = 1;
    for (CView* other : document->Views()) {
        if (CMDIChildWnd* otherFrame = ChildFrameOf(other)) {
            number = std::max(number, otherFrame->property("windowNumber").toInt() + 1);
        }
    }
    CMDIChildWnd* frame = createFrame_(document);
    frame->setProperty("windowNumber", number);
    CView* view = frame->View();
    // destroyed comes from QObject's destructor, when the CView part is already gone, so the
    // handler works through the document and never touches the view. The contains test only
    // compares pointers, which makes it the guard that has to come before any use of `document`.
    connect(view, &QObject::destroyed, this, [this, document] {
        if (documents_.contains(document) && document->Views().isEmpty()) {
            Forget(document);
        } else if (documents_.contains(document)) {
            // The windows that remain may have to drop their number, since a single window shows
            // none.
            UpdateWindowTitles(document);
        }
    });
    mainFrame_->MdiArea()->addSubWindow(frame);
    UpdateWindowTitles(document);
    view->OnInitialUpdate();
    frame->show();
    mainFrame_->MdiArea()->setActiveSubWindow(frame);
    view->setFocus();
    return frame;
}

void CMultiDocTemplate::UpdateWindowTitles(CDocument* document) const {
    const QList<CView*>& views = document->Views();
    for (CView* view : views) {
        CMDIChildWnd* frame = ChildFrameOf(view);
        if (frame == nullptr) {
            continue;
        }
        // Windows of one document are numbered in the order they were opened.
        QString title = document->Title();
        // For a title "A" the windows read "A:1" and "A:2". When the first closes, the other reads
        // "A" but keeps its number 2, so a further window makes them "A:2" and "A:3".
        if (views.size() > 1) {
            title += QStringLiteral(":%1").arg(frame->property("windowNumber").toInt());
        }
        frame->SetDocumentName(title);
        frame->setWindowModified(document->IsModified());
    }
}

QString CMultiDocTemplate::DocumentType::Filters() const {
    QString filters = filter;
    for (const FileType& other : otherTypes) {
        filters += QStringLiteral(";;") + other.filter;
    }
    return filters;
}

// Settles the path first, then has it checked, then writes, and changes the document's path only
// after the write succeeded. A cancelled, refused or failed Save As therefore leaves the document
// under its old name.
bool CMultiDocTemplate::SaveDocument(CDocument* document, bool askName) {
    QString path = document->PathName();
    if (askName || path.isEmpty()) {
        // The default form comes first, and typeOfName returns the first match, so it wins where
        // two extensions fit the same name.
        const QList<FileType> types = QList<FileType>{{type_.filter, type_.extension}} +
                                      type_.otherTypes;
        const auto typeOfName = [&types](const QString& name) -> const FileType* {
            for (const FileType& type : types) {
                if (name.endsWith(type.extension, Qt::CaseInsensitive)) {
                    return &type;
                }
            }
            return nullptr;
        };
        const QString suggested =
            path.isEmpty() ? document->Title() + type_.extension : QFileInfo(path).fileName();
        // A document kept in another form is offered in that form again.
        const FileType* suggestedType = typeOfName(suggested);
        // Goes in as the filter to preselect and comes back as the one the user picked.
        QString chosen = suggestedType != nullptr ? suggestedType->filter : type_.filter;
        path = GetSaveFileName(mainFrame_, type_.Filters(), suggested, QStringLiteral("Save As"),
                               &chosen);
        if (path.isEmpty()) {
            return false;
        }
        // A name typed without the extension of a form takes the chosen form's.
        if (typeOfName(path) == nullptr) {
            QString extension = type_.extension;
            for (const FileType& type : types) {
                if (type.filter == chosen) {
                    extension = type.extension;
                }
            }
            // Appended, not exchanged: with forms ".abc" and ".csv" and the second chosen,
            // "run.txt" becomes "run.txt.csv". A chosen filter that matches no form leaves the
            // default extension.
            path += extension;
        }
    }
    // Runs for a plain save too, and after the extension was added, so the check sees the path
    // that will be written. Without a check installed nothing is refused.
    if (const QString refusal = saveCheck_ ? saveCheck_(path) : QString(); !refusal.isEmpty()) {
        MessageBoxRequest request;
        request.text = refusal;
        request.buttons = MessageButtons::Ok;
        request.icon = MessageIcon::Warning;
        request.owner = mainFrame_;
        ShowMessageBox(request);
        return false;
    }
    if (!document->OnSaveDocument(path)) {
        return false;
    }
    if (QFileInfo(path).absoluteFilePath() != document->PathName()) {
        document->SetPathName(QFileInfo(path).absoluteFilePath());
        emit FileUsed(document->PathName());
    }
    return true;
}

bool CMultiDocTemplate::SaveModified(CDocument* document) {
    if (!document->IsModified()) {
        return true;
    }
    MessageBoxRequest request;
    request.text = QStringLiteral("Save changes to %1?").arg(document->Title());
    request.buttons = MessageButtons::SaveDiscardCancel;
    request.icon = MessageIcon::Warning;
    request.owner = mainFrame_;
    switch (ShowMessageBox(request)) {
        case MessageResult::Save:
            // Cancelling the name dialog of an untitled document returns false here, which also
            // stops the closing.
            return SaveDocument(document, false);
        case MessageResult::Discard:
            return true;
        default:
            return false;
    }
}

bool CMultiDocTemplate::CanCloseViews(const CDocument* document) {
    for (CView* view : document->Views()) {
        if (!view->CanClose()) {
            return false;
        }
    }
    return true;
}

bool CMultiDocTemplate::CloseDocument(CDocument* document) {
    // The order matters: CanClose may move a view's pending input into its document, which can
    // make it modified. Asked the other way round, SaveModified could pass the document as
    // unchanged and that input would be lost.
    if (!CanCloseViews(document) || !SaveModified(document)) {
        return false;
    }
    // The document goes with its last window; the windows must not ask again.
    document->SetModifiedFlag(false);
    // A copy, because closing a window can take its view out of the document's own list during the
    // loop.
    const QList<CView*> views = document->Views();
    for (CView* view : views) {
        if (CMDIChildWnd* frame = ChildFrameOf(view)) {
            frame->close();
        }
    }
    return true;
}

bool CMultiDocTemplate::CloseAllDocuments() {
    // A copy as well, since Forget removes from documents_. Documents closed before one refuses
    // stay closed.
    const QList<CDocument*> documents = documents_;
    for (CDocument* document : documents) {
        if (!CloseDocument(document)) {
            return false;
        }
    }
    return true;
}
