// The text panes' popup menus.
#include "MainWindow.h"

#include "TextPane.h"

// Save Text follows the side's changes, Copy the pane's selection; the other
// items keep the state their commands gave them.
void TFMain::PanePopup(TSide id) {
    const TTextSide& side = Side(id);
    SetControlEnabled(QString::fromLatin1(side.SaveItem), side.Modified);
    SetControlEnabled(QString::fromLatin1(side.CopyItem),
                      !side.Pane->SelectedDisplayText().isEmpty());
}

void TFMain::pmText1Popup() {
    PanePopup(TSide::Left);
}

void TFMain::pmText2Popup() {
    PanePopup(TSide::Right);
}

void TFMain::mtCopyClick() {
    Memo1->CopySelection();
}

void TFMain::mt2CopyClick() {
    Memo2->CopySelection();
}

void TFMain::mtSelAllClick() {
    Memo1->SelectWholeText();
}

void TFMain::mt2SelAllClick() {
    Memo2->SelectWholeText();
}
