#pragma once

#include <QObject>
#include <QTimer>

class CLumaretApp;
class SingleInstance;

// Opens the files handed over to `instance` in `app`, one at a time from the main loop. While a
// transfer runs or a modal dialog is open, they wait until it has ended.
class HandOverOpener : public QObject {
    Q_OBJECT
public:
    HandOverOpener(CLumaretApp& app, SingleInstance& instance);

private:
    bool Busy() const;
    void OpenNext();

    CLumaretApp& app_;
    SingleInstance& instance_;
    QTimer next_;
    bool opening_ = false;
};
