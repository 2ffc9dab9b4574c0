#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "GuiAppTest.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "grid/CMSFlexGrid.h"
#include "table/CLumaretView.h"
#include "table/ViewEditing.h"

// The program started on a new document in a shown (offscreen) main window, driven through real
// key and mouse events on the channel table and its editors. Runs in a temporary current
// directory, since a commit writes the image dump there (GuiAppTest sees to that).
class ChannelTableFixture : public GuiAppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp());
        main = &MainFrame();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        view = ActiveView();
        ASSERT_NE(view, nullptr);
        grid = view->Grid();
        document = view->GetDocument();
        ASSERT_TRUE(grid->hasFocus());
    }

    // The next box must show `text`; it is answered OK.
    void ExpectBox(const QString& text) { Boxes().Expect(text, MessageResult::Ok); }
    // The texts of the boxes shown since the last call.
    QStringList TakeBoxTexts() {
        const QStringList texts = Boxes().Texts();
        EXPECT_TRUE(Boxes().AllAnswered());
        Boxes().Clear();
        return texts;
    }

    const CellEditors& Editors() const { return view->Editing().Editors(); }

    // The editor shown over the table, or nullptr.
    QWidget* OpenEditor() const {
        QWidget* open = nullptr;
        for (QWidget* editor : {static_cast<QWidget*>(Editors().FreqEdit()),
                                static_cast<QWidget*>(Editors().NameEdit()),
                                static_cast<QWidget*>(Editors().ToneCombo()),
                                static_cast<QWidget*>(Editors().PowerCombo()),
                                static_cast<QWidget*>(Editors().LockCombo())}) {
            if (editor->isVisible()) {
                EXPECT_EQ(open, nullptr) << "two editors open";
                open = editor;
            }
        }
        return open;
    }

    // The whole cell, grid line included: where an editor over it lies.
    QRect CellRect(int row, int col) const {
        return QRect(grid->columnViewportPosition(col - 1), grid->rowViewportPosition(row - 1),
                     grid->columnWidth(col - 1), grid->rowHeight(row - 1));
    }

    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        grid->scrollTo(grid->model()->index(row - 1, col - 1));
        QTest::mouseClick(grid->viewport(), button, {}, CellRect(row, col).center());
    }

    static QWidget* Focus() {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        return focus;
    }

    // Types `text` one key at a time into whatever has the focus, as a keyboard does.
    static void Type(const QString& text) {
        for (const QChar ch : text) {
            QTest::keyClick(Focus(), ch.toLatin1());
        }
    }

    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), key, modifiers);
    }

    static void Enter() { Key(Qt::Key_Return); }

    QString Cell(int row, int col) const { return grid->TextMatrix(row, col); }

    QStringList RowCells(int row) const {
        QStringList cells;
        for (int c = 1; c <= 7; ++c) {
            cells << Cell(row, c);
        }
        return cells;
    }

    // Grid row `row` showing `cells`, put there as a fill puts rows: no row rules, no step.
    void SetRowCells(int row, const QStringList& cells) {
        ChannelRowTexts texts;
        for (int c = 1; c <= 7; ++c) {
            texts.cells[c - 1] = cells.value(c - 1).toStdString();
        }
        document->Table().Cells()[row - 1] = Channel{}.WithCellTexts(texts);
        document->Table().NoteRecordsChanged(row - 1, row - 1);
    }

    // Saves the document to a file and returns the file's bytes.
    QByteArray SaveAndRead() {
        const QString path = PathIn(QStringLiteral("saved.m35"));
        EXPECT_TRUE(document->OnSaveDocument(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    CMainFrame* main = nullptr;
    CLumaretView* view = nullptr;
    CMSFlexGrid* grid = nullptr;
    CLumaretDoc* document = nullptr;
};
