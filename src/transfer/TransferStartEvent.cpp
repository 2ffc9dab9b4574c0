/*
 * Gives the event a type number that Qt registers once, on first use.
 */
#include "transfer/TransferStartEvent.h"

TransferStartEvent::TransferStartEvent() : QEvent(EventType()) {}

QEvent::Type TransferStartEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
