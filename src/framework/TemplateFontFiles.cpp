/*
 * Registers a font file with Qt once per process: the static's initializer runs on the first call
 * only.
 */
#include "framework/TemplateFontFiles.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

void LoadTemplateFontFiles() {
    static const bool loaded = [] {
        const QString path = QString::fromLatin1(kTahomaFontFile);
        return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
    }();
    Q_UNUSED(loaded);
}
