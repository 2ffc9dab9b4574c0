/*
 * Exchanges the stored side of a change with the live document, so a second run of the same code
 * takes the first one back. Rows go first, then single bytes, then the channel count, and the
 * document is told last, when its state is complete.
 */
#include "document/DocumentStep.h"

#include <utility>

#include "document/CLumaretDoc.h"

DocumentStep::DocumentStep(CLumaretDoc& document, const QString& name, ChannelRowsSnapshot rows,
                           std::vector<ImageByte> bytes, int channelCount)
    : QUndoCommand(name),
      document_(document),
      rows_(std::move(rows)),
      bytes_(std::move(bytes)),
      channelCount_(channelCount) {}

void DocumentStep::redo() {
    // QUndoStack::push calls redo, and the change is already made by then.
    if (made_) {
        made_ = false;
        return;
    }
    Swap();
}

void DocumentStep::Swap() {
    ChannelRows all = document_.AllRows();
    const RowBlock block = rows_.Block();
    if (!rows_.empty()) {
        // Taken before Restore overwrites the rows; the other order would lose what the opposite
        // step needs.
        ChannelRowsSnapshot current = ChannelRowsSnapshot::Take(all, block);
        rows_.Restore(all);
        rows_ = std::move(current);
    }
    MemoryImage& image = document_.Image();
    for (ImageByte& byte : bytes_) {
        std::swap(image[byte.address], byte.value);
    }
    const int count = document_.ChannelCount();
    document_.SetChannelCount(channelCount_);
    channelCount_ = count;
    // After the exchange channelCount_ holds the replaced count, so the comparison tells whether
    // the count changed.
    document_.NoteRowsRestored(block, channelCount_ != document_.ChannelCount());
}
