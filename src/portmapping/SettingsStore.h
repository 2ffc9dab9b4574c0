#pragma once

#include <QSettings>
#include <QString>

#include "core/ApplicationName.h"

// The settings store that the window program, the command-line tool and the port mapping share.
inline const QString kSettingsOrganization =
    QStringLiteral("Local AppWizard-Generated Applications");

inline QSettings SharedSettings() {
    return QSettings(kSettingsOrganization, QString::fromUtf8(kApplicationName));
}
