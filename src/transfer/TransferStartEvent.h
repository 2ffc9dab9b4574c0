#pragma once

#include <QEvent>

// Posted by the progress dialog's Start to its view; the view runs the transfer when it takes
// the event from the queue, so the click returns at once.
class TransferStartEvent : public QEvent {
public:
    TransferStartEvent();

    static QEvent::Type EventType();
};
