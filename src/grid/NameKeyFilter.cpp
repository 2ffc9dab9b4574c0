#include "grid/NameKeyFilter.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "image/ChannelVocabulary.h"

namespace {

bool IsEditingKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            break;
    }
    // Letter keys with Ctrl pass in the editor, so its clipboard and undo shortcuts keep working.
    for (const auto key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                           QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (event.matches(key)) {
            return true;
        }
    }
    return false;
}

// Decided by the character produced, not the key's position, so that every layout gets letters,
// digits, "-" and "_" wherever it has them. The keypad's minus is refused like its point.
bool ProducesNameCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() != 1 || !NameKeyFilter::IsNameCharacter(text.at(0))) {
        return false;
    }
    return text.at(0) != u'-' || !event.modifiers().testFlag(Qt::KeypadModifier);
}

}  // namespace

bool NameKeyFilter::Accepts(const QKeyEvent& event) {
    return IsEditingKey(event) || ProducesNameCharacter(event);
}

bool NameKeyFilter::IsNameCharacter(QChar ch) {
    const char16_t c = ch.unicode();
    const char upper =
        c >= u'a' && c <= u'z' ? static_cast<char>(c - u'a' + u'A') : static_cast<char>(c);
    return c < 0x80 && ::IsNameCharacter(upper);
}
