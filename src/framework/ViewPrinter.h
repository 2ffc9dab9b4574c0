#pragma once

#include <QString>

class CView;
class QPrinter;

// Prints a view's pages: all of them, or the printer's page range when one is set.
class ViewPrinter {
public:
    // False when the printer could not be started.
    static bool Print(const CView& view, QPrinter& printer);
    // The same pages into a PDF file; false, with the reason in `error`, when it cannot be written.
    static bool PrintToPdf(const CView& view, const QString& path, QString& error);
};
