/*
 * Converts dialog units to pixels from two measurements of a font, taken once in the constructor.
 * Measure with the font the dialog really uses, or controls and text will not match in size.
 */
#include "framework/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

#include "framework/TemplateFontFiles.h"

namespace {

// Rounded a * b / c, as the window system scales dialog units.
int ScaleRounded(int a, int b, int c) {
    // Adding half the divisor rounds halves up: 7 * 6 / 4 is 10.5, computed as (84 + 4) / 8 = 11.
    // The long long keeps the product from overflowing int.
    return static_cast<int>((static_cast<long long>(a) * b * 2 + c) / (2LL * c));
}

}  // namespace

QFont DialogUnits::TemplateFont(const QString& family, int pointSize) {
    LoadTemplateFontFiles();
    QFont font;
    // Liberation Sans is close to the template fonts in width; DejaVu Sans is always there.
    font.setFamilies(
        QStringList{family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(pointSize);
    return font;
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The rounded average over 52 letters: a width of 340 gives 340 / 26 = 13, then 14 / 2 = 7.
    baseWidth_ = (alphabet / 26 + 1) / 2;
    baseHeight_ = metrics.height();
}

int DialogUnits::X(int units) const {
    return ScaleRounded(units, baseWidth_, 4);
}

int DialogUnits::Y(int units) const {
    return ScaleRounded(units, baseHeight_, 8);
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
    return QRect(X(x), Y(y), X(width), Y(height));
}

QSize DialogUnits::Size(int width, int height) const {
    return QSize(X(width), Y(height));
}

void DialogUnits::Place(QWidget* control, int x, int y, int width, int height) const {
    control->setGeometry(Rect(x, y, width, height));
}

void DialogUnits::PlaceList(QWidget* list, int x, int y, int width) const {
    // The size hint is already in pixels, so it is not scaled.
    list->setGeometry(X(x), Y(y), X(width), list->sizeHint().height());
}
