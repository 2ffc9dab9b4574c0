/*
 * Draws a view page by page through one painter, on whatever printer it is given. The PDF entry
 * point only sets up a printer that writes to a file and hands it to the general one, turning
 * failure into a message.
 */
#include "framework/ViewPrinter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "framework/CView.h"

bool ViewPrinter::Print(const CView& view, QPrinter& printer) {
    const int count = view.PrintPageCount();
    int first = 1;
    int last = count;
    // Qt reports page 0 when no range is set. A range of 2 to 9 on a 5-page view prints 2 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRect pageRect = painter.viewport();
    for (int page = first; page <= last; ++page) {
        // The painter already starts on a fresh page, so a break is needed only between pages.
        if (page > first) {
            printer.newPage();
        }
        view.PrintPage(painter, pageRect, page);
    }
    return painter.end();
}

bool ViewPrinter::PrintToPdf(const CView& view, const QString& path, QString& error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!Print(view, printer)) {
        error = QStringLiteral("Cannot write %1.").arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    return true;
}
