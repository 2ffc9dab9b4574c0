#pragma once

#include <QString>

// Command routing: a command goes to the active view, then its document, then the frames and the
// application, until one target handles it. A command that no target on the route handles is shown
// unavailable.

// The state of one command's menu item and toolbar button, filled by an update handler.
class CCmdUI {
public:
    explicit CCmdUI(int id) : id_(id) {}
    int Id() const { return id_; }
    void Enable(bool on = true) { enabled_ = on; }
    void SetCheck(bool on = true) { checked_ = on; }
    // A caption of the handler's own; the key names after a tab in the item's caption stay.
    void SetText(const QString& text) { text_ = text; }
    bool IsEnabled() const { return enabled_; }
    bool IsChecked() const { return checked_; }
    const QString& Text() const { return text_; }

private:
    int id_;
    bool enabled_ = true;
    bool checked_ = false;
    QString text_;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Carries out command `id`; false when this target has no handler for it.
    virtual bool OnCommand(int id) { return (void)id, false; }
    // Fills the command's state; false when this target has no handler for it (the route goes on).
    virtual bool OnUpdateCommand(CCmdUI& ui) { return (void)ui, false; }
};
