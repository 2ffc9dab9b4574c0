/*
 * Carries channel import and export from the menu command to the closing message box. An import
 * plans the file twice against the committed image, once at the Locations and once into the empty
 * rows, lets the user pick in one box, and hands the chosen rows to the document in a single call.
 * An export writes the channels of the committed image and names the rows the CSV cannot hold.
 * Both commands first ask RunningTransfer whether they must be refused. The helpers in the unnamed
 * namespace only build message text and change nothing.
 */
#include "table/ViewChannelCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "document/CLumaretDoc.h"
#include "files/BackupFolder.h"
#include "files/csv/ChannelCsvImport.h"
#include "files/csv/ChannelCsvWriter.h"
#include "framework/CCmdTarget.h"
#include "framework/CommandIds.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "image/BandCheck.h"
#include "image/ModelSettings.h"
#include "platform/AtomicFile.h"
#include "platform/WholeFile.h"
#include "transfer/RunningTransfer.h"

namespace {

const QString kFilter = QStringLiteral("Channel CSV (*.csv)");
const QString kImportCaption = QStringLiteral("Import Channels");
const QString kExportCaption = QStringLiteral("Export Channels");

// "1 channel", "3 channels".
QString Count(int n, const QString& singular) {
    // The plural just adds "s", so `singular` must be a noun that forms it that way.
    return QStringLiteral("%1 %2%3").arg(n).arg(singular, n == 1 ? QString() : QStringLiteral("s"));
}

// "1 line is", "2 lines are".
QString LinesAre(int n) {
    // Ends in the verb, so the caller appends what happened to the lines, such as " adjusted".
    return Count(n, QStringLiteral("line")) +
           (n == 1 ? QStringLiteral(" is") : QStringLiteral(" are"));
}

// "row 5", "rows 1 to 3, 7".
QString Rows(const std::vector<int>& records) {
    return (records.size() == 1 ? QStringLiteral("row ") : QStringLiteral("rows ")) +
           QString::fromStdString(RecordListText(records));
}

// Sorted by record, so that the message lists rows in table order whatever order the placement
// holds them in.
std::vector<int> PlacedRecords(const ChannelCsvPlacement& placement) {
    std::vector<int> records;
    for (const PlacedChannel& placed : placement.rows) {
        records.push_back(placed.record);
    }
    std::sort(records.begin(), records.end());
    return records;
}

// Every refused line and adjustment, one a line, as FILE:LINE: text.
QString NotesDetail(const ChannelCsvImport& import, const QString& file) {
    QStringList lines;
    for (const CsvLineNote& note : import.notes) {
        lines << QString::fromStdString(CsvNoteLine(file.toStdString(), note));
    }
    return lines.join(QLatin1Char('\n'));
}

// "2 lines are refused and left out, and 1 line is adjusted: the details list them."
QString NotesLine(const ChannelCsvImport& import) {
    QStringList parts;
    if (import.refusedLines > 0) {
        parts << LinesAre(import.refusedLines) + QStringLiteral(" refused and left out");
    }
    if (import.adjustedLines > 0) {
        parts << LinesAre(import.adjustedLines) + QStringLiteral(" adjusted");
    }
    // With neither refused nor adjusted lines the result is empty, and ImportSummary then adds no
    // line for it.
    return parts.isEmpty()
               ? QString()
               : parts.join(QStringLiteral(", and ")) + QStringLiteral(": the details list them.");
}

// What the import box says of `import` into the table, at the Locations or into the empty rows.
MessageBoxTexts ImportSummary(const ChannelCsvImport& import, const QString& file,
                              const std::optional<FrequencyBand>& band, bool intoEmptyRows,
                              bool noLocationColumn) {
    QStringList lines;
    const int channels = static_cast<int>(import.placement.rows.size());
    // Zero is possible here: ImportFile gives up only when both plans are empty, so one of them
    // may be empty while the other still has channels to offer.
    if (channels == 0) {
        lines << (intoEmptyRows
                      ? QStringLiteral("No channel of %1 can be imported into the empty rows.")
                      : QStringLiteral("No channel of %1 can be imported at its Location."))
                     .arg(file);
    } else {
        // Reads, for instance, "Import 2 channels from a.csv into the empty rows 4, 9?"; at the
        // Locations the words "the empty" fall away.
        lines << QStringLiteral("Import %1 from %2 into %3%4?")
                     .arg(Count(channels, QStringLiteral("channel")), file,
                          intoEmptyRows ? QStringLiteral("the empty ") : QString(),
                          Rows(PlacedRecords(import.placement)));
    }
    if (noLocationColumn) {
        lines << QStringLiteral(
                     "%1 has no Location column, so its channels go into the empty rows.")
                     .arg(file);
    }
    // Said even when nothing is lost, so that the user need not infer it. Without channels there
    // is nothing to overwrite and the line is dropped.
    if (channels > 0) {
        const std::vector<int>& overwritten = import.overwritten;
        lines << (overwritten.empty()
                      ? QStringLiteral("No row that holds a channel now is overwritten.")
                      : QStringLiteral("This overwrites the %1 now in %2.")
                            .arg(overwritten.size() == 1 ? QStringLiteral("channel")
                                                         : QStringLiteral("channels"),
                                 Rows(overwritten)));
    }
    // "Of them" refers to the channels counted in the first line. Without a known band there is no
    // name to show, so the line is left out.
    if (import.outsideBand > 0 && band) {
        lines << QStringLiteral("%1 of them %2 outside the band %3 set in Model Information.")
                     .arg(import.outsideBand)
                     .arg(import.outsideBand == 1 ? QStringLiteral("lies") : QStringLiteral("lie"),
                          QString::fromUtf8(band->entry));
    }
    const QString notes = NotesLine(import);
    if (!notes.isEmpty()) {
        lines << notes;
    }
    // The summary is the text of the box and the line by line notes are its detail.
    return {lines.join(QLatin1Char('\n')), NotesDetail(import, file)};
}

}  // namespace

// False tells the caller that the id is not one of these two commands.
bool ViewChannelCsv::OnCommand(int id) {
    switch (id) {
        case Cmd::ImportChannels:
            OnImportChannels();
            return true;
        case Cmd::ExportChannels:
            OnExportChannels();
            return true;
        default:
            return false;
    }
}

// Both commands stay enabled even during a transfer, since the handlers make that check themselves
// when they run.
bool ViewChannelCsv::OnUpdateCommand(CCmdUI& ui) const {
    switch (ui.Id()) {
        case Cmd::ImportChannels:
        case Cmd::ExportChannels:
            ui.Enable(true);
            return true;
        default:
            return false;
    }
}

void ViewChannelCsv::OnImportChannels() {
    // Asked before the dialog opens, so that a refused import does not make the user choose a file
    // first.
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    const QString path = GetOpenFileName(view_->window(), kFilter, QString(), kImportCaption);
    // An empty path means that no file was chosen, and the command ends without a message.
    if (!path.isEmpty()) {
        ImportFile(path);
    }
}

// The document changes only in the SetRowsAsOneStep call at the end; a return before it leaves the
// table as it was.
void ViewChannelCsv::ImportFile(const QString& path) {
    // One byte beyond the largest file the reader takes is enough for it to refuse the file.
    const Result<std::string> text = ReadWholeFile(QFile::encodeName(path).toStdString(),
                                                   kMaxChannelCsvSize + 1, FileKinds::RegularOnly);
    if (!text) {
        Warn(kImportCaption, QString::fromStdString(text.error()));
        return;
    }
    const QString file = QFileInfo(path).fileName();
    // Count, image and band are taken once, so both plans and every text in the box describe the
    // same state of the table.
    const int n = document_.ChannelCount();
    const MemoryImage table = document_.CommittedImage();
    const std::optional<FrequencyBand> band = BandOf(table[Settings::BandIndex]);
    // The last argument picks the placement: false for the Locations, true for the empty rows.
    // Both plans are made up front so that the choice in the box can switch between them at once.
    const ChannelCsvImport atLocations = PlanChannelCsvImport(text.value(), table, n, false);
    const ChannelCsvImport intoEmptyRows = PlanChannelCsvImport(text.value(), table, n, true);
    // Without a Location column the empty rows are the only place the channels can go.
    const bool noLocationColumn = atLocations.fileRefusal && !intoEmptyRows.fileRefusal;
    const ChannelCsvImport& first = noLocationColumn ? intoEmptyRows : atLocations;
    if (first.fileRefusal) {
        Warn(kImportCaption,
             QString::fromStdString(CsvNoteLine(file.toStdString(), *first.fileRefusal)));
        return;
    }
    // One plan with channels is enough to go on: a file with no usable Location can still fill the
    // empty rows.
    if (atLocations.placement.rows.empty() && intoEmptyRows.placement.rows.empty()) {
        QString refusal = QStringLiteral("%1 holds no channel that can be imported.").arg(file);
        if (first.refusedLines > 0) {
            refusal += QStringLiteral("\n%1 refused: the details say why.")
                           .arg(LinesAre(first.refusedLines));
        }
        Warn(kImportCaption, refusal, NotesDetail(first, file));
        return;
    }

    // The placement in force, read after the box closes. It starts as true without a Location
    // column, where no choice is offered and it stays so.
    bool append = noLocationColumn;
    MessageBoxRequest request;
    const MessageBoxTexts shown = ImportSummary(first, file, band, append, noLocationColumn);
    request.text = shown.text;
    request.detail = shown.detail;
    request.caption = kImportCaption;
    request.buttons = MessageButtons::OkCancel;
    request.icon = MessageIcon::Information;
    request.owner = view_->window();
    if (!noLocationColumn) {
        request.choice = QStringLiteral("Put the channels into the empty rows instead");
        // Captures locals by reference, so it must not be called once this function has returned.
        // It records the choice and returns the matching text and details for the box. The last
        // argument can be false because the choice exists only for files with a Location column.
        request.choiceChanged = [&](bool checked) {
            append = checked;
            return ImportSummary(checked ? intoEmptyRows : atLocations, file, band, checked, false);
        };
    }
    if (ShowMessageBox(request) != MessageResult::Ok) {
        return;
    }
    CLumaretDoc::RecordRows rows;
    // Takes the rows of the plan the user last saw described.
    for (const PlacedChannel& placed : (append ? intoEmptyRows : atLocations).placement.rows) {
        rows.emplace_back(placed.record, placed.cells);
    }
    // The rows go in together under one name, such as "Import a.csv", rather than in one call for
    // each row.
    if (const Status set = document_.SetRowsAsOneStep(QStringLiteral("Import %1").arg(file), rows);
        !set) {
        Warn(kImportCaption, QString::fromStdString(set.error()));
    }
}

void ViewChannelCsv::OnExportChannels() {
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    // A name only: the dialog starts in the folder last used.
    const QString documentPath = document_.PathName();
    // Only the last suffix is dropped: a document "club.v2.dat" suggests "club.v2.csv". A document
    // without a path lends its title instead.
    const QString suggested =
        (documentPath.isEmpty() ? document_.Title() : QFileInfo(documentPath).completeBaseName()) +
        QStringLiteral(".csv");
    QString path = GetSaveFileName(view_->window(), kFilter, suggested, kExportCaption);
    if (path.isEmpty()) {
        return;
    }
    // The comparison ignores case, so "A.CSV" stays as it is, while "a.txt" becomes "a.txt.csv".
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".csv");
    }
    ExportFile(path);
}

void ViewChannelCsv::ExportFile(const QString& path) {
    // Tested before anything is written, and on the final path, with the suffix already added.
    if (IsInBackupFolder(QFile::encodeName(path).toStdString())) {
        Warn(kExportCaption, QString::fromUtf8(kBackupsKeptText));
        return;
    }
    const int n = document_.ChannelCount();
    // The source is the committed image, not the cells of the grid.
    const ChannelCsvExport csv = WriteChannelCsv(document_.CommittedImage(), n);
    const Status written = WriteFileAtomically(QFile::encodeName(path).toStdString(), csv.text);
    if (!written) {
        // The path leads the message, in the separators of the platform, so that the user sees
        // which file failed.
        Warn(kExportCaption, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                          QString::fromStdString(written.error())));
        return;
    }
    const int exported = csv.channelCount;
    QString text = QStringLiteral("%1 %2 exported to %3.")
                       .arg(Count(exported, QStringLiteral("channel")),
                            exported == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                            QFileInfo(path).fileName());
    // The file has been written by now; this only adds which rows are not in it, as in "Row 5 has
    // a TX but no RX frequency".
    if (!csv.leftOut.empty()) {
        const bool one = csv.leftOut.size() == 1;
        QString rows = Rows(csv.leftOut);
        // Rows() starts in lower case for use within a sentence, but here it opens one. Its result
        // always begins with "row", so the first character exists.
        rows[0] = rows[0].toUpper();
        text += QStringLiteral(
                    "\n%1 %2 a TX but no RX frequency, which the channel CSV cannot "
                    "hold: %3 left out.")
                    .arg(rows, one ? QStringLiteral("has") : QStringLiteral("have"),
                         one ? QStringLiteral("it is") : QStringLiteral("they are"));
    }
    MessageBoxRequest request;
    request.text = text;
    request.caption = kExportCaption;
    // Rows left out turn the report into a warning although the export succeeded.
    request.icon = csv.leftOut.empty() ? MessageIcon::Information : MessageIcon::Warning;
    request.owner = view_->window();
    ShowMessageBox(request);
}

// Sets no buttons, so the box keeps the default of the request, and the result is ignored as there
// is nothing to choose.
void ViewChannelCsv::Warn(const QString& caption, const QString& text,
                          const QString& detail) const {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.detail = detail;
    request.icon = MessageIcon::Warning;
    request.owner = view_->window();
    ShowMessageBox(request);
}
