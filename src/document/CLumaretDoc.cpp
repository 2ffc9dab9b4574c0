#include "document/CLumaretDoc.h"

#include <QFile>

#include "document/M35File.h"
#include "framework/CView.h"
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

CLumaretDoc::CLumaretDoc() = default;

bool CLumaretDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    image_ = MemoryImage::NewImage();
    channelCount_ = kRecordCount;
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
    return CDocument::OnOpenDocument(path);
}

bool CLumaretDoc::OnSaveDocument(const QString& path) {
    // The view the user worked in last is the one that shows this document's latest edits.
    if (CView* view = LastActiveView()) {
        // The image dump is a diagnostic only: the save goes on without it.
        if (const Status committed = view->CommitToDocument(); !committed) {
            qWarning("%s", committed.error().c_str());
        }
    }
    const Status saved = SaveM35File(QFile::encodeName(path).toStdString(), image_);
    if (!saved) {
        ShowFileFailure(saved.error());
        return false;
    }
    return CDocument::OnSaveDocument(path);
}
