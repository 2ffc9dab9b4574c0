/*
 * Keeps a document's modified state, title and view order. The modified state joins a flag with
 * the undo stack's clean state, and a change in either is announced through ModifiedChanged.
 */
#include "framework/CDocument.h"

#include <QFileInfo>

#include "framework/CView.h"

CDocument::CDocument() {
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &CDocument::ModifiedChanged);
}

CDocument::~CDocument() = default;

void CDocument::SetPathName(const QString& path) {
    pathName_ = path;
    // Clearing the path keeps the title.
    if (!path.isEmpty()) {
        SetTitle(QFileInfo(path).fileName());
    }
}

void CDocument::SetTitle(const QString& title) {
    if (title_ == title) {
        return;
    }
    title_ = title;
    emit TitleChanged();
}

void CDocument::SetModifiedFlag(bool modified) {
    const bool was = IsModified();
    // Set before setClean(), whose cleanChanged is forwarded at once, so listeners already read
    // the final state. They may hear ModifiedChanged twice for one call.
    modified_ = modified;
    if (!modified) {
        undoStack_.setClean();
    }
    if (IsModified() != was) {
        emit ModifiedChanged();
    }
}

bool CDocument::OnNewDocument() {
    pathName_.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
    (void)path;
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    (void)path;
    SetModifiedFlag(false);
    return true;
}

void CDocument::AddView(CView* view) {
    if (!views_.contains(view)) {
        views_.append(view);
    }
}

void CDocument::RemoveView(CView* view) {
    views_.removeAll(view);
}

void CDocument::NoteViewActivated(CView* view) {
    // A view that was never added, or is already removed, is not put in.
    if (views_.removeAll(view) > 0) {
        views_.prepend(view);
    }
}
