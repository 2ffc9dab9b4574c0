/*
 * Reads and stores one on/off choice in QSettings.
 */
#include "transfer/VerifyAfterWriting.h"

#include <QSettings>

#include "radiolink/SettingsStore.h"

namespace {

const QString kKey = QStringLiteral("Transfer/VerifyAfterWriting");

}  // namespace

bool VerifyAfterWriting() {
    return QSettings(kSettingsOrganization, kApplicationName).value(kKey, false).toBool();
}

void SetVerifyAfterWriting(bool on) {
    QSettings settings(kSettingsOrganization, kApplicationName);
    settings.setValue(kKey, on);
    // Writes the choice out now instead of waiting for a later flush by QSettings.
    settings.sync();
}
