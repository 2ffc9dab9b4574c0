#pragma once

#include <QKeySequence>
#include <QString>

// The texts of one command: its menu caption (key names after a tab are caption text only), the
// status-bar prompt and the toolbar tooltip, trailing blanks included; empty where it has none.
struct CommandText {
    int id;
    const char* caption;
    const char* prompt;
    const char* tooltip;
};

// The texts of command `id`, or nullptr for an id that has none.
const CommandText* FindCommandText(int id);

// The key `command`'s caption binds: for the File and Program items the key it names after the
// tab; none for the others (the Setup items show "Ctrl+C" to "Ctrl+F" as caption text only, since
// Ctrl+C is the table's Copy).
QKeySequence CaptionShortcut(const CommandText& command);

// String 57345: the message pane's text while nothing is highlighted.
inline const QString kIdlePrompt = QStringLiteral("For Help, press F1");
// The main window's title.
inline const QString kMainFrameTitle = QStringLiteral("MERIXA RK-350A");
