/*
 * Registers a view with its document on construction and unregisters it on destruction, so the
 * document must outlive its views.
 */
#include "framework/CView.h"

#include <QPainter>
#include <QRect>

#include "framework/CDocument.h"

CView::CView(CDocument* document, QWidget* parent) : QWidget(parent), document_(document) {
    document_->AddView(this);
}

CView::~CView() {
    document_->RemoveView(this);
}

void CView::PrintPage(QPainter& painter, const QRect& pageRect, int page) const {
    (void)painter;
    (void)pageRect;
    (void)page;
}
