#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Dialog templates are laid out in dialog units: a quarter of the dialog font's average character
// width across, an eighth of its height down. Placing controls through the font keeps the
// template's proportions whatever font the system substitutes for the one it names.
class DialogUnits {
public:
    // The template's font; families missing on the machine fall back to a metric-close one.
    static QFont TemplateFont(const QString& family, int pointSize);

    explicit DialogUnits(const QFont& font);

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;

    // Puts `control` at its template rectangle.
    void Place(QWidget* control, int x, int y, int width, int height) const;
    // A drop-down list's template height is its dropped-down height; closed it keeps its own.
    void PlaceList(QWidget* list, int x, int y, int width) const;

private:
    int baseWidth_;
    int baseHeight_;
};
