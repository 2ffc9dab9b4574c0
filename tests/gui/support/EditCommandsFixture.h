#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <vector>

#include "ChannelTableFixture.h"
#include "ScriptedDialogRunner.h"
#include "image/ChannelRow.h"

// The program on a document that holds a small channel plan, every row with bytes of its own that
// the table does not show, so that a row command that loses or mixes a row's bytes shows. Selects
// rows through clicks on their labels and runs the Edit commands through real keys and menu items.
class EditCommandsFixture : public ChannelTableFixture {
protected:
    // The plan's rows from record 0 ("Pr") on, as the table shows them (no tone shows empty);
    // every other row is empty.
    static std::vector<ChannelRowTexts> Plan() {
        return {
            {{"146.52000", "146.52000", "", "", "High", "Lock", "CALL"}},
            {{"145.50000", "145.50000", "88.5", "88.5", "Low", "UnLock", "ALPHA"}},
            {{"438.50000", "431.50000", "D023N", "D023N", "Middle", "Lock", "RPT"}},
            {{"145.00000", "145.00000", "", "", "High", "Lock", "BRAVO"}},
            {{"440.00000", "440.00000", "100.0", "", "Low", "Lock", ""}},
            {{"", "", "", "", "", "", ""}},
            {{"", "", "", "", "", "", "NAME"}},
            {{"433.00000", "433.00000", "", "", "High", "UnLock", "ZULU"}},
        };
    }

    // The bits of byte 12 beside power and lock, and bytes 13 to 15, of record r.
    static std::array<std::uint8_t, 4> HiddenBytes(int r) {
        return {static_cast<std::uint8_t>(0xC7 & (r * 37 + 1)), static_cast<std::uint8_t>(r),
                static_cast<std::uint8_t>(r ^ 0x5A), static_cast<std::uint8_t>(0xA0 + r % 16)};
    }

    static MemoryImage PlanImage(int rows = kRecordCount) {
        MemoryImage image = MemoryImage::NewImage();
        for (int r = 0; r < kRecordCount; ++r) {
            const std::array<std::uint8_t, 4> hidden = HiddenBytes(r);
            image.Record(r)[12] = hidden[0] | 0x38;
            image.Record(r)[13] = hidden[1];
            image.Record(r)[14] = hidden[2];
            image.Record(r)[15] = hidden[3];
        }
        const std::vector<ChannelRowTexts> plan = Plan();
        for (std::size_t r = 0; r < plan.size(); ++r) {
            EncodeChannelRow(image, static_cast<int>(r), plan[r]);
        }
        image[Settings::ModelType] = rows == kRecordCount ? 0 : 4;
        return image;
    }

    void SetUp() override {
        ChannelTableFixture::SetUp();
        ShowPlan(kRecordCount);
    }

    // The document holds the plan (with `rows` table rows), unmodified, with no undo history.
    void ShowPlan(int rows) {
        (void)document->CommittedCells();
        document->Image() = PlanImage(rows);
        document->SetChannelCount(rows);
        document->FillGridFromImage(rows);
        document->UndoStack().clear();
        document->SetModifiedFlag(false);
        grid->SetRow(1);
        grid->SetCol(ColumnRx);
        grid->setFocus();
    }

    // What a step must restore: the image's bytes, the cells and the row count.
    struct State {
        MemoryImage image;
        std::vector<Channel> cells;
        int channelCount = 0;
        bool operator==(const State&) const = default;
    };

    State Now() const {
        const auto cells = document->Table().Cells();
        return {document->Image(), {cells.begin(), cells.end()}, document->ChannelCount()};
    }

    // The first difference between two states, for a failure's message.
    static std::string Difference(const State& a, const State& b) {
        if (a.channelCount != b.channelCount) {
            return "ChannelCount " + std::to_string(a.channelCount) + " vs " +
                   std::to_string(b.channelCount);
        }
        for (std::size_t i = 0; i < kImageSize; ++i) {
            if (a.image[i] != b.image[i]) {
                return "image byte " + std::to_string(i) + ": " + std::to_string(a.image[i]) +
                       " vs " + std::to_string(b.image[i]);
            }
        }
        for (std::size_t r = 0; r < std::min(a.cells.size(), b.cells.size()); ++r) {
            if (a.cells[r] != b.cells[r]) {
                return "cells of record " + std::to_string(r);
            }
        }
        return a.cells.size() == b.cells.size() ? "" : "number of rows";
    }

    // A click on the label of grid row `row`.
    void ClickLabel(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    Qt::MouseButton button = Qt::LeftButton) {
        grid->scrollTo(grid->model()->index(row - 1, 0));
        QHeaderView* labels = grid->verticalHeader();
        const QPoint at(labels->width() / 2, labels->sectionViewportPosition(row - 1) +
                                                 labels->sectionSize(row - 1) / 2);
        QTest::mouseClick(labels->viewport(), button, modifiers, at);
    }

    // Rows first to last selected by a click on the first label and a Shift+click on the last.
    void SelectRows(int first, int last) {
        ClickLabel(first);
        ClickLabel(last, Qt::ShiftModifier);
    }

    // Makes a cell current without opening its editor, the table focused.
    void MakeCurrent(int row, int col) {
        grid->SetRow(row);
        grid->SetCol(col);
        grid->setFocus();
    }

    // Chooses command `id` from the menu as a user does.
    void Choose(int id) {
        main->UpdateCommandStates();
        QAction* action = main->CommandAction(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->trigger();
    }

    QString MenuText(int id) {
        main->UpdateCommandStates();
        return main->CommandAction(id)->text();
    }

    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    ScriptedDialogRunner dialogs;
};
