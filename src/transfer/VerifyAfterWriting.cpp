/*
 * Keeps one on/off choice under a single settings key, false while nothing is stored.
 */
#include "transfer/VerifyAfterWriting.h"

#include <QSettings>

#include "portmapping/SettingsStore.h"

namespace {

const QString kKey = QStringLiteral("Transfer/VerifyAfterWriting");

}  // namespace

bool VerifyAfterWriting() {
    return SharedSettings().value(kKey, false).toBool();
}

void SetVerifyAfterWriting(bool on) {
    QSettings settings(kSettingsOrganization, QString::fromUtf8(kApplicationName));
    settings.setValue(kKey, on);
    // Writes the value out now instead of waiting for the event loop.
    settings.sync();
}
