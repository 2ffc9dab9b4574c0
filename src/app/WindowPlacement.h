#pragma once

class QWidget;

// What the windows keep between runs in the settings store: the main window's size, place and
// maximised state, and whether the user has restored a channel window (from then on channel
// windows open at their form size, never maximised by the program).
namespace WindowPlacement {

// Gives `mainFrame` the size, place and state saved by SaveMainFrame, moved and shrunk onto the
// screens present; false when nothing usable was saved.
bool RestoreMainFrame(QWidget& mainFrame);
void SaveMainFrame(const QWidget& mainFrame);
// Shrinks a `window` that is neither maximised nor full-screen to the screen under its centre
// (else the primary one) and moves it onto it, frame included as far as the frame is known yet.
void KeepOnScreen(QWidget& window);

bool ChannelWindowRestoredByUser();
void NoteChannelWindowRestoredByUser();

}  // namespace WindowPlacement
