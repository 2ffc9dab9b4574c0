/*
 * Keeps the main window's geometry and one yes/no mark in the shared settings; each access opens
 * its own QSettings object. A restore first lets Qt decode the saved bytes and then passes the
 * window through KeepOnScreen, because the screens may have changed since the save.
 */
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "portmapping/SettingsStore.h"

namespace {

const QString kMainFrameKey = QStringLiteral("Window Placement/MainFrame");
const QString kRestoredKey = QStringLiteral("Window Placement/ChannelWindowRestored");

QSettings OpenSettings() {
    return SharedSettings();
}

}  // namespace

namespace WindowPlacement {

void KeepOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen()) {
        return;
    }
    // screenAt gives null when the centre lies on no screen, as after a monitor was unplugged;
    // primaryScreen gives null when there is no screen at all.
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect outer = window.frameGeometry();
    if (available.contains(outer)) {
        return;
    }
    const QRect inner = window.geometry();
    // Width of the window frame on each side: an outer left of 100 and an inner left of 108 give a
    // left margin of 8.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    QRect placed(outer.topLeft(), outer.size().boundedTo(available.size()));
    // QRect::right() is left + width - 1, hence the + 1: on a screen spanning 0 to 1919, a window
    // 800 wide may start at 1120 at most. The size was bounded first, so the upper limit cannot
    // fall below the lower one, which std::clamp requires.
    placed.moveLeft(
        std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()));
    placed.moveTop(
        std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
    // setGeometry takes the area inside the frame, so the margins come off again.
    window.setGeometry(placed.marginsRemoved(frame));
}

bool RestoreMainFrame(QWidget& mainFrame) {
    const QByteArray saved = OpenSettings().value(kMainFrameKey).toByteArray();
    if (saved.isEmpty() || !mainFrame.restoreGeometry(saved)) {
        return false;
    }
    KeepOnScreen(mainFrame);
    return true;
}

void SaveMainFrame(const QWidget& mainFrame) {
    OpenSettings().setValue(kMainFrameKey, mainFrame.saveGeometry());
}

bool ChannelWindowRestoredByUser() {
    return OpenSettings().value(kRestoredKey, false).toBool();
}

void NoteChannelWindowRestoredByUser() {
    OpenSettings().setValue(kRestoredKey, true);
}

}  // namespace WindowPlacement
