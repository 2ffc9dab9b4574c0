#include "framework/WidgetTreeFilter.h"

#include <QChildEvent>
#include <QWidget>

WidgetTreeFilter::WidgetTreeFilter(QWidget* root, QObject* filter)
    : QObject(root), filter_(filter) {
    Watch(root);
}

void WidgetTreeFilter::Watch(QObject* object) {
    if (object == this) {
        return;
    }
    // The tree's own filter goes on first, so `filter` runs before it; both see every event.
    object->installEventFilter(this);
    object->installEventFilter(filter_);
    for (QObject* child : object->children()) {
        Watch(child);
    }
}

bool WidgetTreeFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        Watch(static_cast<QChildEvent*>(event)->child());
    }
    return QObject::eventFilter(watched, event);
}
