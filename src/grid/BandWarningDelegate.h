#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class CLumaretDoc;

// Draws an RX or TX cell whose frequency lies outside the band the document's BandIndex names in
// the warning colours, with a tooltip naming the band; every other cell as the grid draws it. It
// reads the cells' frequencies (ChannelTable::FrequencyRole) and the band when it paints, so
// edits, fills and a new band show at once.
class BandWarningDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static inline const QColor kWarningText = QColor(0xB0, 0x00, 0x00);
    static inline const QColor kWarningBackground = QColor(0xFF, 0xE4, 0xE1);

    // `document` (not owned) outlives the delegate.
    BandWarningDelegate(const CLumaretDoc& document, QObject* parent);

    // The tooltip of the grid cell at `index`: "Outside the band ENTRY set in Model Information"
    // for a frequency outside the band, else empty.
    QString WarningFor(const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const CLumaretDoc& document_;
};
