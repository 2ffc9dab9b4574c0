#pragma once

#include "image/MemoryImage.h"
#include "protocol/TransferEngine.h"
#include "protocol/WriteVerification.h"

class QWidget;

// What a window does once a transfer has ended and its progress dialog has closed: the verify's
// verdict in a box, then the automatic backup of what the radio holds; a backup that cannot be
// stored is told in a box of its own and never fails the transfer. The boxes belong to `owner`.

// After a read: a successful one stores the image read.
void FollowUpRead(const TransferOutcome& outcome, QWidget* owner);

// After a write of `written`: the verify's verdict (when it ran and has one), then the backup of
// the image written, or of the read-back where the verify found it differs.
void FollowUpWrite(const WriteOutcome& outcome, const MemoryImage& written, QWidget* owner);
