#include "app/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "core/ApplicationName.h"
#include "framework/MessageBox.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About MERIXA"));
    auto* icon = new QLabel;
    icon->setPixmap(QPixmap(QStringLiteral(":/app/icon128.png")));
    auto* name = new QLabel(QString::fromUtf8(kApplicationName));
    auto* copyright = new QLabel(QStringLiteral("Copyright (C) 2026"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(copyright, 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
    // The dialog takes its size from the layout and the user cannot change it, so a longer name
    // widens the box without a resize here.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
