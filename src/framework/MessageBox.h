#pragma once

#include <QString>
#include <functional>

#include "core/ApplicationName.h"

class QWidget;

// Every message box of the program goes through ShowMessageBox, so tests can install a scripted
// service that records the texts and answers from a queue.

enum class MessageButtons { Ok, OkCancel, RetryCancel, SaveDiscardCancel };
enum class MessageIcon { None, Information, Warning, Critical };
enum class MessageResult { Ok, Cancel, Retry, Save, Discard };

// What a box shows: its text and its detail text.
struct MessageBoxTexts {
    QString text;
    QString detail;
};

struct MessageBoxRequest {
    QString text;
    QString caption;  // empty: the application name
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    QString detail;  // shown as the box's detail text when not empty (e.g. the system's reason)
    QWidget* owner = nullptr;  // nullptr: no owner window
    // A check box under the text when not empty; the box opens with it clear. Each change of it
    // calls `choiceChanged` with its state, and the box shows the texts returned from then on.
    QString choice;
    std::function<MessageBoxTexts(bool checked)> choiceChanged;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageResult Show(const MessageBoxRequest& request) = 0;
};

// Shows the box through the installed service (by default modal QMessageBox boxes).
MessageResult ShowMessageBox(const MessageBoxRequest& request);
// Shorthand for a box with the application name as its caption.
MessageResult ShowMessageBox(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                             MessageIcon icon = MessageIcon::None);

// Installs `service` (not owned) for every later box; nullptr restores the default. Returns the
// previous one.
MessageBoxService* InstallMessageBoxService(MessageBoxService* service);
