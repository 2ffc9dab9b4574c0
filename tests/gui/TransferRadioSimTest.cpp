// A read and a write from a channel window over the machine's serial-port code, against
// rk350-radiosim on a pseudo-terminal attached as COM1.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "framework/CommandIds.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "protocol/BlockMap.h"
#include "support/GuiAppTest.h"
#include "support/PatternImage.h"
#include "support/TemporaryFolder.h"
#include "table/CLumaretView.h"
#include "table/ViewTransfer.h"
#include "transfer/TransferStartEvent.h"

namespace {

MemoryImage RadioImage() {
    MemoryImage image = PatternImage(3);
    image[Settings::ModelType] = 0;
    // The model check reads a tone byte of record 129, which the write's commit re-encodes from
    // the table; 0xFF is kept by that and skips the check.
    image[kModelCheckAddress] = 0xFF;
    // A band byte that names no band: the pattern's frequencies raise no band question.
    image[Settings::BandIndex] = 0xFF;
    return image;
}

class TransferRadioSimTest : public GuiAppTest {
protected:
    void SetUp() override {
        link = PathIn("radio");
        saved = PathIn("saved.m35");
        radio.setProgram(QStringLiteral(RK350_RADIOSIM));
        radio.setArguments({"--link", link, "--image", WriteImageFile("radio.m35", RadioImage()),
                            "--save", saved});
        radio.start();
        ASSERT_TRUE(radio.waitForStarted());
        // It prints the link once the pseudo-terminal is ready.
        ASSERT_TRUE(radio.waitForReadyRead(5000)) << radio.readAllStandardError().toStdString();
        ASSERT_EQ(radio.readLine().trimmed(), link.toUtf8());
        qputenv("RK350_COM1", link.toUtf8());

        ASSERT_TRUE(StartApp());
        view = ActiveView();
        document = view->GetDocument();
    }

    void TearDown() override {
        radio.terminate();
        radio.waitForFinished(5000);
    }

    void Transfer(int command) {
        MainFrame().RouteCommand(command);
        view->Transfer().TransferDlg().StartButton()->click();
        QCoreApplication::sendPostedEvents(view, TransferStartEvent::EventType());
        EXPECT_EQ(view->Transfer().TransferDlg().CurrentState(), CTransferDlg::State::Closed);
        EXPECT_TRUE(Boxes().Requests().isEmpty()) << Boxes().Texts().join("|").toStdString();
    }

    QString link;
    QString saved;
    QProcess radio;
    CLumaretView* view = nullptr;
    CLumaretDoc* document = nullptr;
};

TEST_F(TransferRadioSimTest, ReadsTheRadioThenWritesTheEditedTableBack) {
    const MemoryImage radioImage = RadioImage();
    const MemoryImage before = document->Image();
    Transfer(Cmd::ReadFromRadio);
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(document->Image()[a], BlockMap::IsTransferred(a) ? radioImage[a] : before[a])
            << "address " << a;
    }
    EXPECT_EQ(view->Grid()->TextMatrix(200, ColumnName).toStdString(),
              DecodeChannelRow(radioImage, 199)[ColumnName]);
    // The port mapping led COM1 to the link.
    EXPECT_EQ(MainFrame().MessagePaneText(),
              QStringLiteral("Read from COM1 (%1): 200 channels in use.").arg(link));

    view->Grid()->SetTextMatrix(2, ColumnRx, "438.50000");
    view->Grid()->SetTextMatrix(2, ColumnTx, "431.50000");
    view->Grid()->SetTextMatrix(2, ColumnName, "RPT");
    Transfer(Cmd::WriteToRadio);
    // The count of channels in use is TransferWindowTest's: the pattern's rows hold texts that
    // the write encodes in ways of their own.
    EXPECT_TRUE(MainFrame().MessagePaneText().startsWith(
        QStringLiteral("Written to COM1 (%1): ").arg(link)));
    EXPECT_TRUE(MainFrame().MessagePaneText().endsWith(QStringLiteral(" channels in use.")));

    // The radio stores what it was sent once the whole image has arrived.
    QElapsedTimer waited;
    waited.start();
    while (TemporaryFolder::Read(saved.toStdString()).size() != kImageSize &&
           waited.elapsed() < 5000) {
        QThread::msleep(20);
    }
    const std::string written = TemporaryFolder::Read(saved.toStdString());
    ASSERT_EQ(written.size(), kImageSize);
    EXPECT_EQ(DecodeChannelRow(document->Image(), 1)[ColumnName], "RPT");
    for (std::size_t a = 0; a < kImageSize; ++a) {
        if (BlockMap::IsTransferred(a)) {
            ASSERT_EQ(static_cast<std::uint8_t>(written[a]), document->Image()[a])
                << "address " << a;
        }
    }
}

}  // namespace
