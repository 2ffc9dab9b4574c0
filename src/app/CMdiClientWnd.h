#pragma once

#include <QMdiArea>

// The area behind the channel windows: bitmap 130 tiled from its top-left corner, tiles cut off
// at the right and bottom edges.
class CMdiClientWnd : public QMdiArea {
    Q_OBJECT
public:
    explicit CMdiClientWnd(QWidget* parent = nullptr);

    // Lines the minimised windows up along the bottom edge, left to right.
    void ArrangeIcons();
};
