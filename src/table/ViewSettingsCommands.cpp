#include "table/ViewSettingsCommands.h"

#include "dialogs/CModelInfoDlg.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CPortDevicesDlg.h"
#include "document/CLumaretDoc.h"
#include "framework/CCmdTarget.h"
#include "framework/CommandIds.h"
#include "radiolink/ui/RunningTransfer.h"
#include "table/CLumaretView.h"
#include "table/CMSFlexGrid.h"

bool ViewSettingsCommands::OnCommand(int id) {
    switch (id) {
        case Cmd::ModelInformation:
            OnModelInformation();
            return true;
        case Cmd::OptionalFeatures:
            OnOptionalFeatures();
            return true;
        case Cmd::PortDevices:
            OnPortDevices();
            return true;
        default:
            return false;
    }
}

bool ViewSettingsCommands::OnUpdateCommand(CCmdUI& ui) const {
    switch (ui.Id()) {
        case Cmd::ModelInformation:
        case Cmd::OptionalFeatures:
        case Cmd::PortDevices:
            ui.Enable(true);
            return true;
        default:
            return false;
    }
}

void ViewSettingsCommands::OnModelInformation() {
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    CLumaretDoc* document = view_->GetDocument();
    const MemoryImage before = document->Image();
    const int shownRows = view_->Grid()->Rows() - 1;
    {
        CModelInfoDlg dialog(document, view_->window());
        dialog.DoModal();
    }
    // Whichever button closed it: the dialog may have raised ChannelCount to 200.
    const int n = document->ChannelCount();
    view_->SetChannelRows(n);
    // Added rows show what the image holds for them, or the next commit would wipe those records.
    if (n > shownRows) {
        view_->FillRowsFromImage(shownRows + 1, n);
    }
    view_->Grid()->SetRedraw(true);
    if (document->Image() != before) {
        document->SetModifiedFlag(true);
    }
}

void ViewSettingsCommands::OnOptionalFeatures() {
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    CLumaretDoc* document = view_->GetDocument();
    const MemoryImage before = document->Image();
    {
        COptionsDlg dialog(document, view_->window());
        dialog.DoModal();
    }
    if (document->Image() != before) {
        document->SetModifiedFlag(true);
    }
}

void ViewSettingsCommands::OnPortDevices() {
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    CPortDevicesDlg dialog(view_->window());
    dialog.DoModal();
}
