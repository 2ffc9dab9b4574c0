#pragma once

class QChar;
class QKeyEvent;

// The keys the channel-name editor takes: the characters a name can hold, typed on any keyboard
// layout, and the keys that edit or move inside the text. Every other key does nothing there.
class NameKeyFilter {
public:
    static bool Accepts(const QKeyEvent& event);
    // A character a name holds once upper-cased (the editor upper-cases what it takes).
    static bool IsNameCharacter(QChar ch);
};
