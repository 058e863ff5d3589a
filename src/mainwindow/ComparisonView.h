#pragma once

#include "Comparison.h"
#include "TextSide.h"

#include <QByteArray>
#include <array>
#include <functional>
#include <string_view>

class TTextPane;

// The comparison as the two panes show it: the comparison state, the two
// sides and what each pane shows of them (plain, aligned, marked). The main
// window's commands act on the panes only through it.
class TComparisonView {
public:
    TComparisonView() = default;
    TComparisonView(const TComparisonView&) = delete;
    TComparisonView& operator=(const TComparisonView&) = delete;

    TComparisonState& State() { return FState; }
    const TComparisonState& State() const { return FState; }
    std::array<TTextSide, 2>& Sides() { return FSides; }
    const std::array<TTextSide, 2>& Sides() const { return FSides; }
    TTextSide& Side(TSide side) { return FSides[SideIndex(side)]; }
    const TTextSide& Side(TSide side) const { return FSides[SideIndex(side)]; }
    // The side whose pane this is; throws std::logic_error for any other.
    TTextSide& SideOfPane(const TTextPane* pane);
    bool Compared() const { return FState.FCompared; }
    bool BothHaveLines() const { return !FState.FLeftLines.Empty() && !FState.FRightLines.Empty(); }

    // The coding switch: the panes decode the lines by the OEM code page.
    // Changing it leaves the panes as they are; see CodingChanged.
    void SetOemCoding(bool on) { FOemCoding = on; }
    bool OemCoding() const { return FOemCoding; }
    QByteArray DisplayLine(std::string_view line) const;

    // ---- filling and showing the panes
    // Fills the side's pane with the display form of its lines, plain or at
    // the aligned rows, written straight into the pane. keepGoing, when
    // given, is asked as the text goes in, with the share written (0 to 1);
    // when it says no, throws TReadStopped and the pane holds part of it.
    void FillPane(TTextSide& side, bool aligned, const TKeepGoing& keepGoing = {});
    // Empties the side's pane ahead of a new text.
    void EmptyPane(TTextSide& side);
    // The plain text of the pane's side again (a pane of a side without
    // lines keeps what it shows); no comparison is shown afterwards.
    void ShowLines(const TLineList& lines, TTextPane* pane);
    // The comparison's lists and the panes' marks are dropped.
    void ClearComparison();
    // ClearComparison, and both panes show their plain texts.
    void ResetComparison();
    // The display form changed (coding): the panes show it, a comparison on
    // display with its rows, fillers and marks, each pane where it was.
    void CodingChanged();

    // ---- aligning and marking
    // Puts the planned filler rows into both panes, with their marks. False
    // when keepGoing said no; the panes then show the plain texts.
    bool AlignPanes(const TAlignPlan& plan, const std::function<bool()>& keepGoing = {});
    // Takes the filler rows out of both panes again.
    void UnalignPanes();
    // A difference mark on every differing line of both panes.
    void MarkDifferences();
    void RemoveMark(TTextPane* pane, int line);

    // ---- synchronising: the differing lines on the source pane's selected
    // rows (or the caret's row) into the other side's lines and pane. False
    // when nothing was copied.
    bool SynchronizeBlock(TSide from);

    // ---- navigation and coupled scrolling
    // Both panes to the next / previous differing block; false when there is
    // none and the panes stay.
    bool NextDifference();
    bool PrevDifference();
    // The other pane to the leader's top line and first column.
    void FollowPane(TSide leader);

private:
    // Takes the filler rows of an alignment out of the pane again, when it
    // shows one.
    void UnalignPane(TTextSide& side);
    void ShowComparisonAgain();
    bool GoToRow(int32_t row);

    // First, so that the sides can refer into it.
    TComparisonState FState;
    std::array<TTextSide, 2> FSides{{
        {.Id = TSide::Left,
         .Lines = FState.FLeftLines,
         .Sync = FState.FLeftSync,
         .Modified = FState.FLeftModified,
         .SaveGroup = "saveLeft",
         .SyncGroup = "syncRight",
         .SyncButton = "tbbSinL",
         .PaneMenu = "pmText1",
         .CopyItem = "mtCopy",
         .SaveItem = "mtSave",
         .FileStatusPanel = 1,
         .CaretStatusPanel = 0},
        {.Id = TSide::Right,
         .Lines = FState.FRightLines,
         .Sync = FState.FRightSync,
         .Modified = FState.FRightModified,
         .SaveGroup = "saveRight",
         .SyncGroup = "syncLeft",
         .SyncButton = "tbbSinR",
         .PaneMenu = "pmText2",
         .CopyItem = "mt2Copy",
         .SaveItem = "mt2Save",
         .FileStatusPanel = 3,
         .CaretStatusPanel = 2},
    }};
    bool FOemCoding = false;
};
