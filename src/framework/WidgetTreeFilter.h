#pragma once

#include <QObject>

class QWidget;

// Installs `filter` on `root` and on every object inside it, also on those added later (the
// editors, a combo box's line edit), so that a window watches its own input without a filter on
// the whole application. Owned by `root`; `filter` must outlive it or be destroyed with it.
class WidgetTreeFilter : public QObject {
public:
    WidgetTreeFilter(QWidget* root, QObject* filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject* object);

    QObject* filter_;
};
