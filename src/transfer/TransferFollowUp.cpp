/*
 * Turns the outcome of a finished transfer into message boxes and at most one stored backup per
 * call. A read goes straight to StoreBackup; a write first shows the verify's verdict, then lets
 * WhatTheRadioHolds choose which image, if any, is kept.
 */
#include "transfer/TransferFollowUp.h"

#include "files/BackupStore.h"
#include "framework/MessageBox.h"
#include "transfertexts/TransferTexts.h"

namespace {

// Returns nothing, so a failed store ends in the warning box and the callers carry on as if it had
// succeeded.
void StoreBackup(const MemoryImage& image, BackupDirection direction, QWidget* owner) {
    const Result<std::string> stored =
        BackupStore(BackupStore::DefaultFolder()).Store(image, direction);
    if (stored.ok()) {
        return;
    }
    MessageBoxRequest request;
    request.text = QStringLiteral("The backup of the radio's data could not be stored.");
    request.detail = QString::fromLocal8Bit(stored.error().c_str());
    request.icon = MessageIcon::Warning;
    request.owner = owner;
    ShowMessageBox(request);
}

}  // namespace

void FollowUpRead(const TransferOutcome& outcome, QWidget* owner) {
    if (outcome.Done() && outcome.image) {
        StoreBackup(*outcome.image, BackupDirection::Read, owner);
    }
}

void FollowUpWrite(const WriteOutcome& outcome, const MemoryImage& written, QWidget* owner) {
    // Without a verify there is no verdict and no box; inside the block outcome.verify therefore
    // has a value.
    if (const std::optional<TransferMessage> verdict =
            outcome.verify ? VerifyMessage(*outcome.verify) : std::nullopt) {
        MessageBoxRequest request;
        request.text = QString::fromStdString(verdict->text);
        request.detail = QString::fromStdString(verdict->detail);
        request.icon = outcome.verify->kind == VerifyOutcomeKind::Verified
                           ? MessageIcon::Information
                           : MessageIcon::Warning;
        request.owner = owner;
        ShowMessageBox(request);
    }
    switch (WhatTheRadioHolds(outcome)) {
        case HeldImage::Written:
            StoreBackup(written, BackupDirection::Written, owner);
            break;
        case HeldImage::ReadBack:
            // Filed as a read although a write led here, because these bytes came from the radio.
            // Both optionals are dereferenced unchecked, so ReadBack must imply a verify that kept
            // its image.
            StoreBackup(*outcome.verify->readBack, BackupDirection::Read, owner);
            break;
        case HeldImage::Unknown:
            break;
    }
}
