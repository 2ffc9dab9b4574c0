#include "app/LockKeyState.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/LockKeys.h"

LockKeyState::LockKeyState(QObject* parent) : QObject(parent) {
    fromSystem_ = HasSystemLockKeys();
    if (fromSystem_) {
        // The system raises no event we see for a lock key pressed in another program.
        connect(&poll_, &QTimer::timeout, this, &LockKeyState::Poll);
        poll_.start(250);
        Poll();
    }
    qGuiApp->installEventFilter(this);
}

bool LockKeyState::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (fromSystem_) {
            if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) {
                QTimer::singleShot(0, this, &LockKeyState::Poll);
            }
        } else if (watched == static_cast<QObject*>(QGuiApplication::focusWindow())) {
            // Each key press reaches the filter once per receiver: count it at the window only.
            Set(caps_ != (key == Qt::Key_CapsLock), num_ != (key == Qt::Key_NumLock),
                scroll_ != (key == Qt::Key_ScrollLock));
        }
    }
    return QObject::eventFilter(watched, event);
}

void LockKeyState::Poll() {
    LockKeys keys;
    if (ReadSystemLockKeys(keys)) {
        Set(keys.caps, keys.num, keys.scroll);
    }
}

void LockKeyState::Set(bool caps, bool num, bool scroll) {
    if (caps == caps_ && num == num_ && scroll == scroll_) {
        return;
    }
    caps_ = caps;
    num_ = num;
    scroll_ = scroll;
    emit Changed();
}
