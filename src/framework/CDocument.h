#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include "framework/CCmdTarget.h"

class CView;

// Document base: path, title, modified flag, undo history and the views that show it. The new,
// open and save steps report their own failures through ShowMessageBox.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    CDocument();
    ~CDocument() override;

    const QString& PathName() const { return pathName_; }
    void SetPathName(const QString& path);
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title);

    // Modified while the undo history stands away from its clean state (the state last saved,
    // opened or created) or a change that is no step of it was made since.
    bool IsModified() const { return modified_ || !undoStack_.isClean(); }
    // True: a change outside the undo history. False: the present state becomes the clean one.
    void SetModifiedFlag(bool modified = true);

    // The document's undo history: every window on it undoes and redoes the same steps.
    QUndoStack& UndoStack() { return undoStack_; }

    // Fills a new document: empties the path and clears the modified flag.
    virtual bool OnNewDocument();
    // Loads `path`; reports its own failure. Clears the modified flag on success.
    virtual bool OnOpenDocument(const QString& path);
    // Stores to `path`; reports its own failure. Clears the modified flag on success.
    virtual bool OnSaveDocument(const QString& path);

    // The views, the most recently active first.
    const QList<CView*>& Views() const { return views_; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Moves `view` to the front: the frames call it whenever a channel window becomes active.
    void NoteViewActivated(CView* view);
    // The view that was active last, or nullptr when the document has none.
    CView* LastActiveView() const { return views_.isEmpty() ? nullptr : views_.first(); }

signals:
    void TitleChanged();
    // IsModified() may have changed.
    void ModifiedChanged();

private:
    QString pathName_;
    QString title_;
    bool modified_ = false;
    QUndoStack undoStack_;
    QList<CView*> views_;
};
