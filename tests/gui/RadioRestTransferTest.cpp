// A read started from the window right after Find Radio left a radio waiting for a confirmation
// waits out the rest of the radio's 2 s before it opens the port.
#include <gtest/gtest.h>

#include "framework/CommandIds.h"
#include "protocol/RadioRest.h"
#include "support/TransferWindowFixture.h"

namespace {

class RadioRestTransferTest : public TransferWindowFixture {};

TEST_F(RadioRestTransferTest, AReadRightAfterFindRadioOpensThePortOnlyOnceTheRadioHasRested) {
    Command(view, Cmd::ReadFromRadio);
    NoteRadiosLeftWaiting();
    int restLeftAtOpen = -1;
    int pausesBeforeOpen = 0;
    onPause = [&](int) {
        if (port->OpenCount() == 0) {
            ++pausesBeforeOpen;
        } else if (restLeftAtOpen < 0) {
            restLeftAtOpen = RadioRestLeft();
        }
    };
    PressStart(view);

    ExpectEnded();
    EXPECT_EQ(radio->CompletedReads(), 1);
    EXPECT_GT(pausesBeforeOpen, 0);
    EXPECT_EQ(restLeftAtOpen, 0);
}

}  // namespace
