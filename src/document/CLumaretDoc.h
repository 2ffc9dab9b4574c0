#pragma once

#include "framework/CDocument.h"
#include "image/MemoryImage.h"

class CLumaretView;

// One open radio image: the MemoryImage and the number of channel rows its table shows.
class CLumaretDoc : public CDocument {
    Q_OBJECT
public:
    CLumaretDoc();

    MemoryImage& Image() { return image_; }
    const MemoryImage& Image() const { return image_; }
    int ChannelCount() const { return channelCount_; }
    void SetChannelCount(int count) { channelCount_ = count; }

    // Off: OnOpenDocument takes the file without "Do you rewrite data?" (printing from the command
    // line). On by default.
    void SetAskBeforeOpen(bool ask) { askBeforeOpen_ = ask; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

private:
    MemoryImage image_;
    int channelCount_ = kRecordCount;
    bool askBeforeOpen_ = true;
};
