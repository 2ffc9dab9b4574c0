#pragma once

#include <QCoreApplication>
#include <QMdiArea>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <memory>

#include "GuiAppTest.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "framework/CMDIChildWnd.h"
#include "support/PatternImage.h"
#include "table/CLumaretView.h"
#include "table/ViewTransfer.h"
#include "transfer/RunningTransfer.h"
#include "transfer/TransferStartEvent.h"
#include "virtualradio/FakeSerialPort.h"
#include "virtualradio/VirtualRadio.h"

// Every byte distinct per address; model byte 4 selects 160 rows.
inline MemoryImage RadioImage() {
    MemoryImage image = PatternImage(5);
    image[Settings::ModelType] = 4;
    return image;
}

// The program with one channel window whose transfers run against the in-process radio on a
// virtual clock, so a whole transfer takes milliseconds.
class TransferWindowFixture : public GuiAppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp());
        view = ActiveView();
        ASSERT_NE(view, nullptr);
        document = view->GetDocument();
        UseRadio(RadioImage());
    }

    // A fresh radio with `image` and `fault` on the in-process port of the first view.
    void UseRadio(const MemoryImage& image, RadioFault fault = {}) {
        port.reset();
        radio = std::make_unique<VirtualRadio>(image, fault);
        port = std::make_unique<FakeSerialPort>(*radio, clock);
        Attach(*view);
    }

    void Attach(CLumaretView& target) {
        target.Transfer().SetTransferLine(port.get(), [this](int milliseconds) {
            clock.Advance(std::chrono::milliseconds(milliseconds));
            ++pauses;
            if (onPause) {
                onPause(pauses);
            }
        });
    }

    void Activate(CLumaretView* target) {
        MainFrame().MdiArea()->setActiveSubWindow(ChildFrameOf(target));
    }

    // Runs `id` on `target` as its menu item does.
    void Command(CLumaretView* target, int id) {
        Activate(target);
        MainFrame().RouteCommand(id);
    }

    static CTransferDlg& Dialog(CLumaretView* target) { return target->Transfer().TransferDlg(); }

    // Presses Start and delivers the posted start event, which runs the whole transfer.
    static void PressStart(CLumaretView* target) {
        Dialog(target).StartButton()->click();
        QCoreApplication::sendPostedEvents(target, TransferStartEvent::EventType());
    }

    void ExpectEnded() {
        EXPECT_EQ(Dialog(view).CurrentState(), CTransferDlg::State::Closed);
        EXPECT_FALSE(port->IsOpen());
        EXPECT_EQ(port->OpenCount(), port->CloseCount());
        EXPECT_FALSE(RunningTransfer::Active());
    }

    CLumaretView* view = nullptr;
    CLumaretDoc* document = nullptr;
    VirtualClock clock;
    std::unique_ptr<VirtualRadio> radio;
    std::unique_ptr<FakeSerialPort> port;
    int pauses = 0;
    std::function<void(int pause)> onPause;
};
