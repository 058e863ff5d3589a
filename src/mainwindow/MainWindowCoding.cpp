// The coding switch: the panes show the sides' bytes decoded either way.
#include "MainWindow.h"

#include "TextPane.h"

void TFMain::nTranslClick() {
    // Only 1 turns it off: any other stored value is on too and becomes 1.
    FCharSet = FCharSet == 1 ? 0 : 1;
    // Every pane now shows a display form that is out of date.
    for (TTextSide& side : FSides) {
        side.Plain = false;
        side.Aligned = false;
    }
    if (FState.FCompared)
        ShowComparisonAgain();
    else
        for (TTextSide& side : FSides)
            ShowLines(side.Lines, side.Pane);
}

// The comparison on display stays: the same rows, fillers and marks over the
// newly decoded texts, and each pane where the user left it.
void TFMain::ShowComparisonAgain() {
    struct TView {
        int Top, Left, Line, Column;
    };
    std::array<TView, 2> views{};
    for (const TTextSide& side : FSides)
        views[SideIndex(side.Id)] = {side.Pane->TopLine(), side.Pane->LeftChar(),
                                     side.Pane->CaretLine(), side.Pane->CaretCol()};
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    for (TTextSide& side : FSides) {
        side.Pane->ClearMarks();
        FillPane(side, true);
        side.Pane->AddMarkRows(FillerRows(side.Sync), 1);
    }
    MarkDifferences();
    for (TTextSide& side : FSides) {
        const TView& v = views[SideIndex(side.Id)];
        side.Pane->SetCaret(v.Line, v.Column);
        side.Pane->SetTopLine(v.Top);
        side.Pane->SetLeftChar(v.Left);
    }
}
