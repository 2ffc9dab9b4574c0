/*
 * Gives each command the number under which actions are bound and routed. A command is identified
 * by this number alone, so a new one must not repeat an existing value. The constants are not in
 * strictly ascending order, so look through the whole list before choosing a number.
 */
#pragma once

// Command numbers of the menu, the toolbar and the command routing.
namespace Cmd {
// The framework's own commands.
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 57607;
constexpr int FilePrintDirect = 57608;
constexpr int FilePrintPreview = 57609;
// Both ends are included, which makes four numbers; subtracting FileMruFirst gives a position from
// 0 to 3.
constexpr int FileMruFirst = 57616;  // to 57619
constexpr int FileMruLast = 57619;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
constexpr int Help = 57670;
constexpr int WindowNew = 57648;
constexpr int WindowArrange = 57649;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int EditClear = 57632;
constexpr int EditCopy = 57634;
constexpr int EditCut = 57635;
constexpr int EditPaste = 57637;
constexpr int EditUndo = 57643;
constexpr int EditRedo = 57644;
constexpr int ViewToolbar = 59392;
constexpr int ViewStatusBar = 59393;

// The program's commands.
constexpr int ReadFromRadio = 32771;
constexpr int WriteToRadio = 32772;
constexpr int ChoosePort1 = 32773;
// Not ChoosePort1 + 1: the sequence jumps from 32773 to 32775, so a port's index cannot be found
// by subtracting ChoosePort1.
constexpr int ChoosePort2 = 32775;
constexpr int ChoosePort3 = 32776;
constexpr int ChoosePort4 = 32777;
constexpr int EditData = 32780;
constexpr int ModelInformation = 32781;
constexpr int OptionalFeatures = 32782;
constexpr int PortDevices = 32790;
constexpr int FileOpenBackup = 32791;
constexpr int VerifyAfterWriting = 32792;
constexpr int InsertRow = 32800;
constexpr int DeleteRow = 32801;
constexpr int MoveRowsUp = 32802;
constexpr int MoveRowsDown = 32803;
constexpr int SortRows = 32804;
constexpr int FillColumn = 32805;
constexpr int ImportChannels = 32810;
constexpr int ExportChannels = 32811;
}  // namespace Cmd
