#pragma once

#include <QObject>
#include <QTimer>

// Caps Lock, Num Lock and Scroll Lock as the status bar shows them. On X11 the state comes from
// the keyboard's indicators (XKB), on Windows from the keys' toggle state; elsewhere (Wayland, the
// offscreen platform) it follows the lock keys pressed while the program runs, starting from off.
class LockKeyState : public QObject {
    Q_OBJECT
public:
    explicit LockKeyState(QObject* parent = nullptr);

    bool CapsLock() const { return caps_; }
    bool NumLock() const { return num_; }
    bool ScrollLock() const { return scroll_; }

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Poll();
    void Set(bool caps, bool num, bool scroll);

    bool fromSystem_ = false;
    bool caps_ = false;
    bool num_ = false;
    bool scroll_ = false;
    QTimer poll_;
};
