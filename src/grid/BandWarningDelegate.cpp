/*
 * A single check, WarningFor, decides whether a cell's frequency falls outside the document's
 * band, and both the painting and the tooltip go by its text, so a cell takes the warning colours
 * exactly when there is a tooltip to explain them.
 */
#include "grid/BandWarningDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "document/CLumaretDoc.h"
#include "document/ChannelTable.h"
#include "grid/CMSFlexGrid.h"
#include "image/BandCheck.h"
#include "image/ChannelRow.h"

BandWarningDelegate::BandWarningDelegate(const CLumaretDoc& document, QObject* parent)
    : QStyledItemDelegate(parent), document_(document) {}

QString BandWarningDelegate::WarningFor(const QModelIndex& index) const {
    const int column = CMSFlexGrid::ColOfIndex(index);
    if (column != ColumnRx && column != ColumnTx) {
        return {};
    }
    const std::optional<FrequencyBand> band = BandOf(document_.Image()[Settings::BandIndex]);
    // No band found means nothing to compare with, so no cell is marked.
    if (!band) {
        return {};
    }
    const QVariant units = index.data(ChannelTable::FrequencyRole);
    // Without the validity check a cell that has no frequency would be read as 0 and compared with
    // the band.
    if (!units.isValid() || !LiesOutside(*band, Frequency(units.toLongLong()))) {
        return {};
    }
    return QStringLiteral("Outside the band %1 set in Model Information")
        .arg(QString::fromUtf8(band->entry));
}

void BandWarningDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    // The base class takes the background from the model, so the warning colours have to be set
    // after it.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!WarningFor(index).isEmpty()) {
        option->palette.setColor(QPalette::Text, kWarningText);
        option->backgroundBrush = kWarningBackground;
    }
}

bool BandWarningDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip) {
        const QString warning = WarningFor(index);
        if (!warning.isEmpty()) {
            QToolTip::showText(event->globalPos(), warning, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
