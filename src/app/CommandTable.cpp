/*
 * Keeps the fixed wording of the program's commands in one constant table and answers two
 * questions about it. FindCommandText turns a command id into its entry, and CaptionShortcut turns
 * an entry into the key it binds. The caption is the single source for both the key shown and the
 * key bound; a second, shorter list of ids decides which captions bind at all. Nothing here
 * changes at run time, so there is no order of calls beyond looking up an entry before asking for
 * its key.
 */
#include "app/CommandTable.h"

#include <algorithm>
#include <array>

#include "framework/CommandIds.h"

namespace {

// The array takes its length from the entries, so a new command needs only a new line, and each
// entry must spell out CommandText for that deduction to work. Lookup goes by id, so the order has
// no effect on it, but an id entered twice would only ever yield its first entry. A command
// without prompt or tooltip has "" rather than a null pointer, as Model Information does. Key
// names can repeat: Ctrl+C stands in both the Copy and the COM1 captions.
constexpr std::array kCommands{
    CommandText{Cmd::FileNew, "&New\tCtrl+N", "Create a new document", "New"},
    CommandText{Cmd::FileOpen, "&Open...\tCtrl+O", "Open an existing document", "Open"},
    CommandText{Cmd::FileOpenBackup, "Open &Backup...",
                "Open an automatic backup of a radio's data", "Open Backup"},
    CommandText{Cmd::FileClose, "&Close", "Close the active document", "Close"},
    CommandText{Cmd::FileSave, "&Save\tCtrl+S", "Save the active document", "Save"},
    CommandText{Cmd::FileSaveAs, "Save &As...", "Save the active document with a new name",
                "Save As"},
    CommandText{Cmd::ImportChannels, "&Import Channels...",
                "Import channels from a CSV channel list into the active document",
                "Import Channels"},
    CommandText{Cmd::ExportChannels, "&Export Channels...",
                "Export the channels of the active document as a CSV channel list",
                "Export Channels"},
    CommandText{Cmd::FilePrint, "&Print...\tCtrl+P", "Print the active document", "Print"},
    CommandText{Cmd::FilePrintPreview, "Print Pre&view", "Display full pages", "Print Preview"},
    CommandText{Cmd::FilePrintSetup, "P&rint Setup...", "Change the printer and printing options",
                "Print Setup"},
    CommandText{Cmd::AppExit, "E&xit", "Quit the application; prompts to save documents", "Exit"},
    CommandText{Cmd::ModelInformation, "&Model Information", "", ""},
    CommandText{Cmd::OptionalFeatures, "&Optional Features", "", ""},
    CommandText{Cmd::EditUndo, "&Undo\tCtrl+Z", "Undo the last change of the channel table",
                "Undo"},
    CommandText{Cmd::EditRedo, "&Redo\tCtrl+Y", "Redo the change undone last", "Redo"},
    CommandText{Cmd::EditCut, "Cu&t\tCtrl+X",
                "Copy the selected rows to the clipboard and empty them", "Cut"},
    CommandText{Cmd::EditCopy, "&Copy\tCtrl+C", "Copy the selected rows to the clipboard", "Copy"},
    CommandText{Cmd::EditPaste, "&Paste\tCtrl+V",
                "Paste rows from the clipboard from the selected row on", "Paste"},
    CommandText{Cmd::EditClear, "Cl&ear\tDel", "Empty the selected rows, or the current cell",
                "Clear"},
    CommandText{Cmd::InsertRow, "&Insert Row\tCtrl+Ins",
                "Insert an empty row at the current row, moving the rows below down", "Insert Row"},
    CommandText{Cmd::DeleteRow, "&Delete Row\tCtrl+Del",
                "Delete the selected rows, moving the rows below up", "Delete Row"},
    CommandText{Cmd::MoveRowsUp, "&Move Up\tCtrl+Up", "Move the selected rows up by one",
                "Move Up"},
    CommandText{Cmd::MoveRowsDown, "Move Dow&n\tCtrl+Down", "Move the selected rows down by one",
                "Move Down"},
    CommandText{Cmd::SortRows, "&Sort...",
                "Sort the selected rows, or all channels, by frequency or name", "Sort"},
    CommandText{Cmd::FillColumn, "&Fill...", "Set one column of the selected rows to one value",
                "Fill"},
    CommandText{Cmd::ReadFromRadio, "&Read From Radio\tCtrl+R", "Read Data From Radio", "Read"},
    CommandText{Cmd::WriteToRadio, "&Write To Radio\tCtrl+W", "Write Data to Radio ", "Write"},
    CommandText{Cmd::VerifyAfterWriting, "&Verify After Writing",
                "Read the radio back after each write and compare", "Verify After Writing"},
    CommandText{Cmd::EditData, "&Edit Data\tCtrl+G", "Edit channel Data ", "Edit"},
    CommandText{Cmd::ChoosePort1, "COM1(&P)\tCtrl+C", "Choose Communication Port one ", "Com1"},
    CommandText{Cmd::ChoosePort2, "COM2(&Q)\tCtrl+D", "Choose Communication Port two ", "Com2"},
    CommandText{Cmd::ChoosePort3, "COM3(&S)\tCtrl+E", "Choose Communication Port three ", "Com3"},
    CommandText{Cmd::ChoosePort4, "COM4(&T)\tCtrl+F", "Choose Communication Port four ", "Com4"},
    CommandText{Cmd::PortDevices, "Port &Devices...",
                "Choose the serial device each port name opens", "Port Devices"},
    CommandText{Cmd::ViewToolbar, "&Toolbar", "Show or hide the toolbar", "Toggle ToolBar"},
    CommandText{Cmd::ViewStatusBar, "&Status Bar", "Show or hide the status bar",
                "Toggle StatusBar"},
    CommandText{Cmd::WindowNew, "&New Window", "Open another window for the active document",
                "New Window"},
    CommandText{Cmd::WindowCascade, "&Cascade", "Arrange windows so they overlap",
                "Cascade Windows"},
    CommandText{Cmd::WindowTile, "&Tile", "Arrange windows as non-overlapping tiles",
                "Tile Windows"},
    CommandText{Cmd::WindowArrange, "&Arrange Icons", "Arrange icons at the bottom of the window",
                "Arrange Icons"},
    CommandText{Cmd::Help, "&Help Topics\tF1", "List Help topics", "Help Topics"},
    CommandText{Cmd::AppAbout, "&About MERIXA...",
                "Display program information, version number and copyright", "About"},
};

// The items whose captions bind the key they name.
constexpr std::array kKeyedCommands{Cmd::FileNew,   Cmd::FileOpen,      Cmd::FileSave,
                                    Cmd::FilePrint, Cmd::ReadFromRadio, Cmd::WriteToRadio,
                                    Cmd::EditData,  Cmd::Help};

}  // namespace

// Scans the table from the top and stops at the first match. The result points into the constant
// table itself, so it stays valid for the whole run and the caller must not free it.
const CommandText* FindCommandText(int id) {
    // The loop variable has to be a reference: with a copy, the address returned below would
    // dangle.
    for (const CommandText& command : kCommands) {
        if (command.id == id) {
            return &command;
        }
    }
    // An id without an entry is a normal outcome, so callers test the pointer before they
    // dereference it, for instance to pass the entry to CaptionShortcut.
    return nullptr;
}

// Decides by id first and only then parses the caption, so editing the text after the tab of a
// listed command changes its key too.
QKeySequence CaptionShortcut(const CommandText& command) {
    // Without this test, Copy and COM1 would both yield Ctrl+C. An id added to the list needs a
    // caption key that no other listed command names.
    if (std::find(kKeyedCommands.begin(), kKeyedCommands.end(), command.id) ==
        kKeyedCommands.end()) {
        // An empty sequence means that no key is bound, even where the caption shows one, as with
        // "&Undo\tCtrl+Z".
        return {};
    }
    // The bytes are read as Latin-1, which suits the plain ASCII captions above; a UTF-8 character
    // in a caption would come out as several wrong ones.
    const QString caption = QString::fromLatin1(command.caption);
    // For "&New\tCtrl+N" the tab is at index 4, so the text from index 5 on, "Ctrl+N", is what
    // gets parsed.
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    // A listed command whose caption has no tab gets an empty sequence instead of having its whole
    // caption parsed as a key. PortableText reads names such as "Ctrl" the same way in every
    // locale, which fits key names written into the source.
    return tab < 0 ? QKeySequence()
                   : QKeySequence::fromString(caption.mid(tab + 1), QKeySequence::PortableText);
}
