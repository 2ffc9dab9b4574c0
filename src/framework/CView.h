#pragma once

#include <QWidget>

#include "framework/CCmdTarget.h"

class CDocument;
class QPainter;
class QRect;

// View base: a widget showing one document, first among the command targets while it is active.
class CView : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(CDocument* document, QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return document_; }

    // Called once the view's frame exists and the document is filled, before the frame is shown.
    virtual void OnInitialUpdate() {}

    // Printing: the number of pages, and drawing one page (from 1) into `pageRect`.
    virtual int PrintPageCount() const { return 1; }
    virtual void PrintPage(QPainter& painter, const QRect& pageRect, int page) const;

    // Asked before the view's frame closes, before the question to save; false refuses. A view may
    // take its pending input into its document here.
    virtual bool CanClose() { return true; }

private:
    CDocument* document_;
};
