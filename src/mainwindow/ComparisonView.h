#pragma once

#include "CharDiff.h"
#include "Comparison.h"
#include "OverviewStrip.h"
#include "TextPane.h"
#include "TextSide.h"

#include <QByteArray>
#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>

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
    // The 0-based line of a side shown on a row that differs there, or -1.
    int32_t DifferingLineAt(const TTextSide& side, int32_t row) const;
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
    // Both panes to a top row (0-based), as coupled scrolling moves them: the
    // longer pane leads.
    void ScrollBothTo(int32_t top);
    // Both panes to the first differing block; false when there is none.
    bool GoToFirstDifference();

    // ---- what a comparison shows beyond its marks
    // The colours of the changed rows, characters and filler rows, and the
    // overview strip.
    void SetShowChanges(bool on);
    bool ShowChanges() const { return FShowChanges; }
    // The file's own line numbers in each pane.
    void SetLineNumbers(bool on);
    bool LineNumbers() const { return FLineNumbers; }
    // The strip beside the panes; shown while a comparison is, with colours on.
    void SetStrip(TOverviewStrip* strip) { FStrip = strip; }
    // Told after RowsChanged, for what the window shows of the comparison.
    void SetOnRowsChanged(std::function<void()> hook) { FOnRowsChanged = std::move(hook); }
    // The strip's frame follows the panes.
    void PanesScrolled();
    // The aligned rows changed (a comparison shown or taken down, a row
    // synchronised): the strip and what is drawn per row follow.
    void RowsChanged();
    // The differing blocks of the comparison shown: maximal runs of rows on
    // which either side differs or has a filler row.
    int32_t DiffBlockCount() const { return FBlockCount; }
    // Both sides' lines are equal, and their line breaks too.
    enum class TEquality { Differ, Equal, EqualButBreaks };
    TEquality Equality() const;
    // The changed characters of a row in a side's pane, and why its bytes
    // differ where the shown text does not: computed for both sides at once
    // for the rows asked (those in view), cached until the rows change.
    TTextPane::TRowChanges ChangesAt(TSide side, int32_t row);
    // The tooltip of a row that differs in a way its characters do not show.
    void SetDifferenceTips(std::function<QString(TRowDifference)> tip) {
        FDifferenceTip = std::move(tip);
    }
    // What the characters compare by (the ignore options).
    void SetCompareOptions(const TCompareOptions& options) { FOptions = options; }
    const TCompareOptions& CompareOptions() const { return FOptions; }
    // The 1-based file line shown on a pane's 0-based row, 0 for a filler row.
    int32_t FileLineAt(const TTextSide& side, int32_t row) const;

private:
    // Takes the filler rows of an alignment out of the pane again, when it
    // shows one.
    void UnalignPane(TTextSide& side);
    void ShowComparisonAgain();
    bool GoToRow(int32_t row);
    void ApplyLineNumbers(TTextSide& side);
    void ApplyChangeColours();
    void ShowStrip();
    std::array<std::vector<TOverviewStrip::TRun>, 2> StripRuns() const;
    static int32_t CountBlocks(const std::array<std::vector<TOverviewStrip::TRun>, 2>& runs);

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
    bool FShowChanges = false;
    bool FLineNumbers = false;
    TOverviewStrip* FStrip = nullptr;
    std::function<void()> FOnRowsChanged;
    // The differing and filler rows of each side as runs, and the blocks
    // they make, as of the last RowsChanged.
    std::array<std::vector<TOverviewStrip::TRun>, 2> FRuns;
    int32_t FBlockCount = 0;
    std::unordered_map<int32_t, std::array<TTextPane::TRowChanges, 2>> FChanges;
    std::function<QString(TRowDifference)> FDifferenceTip;
    TCompareOptions FOptions;
};
