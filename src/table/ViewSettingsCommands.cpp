#include "table/ViewSettingsCommands.h"

#include "dialogs/CModelInfoDlg.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CPortDevicesDlg.h"
#include "document/CLumaretDoc.h"
#include "framework/CCmdTarget.h"
#include "framework/CommandIds.h"
#include "grid/CMSFlexGrid.h"
#include "transfer/RunningTransfer.h"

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
    // An OK that changes a byte is one step; the rows follow the count whichever button closed it.
    document_.ChangeDocument(QStringLiteral("Model Information"), [this] {
        const MemoryImage before = document_.Image();
        const int shownRows = document_.Table().rowCount();
        {
            CModelInfoDlg dialog(&document_, view_->window());
            dialog.DoModal();
        }
        // The dialog may have raised ChannelCount to 200, also when it was cancelled.
        const int n = document_.ChannelCount();
        document_.SetChannelRows(n);
        // Added rows (records shownRows on) show what the image holds for them, or the next
        // commit would wipe them.
        if (n > shownRows) {
            document_.FillRowsFromImage(CMSFlexGrid::RowOfRecord(shownRows), n);
        }
        return document_.Image() != before;
    });
}

void ViewSettingsCommands::OnOptionalFeatures() {
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    document_.ChangeDocument(QStringLiteral("Optional Features"), [this] {
        const MemoryImage before = document_.Image();
        COptionsDlg dialog(&document_, view_->window());
        dialog.DoModal();
        return document_.Image() != before;
    });
}

void ViewSettingsCommands::OnPortDevices() {
    if (RunningTransfer::Refuse(view_)) {
        return;
    }
    CPortDevicesDlg dialog(view_->window());
    dialog.DoModal();
}
