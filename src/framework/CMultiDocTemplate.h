#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class CDocument;
class CMDIChildWnd;
class CMDIFrameWnd;

// The document type of the program and the flows that create, open, save and close its documents,
// each document with its channel windows in the main frame's area. The template owns the documents;
// a document goes once its last window has closed.
class CMultiDocTemplate : public QObject {
    Q_OBJECT
public:
    // A form a document is stored in: its file dialogs' filter and its extension, with the dot.
    struct FileType {
        QString filter;
        QString extension;
    };
    struct DocumentType {
        QString documentName;  // new documents are titled with it and a running number from 1
        QString filter;        // the file dialogs' filter of the default form
        QString extension;     // with its dot; added to a saved name typed without one
        QList<FileType> otherTypes;  // further forms, offered after the default one
        // Every form's filter, the default first, as the file dialogs take them.
        QString Filters() const;
    };
    using DocumentFactory = std::function<CDocument*()>;
    // Creates a channel window (hidden, its view set) for the document.
    using FrameFactory = std::function<CMDIChildWnd*(CDocument*)>;

    CMultiDocTemplate(DocumentType type, DocumentFactory createDocument, FrameFactory createFrame,
                      QObject* parent = nullptr);
    ~CMultiDocTemplate() override;

    const DocumentType& Type() const { return type_; }
    void SetMainFrame(CMDIFrameWnd* frame) { mainFrame_ = frame; }
    const QList<CDocument*>& Documents() const { return documents_; }

    // Looks at a path a save is about to write: the reason it is refused, or an empty text.
    using SaveCheck = std::function<QString(const QString& path)>;
    // Save and Save As refuse a chosen path that `check` turns down, with its reason in a box.
    void SetSaveCheck(SaveCheck check) { saveCheck_ = std::move(check); }

    // A new document in a new window; nullptr when its new step failed.
    CDocument* OpenNewDocument();
    // Opens `path` in a new window (an open document of that file just gets its window activated);
    // `prepare` runs on the new document before its open step. nullptr when the open step failed
    // (it reported why), and then no window is left.
    CDocument* OpenDocumentFile(const QString& path,
                                const std::function<void(CDocument*)>& prepare = {});
    // Another window on `document`: frame, view, initial update, shown.
    CMDIChildWnd* CreateNewWindow(CDocument* document);

    // Save (asking for a name when the document has none, or always when `askName`). False when
    // cancelled or failed.
    bool SaveDocument(CDocument* document, bool askName);
    // For a modified document: "Save changes to NAME?" Save saves, Discard goes on, Cancel (or a
    // failed save) returns false. An unmodified document returns true at once.
    bool SaveModified(CDocument* document);
    // Whether every view of `document` lets its window close.
    static bool CanCloseViews(const CDocument* document);
    // Closes every window of `document` after SaveModified; false when refused or cancelled.
    bool CloseDocument(CDocument* document);
    // Closes every document, for the end of the program; false when one refused.
    bool CloseAllDocuments();

signals:
    // A file was opened or saved under a name: for the recent-file list.
    void FileUsed(const QString& path);

private:
    void Adopt(CDocument* document);
    void Forget(CDocument* document);
    CMDIChildWnd* WindowOf(const QString& path) const;
    void UpdateWindowTitles(CDocument* document) const;

    DocumentType type_;
    DocumentFactory createDocument_;
    FrameFactory createFrame_;
    CMDIFrameWnd* mainFrame_ = nullptr;
    QList<CDocument*> documents_;
    int untitledCount_ = 0;
    SaveCheck saveCheck_;
};
