#pragma once

// The Program menu's "Verify After Writing": whether a write from a window reads the radio back
// and compares. Kept in the settings store; off until the user turns it on.
bool VerifyAfterWriting();
void SetVerifyAfterWriting(bool on);
