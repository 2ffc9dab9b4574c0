#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;
class ToneNameTable;

// The short help F1 opens beside the channel windows: what each column of the table takes, the
// keys, and where the README lies. Modeless; the program keeps one and raises it again.
class CHelpDlg : public QDialog {
    Q_OBJECT
public:
    CHelpDlg(const ToneNameTable& tones, QWidget* parent = nullptr);

    // The help as shown, in HTML; `readme` is the README's path, or empty when none was found.
    static QString HelpText(const ToneNameTable& tones, const QString& readme);
    // The README that came with this program: installed beside it in share/doc/rk350, or in the
    // source folder that holds its build folder; empty when neither exists.
    static QString FindReadme();

    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};
