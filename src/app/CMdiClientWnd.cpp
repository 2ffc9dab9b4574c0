#include "app/CMdiClientWnd.h"

#include <QMdiSubWindow>
#include <QPixmap>

CMdiClientWnd::CMdiClientWnd(QWidget* parent) : QMdiArea(parent) {
    // A pixmap brush tiles from the viewport's origin, so a resize keeps every tile in place.
    setBackground(QBrush(QPixmap(QStringLiteral(":/app/bitmap130.png"))));
}

void CMdiClientWnd::ArrangeIcons() {
    int x = 0;
    for (QMdiSubWindow* window : subWindowList()) {
        if (!window->isMinimized()) {
            continue;
        }
        const QSize size = window->size();
        if (x > 0 && x + size.width() > viewport()->width()) {
            x = 0;
        }
        window->move(x, viewport()->height() - size.height());
        x += size.width();
    }
}
