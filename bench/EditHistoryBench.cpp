// The window's undo history on a full 200-row table, in-process and offscreen: undo and redo of a
// 200-row paste and a sort of 200 rows, each until the table is painted again, a full repaint of
// the table in band-warning colours, and what an undo history of 1000 full-table steps costs the
// process in memory.
#include <malloc.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchFigures.h"
#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "files/ChannelClipboardText.h"
#include "grid/CMSFlexGrid.h"
#include "image/RowCommands.h"
#include "table/CLumaretView.h"
#include "table/ViewEditCommands.h"

namespace {

constexpr int kRounds = 200;
constexpr int kHistorySteps = 1000;
constexpr qint64 kGiveUpMs = 1000;

// Set when a change was never painted: its figure means nothing.
bool unpainted = false;

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }

private:
    QWidget* widget_;
};

// Runs `change`, then events until the table has been painted; the time it all took, in ms.
template <typename Change>
double UntilPainted(PaintCounter& counter, Change change) {
    const int before = counter.paints;
    QElapsedTimer clock;
    clock.start();
    change();
    // A change the table does not show would wait for ever: give up after a second.
    while (counter.paints == before) {
        if (clock.elapsed() > kGiveUpMs) {
            unpainted = true;
            break;
        }
        QCoreApplication::processEvents();
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// One figure in ms with the target its median is held to.
void Print(const char* what, const std::vector<double>& millis, const char* target) {
    const BenchFigures f = Summarise(millis);
    std::printf("  %-40s min %7.3f ms   median %7.3f ms   max %7.3f ms   target %s\n", what, f.min,
                f.median, f.max, target);
}

// The process's resident memory and the heap it uses, in bytes.
struct Memory {
    double resident;
    double heap;
};

Memory MemoryNow() {
    malloc_trim(0);
    long pages = 0;
    long residentPages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &residentPages) != 2) {
            residentPages = 0;
        }
        std::fclose(statm);
    }
    return {static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)),
            static_cast<double>(mallinfo2().uordblks)};
}

// The clipboard text of all 200 rows of `image`, each row's name changed by `round`, so every
// paste changes every row.
QString PlanText(const MemoryImage& image, int round) {
    std::vector<Channel> cells = DecodeChannels(image, kRecordCount);
    for (Channel& row : cells) {
        row.name = ChannelName("R" + std::to_string(round % 10000));
    }
    return QString::fromStdString(FormatClipboardRows(cells, RowsOf({0, kRecordCount})));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());  // the commits' image dump lands there
    CLumaretApp app;
    if (!app.InitInstance({})) {
        return 1;
    }
    auto* view = qobject_cast<CLumaretView*>(app.MainFrame()->GetActiveView());
    CLumaretDoc& document = *view->GetDocument();
    document.Image() = FullChannelImage();
    document.FillGridFromImage(kRecordCount);
    CMSFlexGrid& grid = *view->Grid();
    PaintCounter paints(grid.viewport());
    QCoreApplication::processEvents();

    std::printf("undo history, full 200-row table, %d rounds, until the table is painted:\n",
                kRounds);
    std::vector<double> paste;
    std::vector<double> undo;
    std::vector<double> redo;
    grid.SetRow(1);
    for (int i = 0; i < kRounds; ++i) {
        QGuiApplication::clipboard()->setText(PlanText(document.Image(), i));
        paste.push_back(UntilPainted(paints, [&] { view->EditCommands().OnEditPaste(); }));
        undo.push_back(UntilPainted(paints, [&] { document.Undo(); }));
        redo.push_back(UntilPainted(paints, [&] { document.Redo(); }));
    }
    Print("paste of 200 rows (from the clipboard)", paste, "<= 3 ms");
    Print("undo of that paste", undo, "<= 3 ms");
    Print("redo of that paste", redo, "< 10 ms");

    // Distinct names again, so each sort changes the order.
    document.FillGridFromImage(kRecordCount);
    document.UndoStack().clear();
    std::vector<double> sort;
    std::vector<double> sortUndo;
    const RowList all = RowsOf(RowBlock::FromTo(1, kRecordCount - 1));
    for (int i = 0; i < kRounds; ++i) {
        const SortKey key = i % 2 == 0 ? SortKey::Name : SortKey::Rx;
        sort.push_back(UntilPainted(paints, [&] {
            (void)document.ApplyRowCommand(QStringLiteral("Sort"), [&](ChannelRows& rows) {
                return SortRows(rows, all, key);
            });
        }));
        sortUndo.push_back(UntilPainted(paints, [&] { document.Undo(); }));
        document.Redo();
    }
    Print("sort of 199 rows", sort, "< 10 ms");
    Print("undo of that sort", sortUndo, "< 10 ms");

    // Every RX and TX cell (400-425 MHz) lies outside the VHF band: all of them in warning colours.
    document.Image()[Settings::BandIndex] = 0;
    std::vector<double> repaint;
    for (int i = 0; i < kRounds; ++i) {
        repaint.push_back(UntilPainted(paints, [&] { grid.viewport()->update(); }));
    }
    Print("full repaint with band colours", repaint, "<= 2 ms");

    document.UndoStack().clear();
    const Memory before = MemoryNow();
    for (int i = 0; i < kHistorySteps; ++i) {
        QGuiApplication::clipboard()->setText(PlanText(document.Image(), i + 1));
        view->EditCommands().OnEditPaste();
    }
    const Memory after = MemoryNow();
    std::printf(
        "undo history of %d full-table pastes (%d steps kept): process memory +%.1f MB "
        "resident, +%.1f MB heap\n",
        kHistorySteps, document.UndoStack().count(), (after.resident - before.resident) / 1e6,
        (after.heap - before.heap) / 1e6);
    std::printf("  target: under 20 MB\n");
    if (unpainted) {
        std::printf("  a change was never painted: the figures above are wrong\n");
    }
    return document.UndoStack().count() == kHistorySteps && !unpainted ? 0 : 1;
}
