#pragma once

#include <QDialog>

// Dialog 100: the program's icon, name, version and copyright.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
