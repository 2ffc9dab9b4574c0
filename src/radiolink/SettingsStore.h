#pragma once

#include <QString>

// The program's name: the caption of message boxes that name none, and with kSettingsOrganization
// the name of the settings store that the window program, the command-line tool and the port
// mapping share.
inline const QString kApplicationName =
    QStringLiteral("MERIXA\u00AE RK-350A Version 8.0 Radio Programming Software");
inline const QString kSettingsOrganization =
    QStringLiteral("Local AppWizard-Generated Applications");
