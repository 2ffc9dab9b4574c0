/*
 * Builds the help as one HTML text and shows it in a text browser with a Close button. HelpText
 * joins fixed sentences with words taken from the channel tables and the tone table, so the lists
 * of tones, power levels and lock texts follow the data the program itself uses. FindReadme looks
 * for the README near the running program, and the constructor passes its answer to HelpText,
 * which writes either a link or a hint where to look. Both are static and need no dialog.
 */
#include "app/CHelpDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "image/ChannelRow.h"
#include "image/ChannelVocabulary.h"
#include "image/ToneNameTable.h"

namespace {

// The column's enum value is the index into the header texts, so the two must keep the same order.
QString Header(ChannelColumn column) {
    return QString::fromLatin1(kChannelHeaderTexts[static_cast<std::size_t>(column)]);
}

// Takes any range of C strings, such as the power and lock tables, and joins them with commas for
// one table cell.
QString Words(const auto& words) {
    QStringList list;
    for (const char* word : words) {
        list << QString::fromLatin1(word);
    }
    return list.join(QStringLiteral(", "));
}

// The CTCSS entries as the list holds them, and the DCS codes without their letters, ascending.
QString CtcssTones(const ToneNameTable& tones) {
    QStringList list;
    // The end is the first normal DCS entry, so the CTCSS block may grow or shrink without a
    // change here.
    for (int i = ToneNameTable::kFirstCtcss; i < ToneNameTable::kFirstDcsNormal; ++i) {
        list << QString::fromStdString(tones[i]);
    }
    return list.join(QStringLiteral(" "));
}

QString DcsCodes(const ToneNameTable& tones) {
    QStringList list;
    for (int i = ToneNameTable::kFirstDcsInverted; i < tones.size(); ++i) {
        // Takes the three characters after the leading letter: D023I gives 023. The loop starts at
        // the inverted block and so passes over the normal one, which keeps the normal entries out
        // of the list.
        list << QString::fromStdString(tones[i]).mid(1, 3);
    }
    return list.join(QStringLiteral(" "));
}

// Both texts go in as HTML, so a caller must escape characters such as < itself. The two-argument
// arg fills both markers in one pass; a text that holds %2 is not taken for a marker.
QString Row(const QString& what, const QString& takes) {
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(what, takes);
}

}  // namespace

CHelpDlg::CHelpDlg(const ToneNameTable& tones, QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser) {
    setWindowTitle(QStringLiteral("RK-350 Help"));
    // A click on the README link is handed to the desktop instead of replacing the help in this
    // browser.
    browser_->setOpenExternalLinks(true);
    browser_->setHtml(HelpText(tones, FindReadme()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // A Close button has the reject role, so the box emits rejected and not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The browser was made without a parent; adding it to the layout of this dialog gives it one,
    // and with that an owner.
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(560, 600);
}

// The order of the calls is the order on the page: the columns, the keys, then the README. A table
// opened by one piece of text is closed by a later one, so a new Row belongs between the two.
QString CHelpDlg::HelpText(const ToneNameTable& tones, const QString& readme) {
    QString html = QStringLiteral("<h3>The channel table</h3><table cellspacing=4>");
    html += Row(Header(ColumnRx) + QStringLiteral(", ") + Header(ColumnTx),
                QStringLiteral("MHz from 100 to 600, on a 5 kHz or 6.25 kHz raster (146.52, "
                               "433.00625); a decimal comma is read as the point (146,52). The "
                               "first frequency of an empty row brings OFF, OFF, High and Lock, "
                               "and RX is copied to TX. A frequency refused changes nothing: its "
                               "editor opens again for retyping, and Escape keeps the cell."));
    html += Row(Header(ColumnDecodeTone) + QStringLiteral(", ") + Header(ColumnEncodeTone),
                QStringLiteral("OFF; a CTCSS tone in Hz, also typed by its value (100 for 100.0); "
                               "or a DCS code: D, three digits and N (normal) or I (inverted), as "
                               "D023N. A text that names no tone is stored as OFF."));
    html += Row(QStringLiteral("CTCSS tones"), CtcssTones(tones));
    html += Row(QStringLiteral("DCS codes"), DcsCodes(tones));
    html += Row(Header(ColumnPower), Words(kPowerTexts));
    html += Row(Header(ColumnLock), Words(kLockTexts));
    html += Row(Header(ColumnName),
                QStringLiteral("Up to %1 characters: 0-9, A-Z, - and _ (letters are stored in "
                               "upper case).")
                    .arg(kNameLength));
    html += QStringLiteral(
        "</table><p>Tones, power, lock and name are kept only on a row with a "
        "frequency.</p>");

    html += QStringLiteral("<h3>Keys</h3><table cellspacing=4>");
    html += Row(QStringLiteral("A character"),
                QStringLiteral("opens the cell's editor with it (the lock opens by a click)."));
    html += Row(QStringLiteral("Enter"),
                QStringLiteral("takes the value and opens the next editor: RX, TX, the two tones, "
                               "power, then the next row's RX; from the lock and the name, the "
                               "next row's RX."));
    html += Row(QStringLiteral("Tab"),
                QStringLiteral("in the name editor: takes the name and goes back to the table."));
    html += Row(QStringLiteral("Escape"),
                QStringLiteral("closes the editor; the cell keeps its value."));
    html += Row(QStringLiteral("A row label"),
                QStringLiteral("a click selects the row, Shift+click the rows up to it, Ctrl+click "
                               "adds or removes it; Shift+Up and Shift+Down extend the selection. "
                               "The right button opens the Edit commands."));
    html += Row(QStringLiteral("Ctrl+Z, Ctrl+Y"), QStringLiteral("undo, redo."));
    html += Row(QStringLiteral("Ctrl+X, Ctrl+C, Ctrl+V"),
                QStringLiteral("cut, copy and paste rows, as tab-separated text."));
    html += Row(QStringLiteral("Delete"),
                QStringLiteral("empties the selected rows, or the current cell."));
    html += Row(QStringLiteral("Ctrl+Insert, Ctrl+Delete"),
                QStringLiteral("inserts an empty row, deletes the selected rows."));
    html += Row(QStringLiteral("Ctrl+Up, Ctrl+Down"),
                QStringLiteral("moves the selected rows up or down."));
    html += Row(QStringLiteral("Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+P"),
                QStringLiteral("new, open, save, print."));
    html += Row(QStringLiteral("Ctrl+R, Ctrl+W, Ctrl+G"),
                QStringLiteral("read from the radio, write to the radio, edit data."));
    html += Row(QStringLiteral("Ctrl+F4"), QStringLiteral("closes the channel window."));
    html += Row(QStringLiteral("F1"), QStringLiteral("this help."));
    html += QStringLiteral(
        "</table><p>The editing keys work while the table, not an editor, has "
        "the focus. The ports of the Setup menu are chosen there (Alt+S); the "
        "keys its items show are not bound.</p>");

    html += QStringLiteral("<h3>More</h3><p>");
    if (readme.isEmpty()) {
        html += QStringLiteral(
            "The README (README.md) lies in the program's source folder and, "
            "once installed, in share/doc/rk350.");
    } else {
        html += QStringLiteral("The README: <a href=\"%1\">%2</a>")
                    .arg(QUrl::fromLocalFile(readme).toString(), readme.toHtmlEscaped());
    }
    html += QStringLiteral("</p>");
    return html;
}

// Both candidates are relative to the program's own folder, not to the current directory. A
// program in /usr/bin finds /usr/share/doc/rk350/README.md; one in /work/build/bin finds
// /work/README.md. The installed place is tried first and wins when both exist.
QString CHelpDlg::FindReadme() {
    const QDir programs(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {QStringLiteral("../share/doc/rk350/README.md"), QStringLiteral("../../README.md")}) {
        const QFileInfo readme(programs.filePath(candidate));
        if (readme.isFile()) {
            // Resolves the ".." parts, because the help shows this path to the user.
            return QDir::cleanPath(readme.absoluteFilePath());
        }
    }
    return {};
}
