#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "framework/MessageBox.h"
#include "table/CLumaretView.h"
#include "table/CMSFlexGrid.h"

// A message-box service that records every text and answers OK.
class RecordingMessageBoxes : public MessageBoxService {
public:
    MessageResult Show(const MessageBoxRequest& request) override {
        texts << request.text;
        return MessageResult::Ok;
    }
    QStringList TakeTexts() { return std::exchange(texts, {}); }

    QStringList texts;
};

// The program started on a new document in a shown (offscreen) main window, driven through real
// key and mouse events on the channel table and its editors. Runs in a temporary current
// directory, since a commit writes the image dump there.
class ChannelTableFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "rk350-test";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }

    void SetUp() override {
        ASSERT_TRUE(workDir.isValid());
        ASSERT_TRUE(QDir::setCurrent(workDir.path()));
        previousBoxes = InstallMessageBoxService(&boxes);
        app = std::make_unique<CLumaretApp>();
        ASSERT_TRUE(app->InitInstance({}, true));
        main = app->MainFrame();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        view = qobject_cast<CLumaretView*>(main->GetActiveView());
        ASSERT_NE(view, nullptr);
        grid = view->Grid();
        document = view->GetDocument();
        ASSERT_TRUE(grid->hasFocus());
    }

    void TearDown() override {
        app.reset();
        InstallMessageBoxService(previousBoxes);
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

    QRect CellRect(int row, int col) const {
        return grid->visualRect(grid->model()->index(row - 1, col - 1));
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

    void SetRowCells(int row, const QStringList& cells) {
        for (int c = 1; c <= 7; ++c) {
            grid->SetTextMatrix(row, c, cells.value(c - 1));
        }
    }

    // Saves the document to a file and returns the file's bytes.
    QByteArray SaveAndRead() {
        const QString path = workDir.filePath(QStringLiteral("saved.m35"));
        EXPECT_TRUE(document->OnSaveDocument(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir workDir;
    RecordingMessageBoxes boxes;
    MessageBoxService* previousBoxes = nullptr;
    std::unique_ptr<CLumaretApp> app;
    CMainFrame* main = nullptr;
    CLumaretView* view = nullptr;
    CMSFlexGrid* grid = nullptr;
    CLumaretDoc* document = nullptr;
};
