#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <vector>

#include "image/ChannelRowsSnapshot.h"

class CLumaretDoc;

// One step of a document's undo history, pushed once its change is made. It keeps what the change
// touched as it stands on the other side of the change: the cells and bytes of one block of rows,
// the image bytes outside the rows, and ChannelCount. Undo and redo both swap these with the
// document's, so the step holds one side only and each swap restores it exactly.
class DocumentStep : public QUndoCommand {
public:
    // An image byte outside the rows' records and name slots.
    struct ImageByte {
        std::uint16_t address;
        std::uint8_t value;
    };

    // `rows`, `bytes` and `channelCount` are the document's state before the change named `name`.
    DocumentStep(CLumaretDoc& document, const QString& name, ChannelRowsSnapshot rows,
                 std::vector<ImageByte> bytes, int channelCount);

    void undo() override { Swap(); }
    void redo() override;

private:
    void Swap();

    CLumaretDoc& document_;
    ChannelRowsSnapshot rows_;
    std::vector<ImageByte> bytes_;
    int channelCount_;
    bool made_ = true;
};
