// Two channel windows on one document, driven with real clicks and keys: they show one table.
#include <QFile>
#include <QMdiArea>

#include "framework/CMDIChildWnd.h"
#include "framework/CommandIds.h"
#include "support/ChannelTableFixture.h"

namespace {

class WindowsOnOneDocumentTest : public ChannelTableFixture {
protected:
    void SetUp() override {
        ChannelTableFixture::SetUp();
        first = view;
        main->RouteCommand(Cmd::WindowNew);
        second = ActiveView();
        ASSERT_NE(second, first);
        ASSERT_EQ(second->GetDocument(), document);
    }

    // Makes `target` the active window and its table the focus, as a click on its title does.
    void Activate(CLumaretView* target) {
        main->MdiArea()->setActiveSubWindow(ChildFrameOf(target));
        target->Grid()->setFocus();
        view = target;
        grid = target->Grid();
    }

    // Name slot r of the file at `path`.
    static QByteArray NameSlotIn(const QString& path, int record) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().mid(kNameSlotBase + record * static_cast<int>(kNameSlotSize), 3);
    }

    static QByteArray RxIn(const QString& path, int record) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().mid(record * static_cast<int>(kRecordSize), 4);
    }

    CLumaretView* first = nullptr;
    CLumaretView* second = nullptr;
};

TEST_F(WindowsOnOneDocumentTest, AnEditInOneWindowShowsInTheOtherAndASaveFromEitherStoresIt) {
    Activate(first);
    Click(3, ColumnRx);
    Type(QStringLiteral("145.5"));
    Enter();  // the TX editor opens on 145.50000
    Click(3, ColumnName);
    Type(QStringLiteral("AB"));
    Click(7, ColumnName);  // leaves the name editor: "AB" is in the table

    const QStringList row3 = {"145.50000", "145.50000", "OFF", "OFF", "High", "Lock", "AB"};
    for (CLumaretView* target : {first, second}) {
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            EXPECT_EQ(target->Grid()->TextMatrix(3, c), row3.value(c - 1)) << c;
        }
    }

    // Saved from the other window: both edits are in the file, and the mark is clear for both.
    Activate(second);
    FileDialogs().Queue(PathIn(QStringLiteral("one.m35")));
    main->RouteCommand(Cmd::FileSave);
    EXPECT_EQ(RxIn(PathIn(QStringLiteral("one.m35")), 2), QByteArray("\x00\x00\x55\x14", 4));
    EXPECT_EQ(NameSlotIn(PathIn(QStringLiteral("one.m35")), 2), QByteArray("\x0A\x0B\xFF"));
    EXPECT_FALSE(document->IsModified());

    // An edit in the second window, saved from the first.
    Click(3, ColumnName);
    Type(QStringLiteral("CD"));
    Click(7, ColumnName);
    EXPECT_EQ(first->Grid()->TextMatrix(3, ColumnName), QStringLiteral("CD"));
    EXPECT_TRUE(document->IsModified());
    Activate(first);
    main->RouteCommand(Cmd::FileSave);
    EXPECT_EQ(NameSlotIn(PathIn(QStringLiteral("one.m35")), 2), QByteArray("\x0C\x0D\xFF"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(TakeBoxTexts().isEmpty());
}

TEST_F(WindowsOnOneDocumentTest, ASaveTakesAnEditStillOpenInTheOtherWindow) {
    Activate(first);
    Click(4, ColumnName);
    Type(QStringLiteral("OPEN"));
    ASSERT_EQ(OpenEditor(), Editors().NameEdit());

    Activate(second);
    FileDialogs().Queue(PathIn(QStringLiteral("open.m35")));
    main->RouteCommand(Cmd::FileSave);
    // A row without a frequency keeps no name: the edit was taken and, by the rules, emptied.
    EXPECT_EQ(NameSlotIn(PathIn(QStringLiteral("open.m35")), 3), QByteArray("\xFF\xFF\xFF"));
    EXPECT_FALSE(first->Editing().Editors().NameEdit()->isVisible());

    Activate(first);
    Click(4, ColumnRx);
    Type(QStringLiteral("430"));
    Enter();  // a click on the name would scroll, which closes the frequency editor unsaved
    Click(4, ColumnName);
    Type(QStringLiteral("OPEN"));
    Activate(second);
    main->RouteCommand(Cmd::FileSave);
    EXPECT_EQ(NameSlotIn(PathIn(QStringLiteral("open.m35")), 3), QByteArray("\x18\x19\x0E"));
    EXPECT_EQ(second->Grid()->TextMatrix(4, ColumnName), QStringLiteral("OPEN"));
}

TEST_F(WindowsOnOneDocumentTest, ANewWindowShowsTheEditsMadeBeforeItWasOpened) {
    Activate(first);
    Click(2, ColumnRx);
    Type(QStringLiteral("446.00625"));
    Click(9, ColumnRx);
    main->RouteCommand(Cmd::WindowNew);
    CLumaretView* third = ActiveView();
    ASSERT_NE(third, first);
    ASSERT_NE(third, second);
    EXPECT_EQ(third->Grid()->TextMatrix(2, ColumnRx), QStringLiteral("446.00625"));
    EXPECT_EQ(third->Grid()->TextMatrix(2, ColumnTx), QStringLiteral("446.00625"));
    EXPECT_EQ(third->Grid()->Rows(), 201);
}

TEST_F(WindowsOnOneDocumentTest, ARowCommandAndItsUndoShowInBothWindowsWithTheOtherEditTaken) {
    Activate(first);
    Click(2, ColumnRx);
    Type(QStringLiteral("145.5"));
    Enter();
    Click(2, ColumnName);
    Type(QStringLiteral("TOP"));
    Click(3, ColumnName);  // the name editor is left open on row 3 of the first window
    Type(QStringLiteral("OPEN"));
    ASSERT_EQ(OpenEditor(), Editors().NameEdit());

    // Row 2 moved down in the second window takes the first window's edit of row 3 along.
    Activate(second);
    grid->SetRow(2);
    grid->setFocus();
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_FALSE(first->Editing().Editors().NameEdit()->isVisible());
    for (CLumaretView* target : {first, second}) {
        EXPECT_EQ(target->Grid()->TextMatrix(3, ColumnName), QStringLiteral("TOP"));
        EXPECT_EQ(target->Grid()->TextMatrix(3, ColumnRx), QStringLiteral("145.50000"));
        EXPECT_EQ(target->Grid()->TextMatrix(2, ColumnName), QString()) << "no frequency";
    }
    EXPECT_EQ(main->CommandAction(Cmd::EditUndo)->text(),
              QStringLiteral("&Undo Move 1 Row Down\tCtrl+Z"));

    // Undone from the first window, both show it; the history is the document's.
    Activate(first);
    Key(Qt::Key_Z, Qt::ControlModifier);
    for (CLumaretView* target : {first, second}) {
        EXPECT_EQ(target->Grid()->TextMatrix(2, ColumnName), QStringLiteral("TOP"));
    }
    Activate(second);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(first->Grid()->TextMatrix(3, ColumnName), QStringLiteral("TOP"));
    EXPECT_TRUE(TakeBoxTexts().isEmpty());
}

}  // namespace
