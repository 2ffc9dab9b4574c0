#pragma once

class CCmdUI;
class CLumaretDoc;
class QWidget;

// A channel view's settings commands: Model Information, Optional Features and Port Devices.
// Each runs its dialog modally; all are refused while a transfer runs, since a modal dialog would
// hold the transfer's passes until it closed.
class ViewSettingsCommands {
public:
    // `view` (not owned) owns this object; `document` is the view's.
    ViewSettingsCommands(QWidget* view, CLumaretDoc& document) : view_(view), document_(document) {}

    // The view's command hook: true when the command is one of these.
    bool OnCommand(int id);
    // Always enabled: a refusal during a transfer comes with its message.
    bool OnUpdateCommand(CCmdUI& ui) const;

    void OnModelInformation();
    void OnOptionalFeatures();
    void OnPortDevices();

private:
    QWidget* view_;
    CLumaretDoc& document_;
};
