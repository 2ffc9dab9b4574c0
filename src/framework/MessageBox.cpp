/*
 * Turns a MessageBoxRequest into a modal box and its answer into a MessageResult. Both
 * ShowMessageBox forms end in the Show of the installed service, or of the Qt one when none is
 * installed. The Qt service maps the request's enums to Qt's on the way in and the pressed button
 * back on the way out, so callers never handle Qt's button values.
 */
#include "framework/MessageBox.h"

#include <QCheckBox>
#include <QMessageBox>

namespace {

class QtMessageBoxService : public MessageBoxService {
public:
    MessageResult Show(const MessageBoxRequest& request) override {
        QMessageBox box(
            ToIcon(request.icon),
            request.caption.isEmpty() ? QString::fromUtf8(kApplicationName) : request.caption,
            request.text, ToButtons(request.buttons), request.owner);
        if (!request.detail.isEmpty()) {
            box.setDetailedText(request.detail);
        }
        if (!request.choice.isEmpty()) {
            auto* choice = new QCheckBox(request.choice, &box);
            box.setCheckBox(choice);
            // Capturing `request` by reference works because exec blocks inside Show, so the
            // request outlives the box. `choiceChanged` must be set whenever `choice` is, since
            // calling an empty std::function throws.
            QObject::connect(choice, &QCheckBox::toggled, &box, [&box, &request](bool checked) {
                const MessageBoxTexts texts = request.choiceChanged(checked);
                box.setText(texts.text);
                box.setDetailedText(texts.detail);
            });
        }
        return ToResult(static_cast<QMessageBox::StandardButton>(box.exec()), request.buttons);
    }

private:
    static QMessageBox::Icon ToIcon(MessageIcon icon) {
        switch (icon) {
            case MessageIcon::Information:
                return QMessageBox::Information;
            case MessageIcon::Warning:
                return QMessageBox::Warning;
            case MessageIcon::Critical:
                return QMessageBox::Critical;
            case MessageIcon::None:
                break;
        }
        return QMessageBox::NoIcon;
    }

    // Has to stay in step with ToResult: a button offered here without a case there would be
    // reported as Cancel.
    static QMessageBox::StandardButtons ToButtons(MessageButtons buttons) {
        switch (buttons) {
            case MessageButtons::OkCancel:
                return QMessageBox::Ok | QMessageBox::Cancel;
            case MessageButtons::RetryCancel:
                return QMessageBox::Retry | QMessageBox::Cancel;
            case MessageButtons::SaveDiscardCancel:
                return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
            case MessageButtons::Ok:
                break;
        }
        return QMessageBox::Ok;
    }

    // Closing a box with its close box or Esc counts as Cancel where there is one.
    static MessageResult ToResult(QMessageBox::StandardButton button, MessageButtons buttons) {
        switch (button) {
            case QMessageBox::Ok:
                return MessageResult::Ok;
            case QMessageBox::Retry:
                return MessageResult::Retry;
            case QMessageBox::Save:
                return MessageResult::Save;
            case QMessageBox::Discard:
                return MessageResult::Discard;
            default:
                // Reached by the Cancel button and by a box closed without a known button. An Ok
                // box has no Cancel to report, so it yields Ok, while a RetryCancel box yields
                // Cancel.
                return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
        }
    }
};

QtMessageBoxService& DefaultService() {
    static QtMessageBoxService service;
    return service;
}

// Not owned, so a service must be uninstalled before it is destroyed.
MessageBoxService* installedService = nullptr;

}  // namespace

MessageResult ShowMessageBox(const MessageBoxRequest& request) {
    MessageBoxService* service = installedService != nullptr ? installedService : &DefaultService();
    return service->Show(request);
}

MessageResult ShowMessageBox(const QString& text, MessageButtons buttons, MessageIcon icon) {
    // Caption, detail and owner keep their defaults, so the box has no owner window; callers that
    // need one fill in a request themselves.
    MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    return ShowMessageBox(request);
}

MessageBoxService* InstallMessageBoxService(MessageBoxService* service) {
    // Handing back the previous service lets a caller put it in place again when done.
    MessageBoxService* previous = installedService;
    installedService = service;
    return previous;
}
