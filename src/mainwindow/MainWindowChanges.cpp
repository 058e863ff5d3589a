// The changes at a glance: the colours and the strip, line numbers, the note
// after a comparison, the first difference and Compare Current Files.
#include "MainWindow.h"

#include "CodePages.h"
#include "Commands.h"
#include "FileListGrid.h"
#include "OverviewStrip.h"
#include "Paths.h"
#include "StatusBar.h"
#include "TextFormat.h"
#include "TextPane.h"

#include <QAction>
#include <QLabel>

namespace {

// A click leaves the check mark as it was; the handler sets the new one.
bool Toggle(QAction* item) {
    // Flips the mark and returns the state read back from the item, so callers pass on what the
    // menu now shows.
    item->setChecked(!item->isChecked());
    return item->isChecked();
}

} // namespace

void TFMain::ConnectChanges() {
    connect(FStrip, &TOverviewStrip::OnScrollTo, this,
            [this](int32_t top) { FView.ScrollBothTo(top); });
    // Scintilla sends this signal after changes of text or selection as well as after scrolling,
    // so PanesScrolled also runs when nothing has moved.
    for (const TTextSide& side : FView.Sides())
        connect(side.Pane, &QsciScintillaBase::SCN_UPDATEUI, this,
                [this] { FView.PanesScrolled(); });
    // The tip is worked out when it is asked for, so it follows the file shown at that moment. A
    // panel that belongs to neither side gets an empty string.
    sbMain->SetPanelTips([this](int panel) {
        for (const TTextSide& side : FView.Sides())
            if (panel == side.FileStatusPanel)
                return SideFormatTip(side.Id);
        return QString();
    });
    FView.SetOnRowsChanged([this] { ShowComparisonNote(); });
    FView.SetDifferenceTips([this](TRowDifference reason) {
        switch (reason) {
        // A plain text difference needs no explanation and falls through to the empty string
        // below.
        case TRowDifference::Text:
            break;
        case TRowDifference::WhiteSpace:
            return FMessages.Text(TMsg::MsgDiffWhiteSpace);
        case TRowDifference::TrailingBlanks:
            return FMessages.Text(TMsg::MsgDiffTrailingBlanks);
        case TRowDifference::TabsAndBlanks:
            return FMessages.Text(TMsg::MsgDiffTabsAndBlanks);
        case TRowDifference::Encoding:
            return FMessages.Text(TMsg::MsgDiffEncoding);
        case TRowDifference::Bytes:
            return FMessages.Text(TMsg::MsgDiffBytes);
        }
        return QString();
    });
}

// Sets the menu marks and the state behind them together, since the click handlers derive the new
// state from the mark: a mark out of step would make the next click set the wrong value.
// CurrentChangeView is the counterpart that reads the state back.
void TFMain::ApplyChangeView(const TPersistedState::TChangeView& view) {
    FCommands->Item("nShowChanges")->setChecked(view.ShowChanges);
    FView.SetShowChanges(view.ShowChanges);
    FCommands->Item("nLineNumbers")->setChecked(view.LineNumbers);
    FView.SetLineNumbers(view.LineNumbers);
    FCommands->Item("nFirstDiff")->setChecked(view.GoToFirstDifference);
    FGoToFirstDifference = view.GoToFirstDifference;
    FCommands->Item("nIgnoreCase")->setChecked(view.IgnoreCase);
    FCommands->Item("nIgnoreSpace")->setChecked(view.IgnoreWhiteSpace);
    // Goes straight to the view, not through ChangeCompareOptions, so no comparison is run again
    // from here.
    FView.SetCompareOptions(
        {.IgnoreCase = view.IgnoreCase, .IgnoreWhiteSpace = view.IgnoreWhiteSpace});
}

TPersistedState::TChangeView TFMain::CurrentChangeView() const {
    return {.ShowChanges = FView.ShowChanges(),
            .LineNumbers = FView.LineNumbers(),
            .GoToFirstDifference = FGoToFirstDifference,
            .IgnoreCase = FView.CompareOptions().IgnoreCase,
            .IgnoreWhiteSpace = FView.CompareOptions().IgnoreWhiteSpace};
}

void TFMain::nShowChangesClick() {
    FView.SetShowChanges(Toggle(FCommands->Item("nShowChanges")));
}

void TFMain::nLineNumbersClick() {
    FView.SetLineNumbers(Toggle(FCommands->Item("nLineNumbers")));
}

void TFMain::nFirstDiffClick() {
    // RunComparison reads this at the end of a run, so the click itself moves nothing.
    FGoToFirstDifference = Toggle(FCommands->Item("nFirstDiff"));
}

// Both current entries must be files: the two asked for are compared, never
// one of them with what the other side held.
// A comparison on display is made again under the new options.
void TFMain::ChangeCompareOptions(const TCompareOptions& options) {
    // The options must be in place first, because RunComparison reads them from the view. Without
    // a comparison on display they wait for the next one.
    FView.SetCompareOptions(options);
    if (FView.Compared())
        nCmpClick();
}

void TFMain::nIgnoreCaseClick() {
    // Starts from a copy of the current options, so the white space choice survives a change of
    // the case choice.
    TCompareOptions options = FView.CompareOptions();
    options.IgnoreCase = Toggle(FCommands->Item("nIgnoreCase"));
    ChangeCompareOptions(options);
}

void TFMain::nIgnoreSpaceClick() {
    TCompareOptions options = FView.CompareOptions();
    options.IgnoreWhiteSpace = Toggle(FCommands->Item("nIgnoreSpace"));
    ChangeCompareOptions(options);
}

void TFMain::nCmpCurrentClick() {
    std::array<QByteArray, 2> paths;
    for (const TTextSide& side : FView.Sides()) {
        const TFileItem* item = side.Panel->Model().CurrentItem();
        // Leaves before anything is opened, so both panes stay as they are if either list has no
        // current entry or stands on something other than a file.
        if (!item || item->Kind != TFileKind::fkFile)
            return;
        paths[SideIndex(side.Id)] = JoinPath(side.Panel->Model().Directory(), item->Name);
    }
    OpenFilePair(paths[0], paths[1]);
}

QString TFMain::ComparisonNote() const {
    const TComparisonState& state = FView.State();
    // RunComparison sets FCompared before it calls RowsChanged; until then there is no note. A
    // side without rows gives none either.
    if (!state.FCompared || state.FLeftSync.empty() || state.FRightSync.empty())
        return {};
    switch (FView.Equality()) {
    case TComparisonView::TEquality::Equal:
        return FMessages.Text(TMsg::MsgTextsEqual);
    case TComparisonView::TEquality::EqualButBreaks:
        return FMessages.Text(TMsg::MsgEqualButBreaks);
    case TComparisonView::TEquality::Differ:
        break;
    }
    const int32_t blocks = FView.DiffBlockCount();
    // One block has its own wording; 7 blocks take the general message with 7 filled in.
    if (blocks == 1)
        return FMessages.Text(TMsg::MsgOneDiffBlock);
    return MessageText(TMsg::MsgDiffBlocks, {blocks});
}

void TFMain::ShowComparisonNote() {
    const QString note = ComparisonNote();
    lbNote->setText(note);
    // An empty note hides the label, which also clears away the note of an earlier comparison.
    lbNote->setVisible(!note.isEmpty());
}

QString TFMain::SideFormatTip(TSide id) const {
    const TTextSide& side = Side(id);
    if (side.LoadedName.isEmpty())
        return {};
    const bool oem = FView.OemCoding();
    const TTextEncoding encoding = ReadEncoding(side.Lines, oem);
    const TCodePagePair pair = SystemCodePagePair();
    QString name = EncodingName(encoding, oem, pair);
    // A code page's name is words of the interface language.
    if (encoding == TTextEncoding::CodePage || encoding == TTextEncoding::Mixed)
        name = MessageText(encoding == TTextEncoding::CodePage ? TMsg::MsgCodePage
                                                               : TMsg::MsgUtf8AndCodePage,
                           {oem ? pair.Oem : pair.Ansi});
    return MessageText(TMsg::MsgSideFormat, {LineBreakName(side.Lines.Break()), name});
}

QString TFMain::MessageText(TMsg msg, const QVariantList& args) const {
    // If Format yields no value, the built-in English text is filled with the same arguments. That
    // fallback is built on every call, because value_or evaluates its argument first.
    return FMessages.Format(msg, args).value_or(
        FormatMessage(QString::fromUtf8(MessageDef(msg).English), args));
}
