#pragma once

#include "Comparison.h"
#include "FileIdentity.h"

#include <QByteArray>
#include <array>
#include <cstddef>

class QComboBox;
class QLabel;
class TFileListGrid;
class TTextPane;

// The program numbers its sides: 1 is the left, 2 the right.
enum class TSide : int { Left = 1, Right = 2 };

constexpr std::size_t SideIndex(TSide side) {
    return static_cast<std::size_t>(side) - 1;
}
constexpr TSide OtherSide(TSide side) {
    return side == TSide::Left ? TSide::Right : TSide::Left;
}
inline constexpr std::array<TSide, 2> kBothSides{TSide::Left, TSide::Right};

// Everything the main window keeps for one side. The line list, its display
// rows and the modified flag live in the comparison state, which the engine
// works on; the side refers to them.
struct TTextSide {
    TSide Id;
    TLineList& Lines;
    std::vector<TSyncLine>& Sync;
    bool& Modified;

    // The names and places that belong to the side.
    const char* SaveGroup;  // the save commands of this side
    const char* SyncGroup;  // synchronising from this side into the other
    const char* SyncButton; // the button of that direction
    const char* PaneMenu;   // the pane's popup menu
    const char* CopyItem;   // its Copy item
    const char* SaveItem;   // its Save Text item
    int FileStatusPanel;    // status panel showing the file name
    int CaretStatusPanel;   // status panel showing the caret

    // The side's file as the bytes the system names it with.
    QByteArray FileName{};
    // The file the lines were read from; a failed load keeps it.
    QByteArray LoadedName{};
    // That file as it was read or last saved, to see what other programs do
    // to it meanwhile.
    TWatchedFile Disk{};
    // Synchronised lines not yet written by Save or Save As; asked about on close.
    bool Unsaved = false;
    // The pane shows exactly the plain display form of Lines, so showing them
    // again can be skipped. Whatever changes the pane's text or the display
    // form (coding) must go through FillPane or clear this.
    bool Plain = false;
    // The pane shows the plain display form of Lines with empty rows at
    // Fillers and nothing else (an alignment, with or without marks), so it
    // is made plain again by taking those rows out. The same rule as for
    // Plain: whatever else changes the pane's text must clear it.
    bool Aligned = false;
    std::vector<int32_t> Fillers{};

    TTextPane* Pane = nullptr;
    TFileListGrid* Panel = nullptr;
    QComboBox* Drive = nullptr;
    QLabel* Folder = nullptr;
};
