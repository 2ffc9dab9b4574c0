#include "document/CLumaretDoc.h"

#include <QFile>

#include "document/ImageDump.h"
#include "document/M35File.h"
#include "framework/MessageBox.h"

CLumaretDoc::CLumaretDoc() {
    connect(&table_, &ChannelTable::CellEdited, this, [this] { SetModifiedFlag(true); });
}

bool CLumaretDoc::CommitGridToImage(int n) {
    const MemoryImage before = image_;
    table_.CommitGridToImage(image_, n);
    if (image_ != before) {
        SetModifiedFlag(true);
    }
    return WriteImageDump(image_).empty();
}

bool CLumaretDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    image_ = MemoryImage::NewImage();
    channelCount_ = kRecordCount;
    FillGridFromImage(channelCount_);
    return true;
}

bool CLumaretDoc::OnOpenDocument(const QString& path) {
    const M35LoadResult loaded = LoadM35File(QFile::encodeName(path).toStdString());
    if (!loaded.ok()) {
        MessageBoxRequest request;
        request.text = QString::fromStdString(loaded.error);
        request.icon = MessageIcon::Warning;
        ShowMessageBox(request);
        return false;
    }
    image_ = loaded.image;
    channelCount_ = loaded.channelCount;
    if (askBeforeOpen_) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Do you rewrite data?");
        request.caption = QStringLiteral("Prompt");
        request.buttons = MessageButtons::OkCancel;
        request.icon = MessageIcon::Warning;
        if (ShowMessageBox(request) != MessageResult::Ok) {
            return false;
        }
    }
    FillGridFromImage(channelCount_);
    return CDocument::OnOpenDocument(path);
}

bool CLumaretDoc::OnSaveDocument(const QString& path) {
    // Every window's open edit belongs to what the user saves.
    TakeOpenEdits();
    CommitGridToImage(channelCount_);
    const std::string error = SaveM35File(QFile::encodeName(path).toStdString(), image_);
    if (!error.empty()) {
        MessageBoxRequest request;
        request.text = QString::fromStdString(error);
        request.icon = MessageIcon::Warning;
        ShowMessageBox(request);
        return false;
    }
    return CDocument::OnSaveDocument(path);
}
