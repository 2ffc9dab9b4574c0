/*
 * Reads the Caps, Num and Scroll Lock indicators from the X server over Qt's own connection.
 * Without an X11 platform there is no display, so the read returns false and leaves keys
 * unchanged.
 */
#include "platform/LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

Display* X11Display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

bool IndicatorOn(Display* display, const char* name) {
    Bool on = False;
    const Atom atom = XInternAtom(display, name, False);
    // A failed lookup counts as off, the same as an unlit indicator.
    return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

}  // namespace

bool HasSystemLockKeys() {
    return X11Display() != nullptr;
}

bool ReadSystemLockKeys(LockKeys& keys) {
    Display* display = X11Display();
    if (display == nullptr) {
        return false;
    }
    keys.caps = IndicatorOn(display, "Caps Lock");
    keys.num = IndicatorOn(display, "Num Lock");
    keys.scroll = IndicatorOn(display, "Scroll Lock");
    return true;
}
