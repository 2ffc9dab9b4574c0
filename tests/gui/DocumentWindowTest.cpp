#include <QFile>
#include <QMdiArea>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "image/ChannelRow.h"
#include "support/GuiAppTest.h"
#include "table/CLumaretView.h"
#include "table/CMSFlexGrid.h"

namespace {

using DocumentWindowTest = GuiAppTest;

TEST_F(DocumentWindowTest, NewDocumentShowsPrAndChannelsOneTo199WithEmptyCells) {
    ASSERT_TRUE(StartApp());
    ASSERT_EQ(1, WindowCount());
    EXPECT_EQ(QStringLiteral("Edit Channel Data1"), ActiveDocument()->Title());

    const CMSFlexGrid& grid = ActiveGrid();
    ASSERT_EQ(201, grid.Rows());
    EXPECT_EQ(QStringLiteral("Pr"), grid.TextMatrix(1, 0));
    EXPECT_EQ(QStringLiteral("  1"), grid.TextMatrix(2, 0));
    EXPECT_EQ(QStringLiteral(" 99"), grid.TextMatrix(100, 0));
    EXPECT_EQ(QStringLiteral("199"), grid.TextMatrix(200, 0));
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(QString::fromLatin1(kChannelHeaderTexts[c]), grid.TextMatrix(0, c)) << c;
    }
    for (int k = 1; k <= 200; ++k) {
        for (int c = 1; c < 8; ++c) {
            ASSERT_TRUE(grid.TextMatrix(k, c).isEmpty()) << k << "," << c;
        }
    }
    EXPECT_EQ(1, grid.Row());
    EXPECT_EQ(1, grid.Col());
}

}  // namespace
