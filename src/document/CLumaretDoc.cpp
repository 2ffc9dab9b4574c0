#include "document/CLumaretDoc.h"

#include <QFile>

#include "document/ImageDump.h"
#include "document/M35File.h"
#include "framework/MessageBox.h"

namespace {

// A file that would not load or save: its name and the reason, as a warning.
void ShowFileFailure(const std::string& reason) {
    MessageBoxRequest request;
    request.text = QString::fromStdString(reason);
    request.icon = MessageIcon::Warning;
    ShowMessageBox(request);
}

}  // namespace


CLumaretDoc::CLumaretDoc() {
    connect(&table_, &ChannelTable::CellEdited, this, [this] { SetModifiedFlag(true); });
}

Status CLumaretDoc::CommitGridToImage(int n) {
    const MemoryImage before = image_;
    table_.CommitGridToImage(image_, n);
    if (image_ != before) {
        SetModifiedFlag(true);
    }
    return WriteImageDump(image_);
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
    const Result<M35Contents> loaded = LoadM35File(QFile::encodeName(path).toStdString());
    if (!loaded) {
        ShowFileFailure(loaded.error());
        return false;
    }
    image_ = loaded.value().image;
    channelCount_ = loaded.value().channelCount;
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
    // The image dump is a diagnostic only: the save goes on without it.
    if (const Status committed = CommitGridToImage(channelCount_); !committed) {
        qWarning("%s", committed.error().c_str());
    }
    const Status saved = SaveM35File(QFile::encodeName(path).toStdString(), image_);
    if (!saved) {
        ShowFileFailure(saved.error());
        return false;
    }
    return CDocument::OnSaveDocument(path);
}
