// Difference navigation, caret status, coupled scrolling and the focus of
// the panes.
#include "MainWindow.h"

#include "StatusBar.h"
#include "TextPane.h"

#include <QKeyEvent>
#include <QMenu>

#include "Commands.h"

void TFMain::nNextdiffClick() {
    FView.NextDifference();
}

void TFMain::nPrevDiffClick() {
    FView.PrevDifference();
}

// The side passed is the one to be followed, just as ConnectPanes passes the pane the user has
// scrolled.
void TFMain::FollowLeftPane() {
    FView.FollowPane(TSide::Left);
}

void TFMain::FollowRightPane() {
    FView.FollowPane(TSide::Right);
}

void TFMain::ShowCaret(TSide id) {
    const TTextSide& side = Side(id);
    sbMain->SetPanelText(
        side.CaretStatusPanel,
        QStringLiteral("%1: %2").arg(side.Pane->CaretLine()).arg(side.Pane->CaretCol()));
}

void TFMain::ShowLeftCaret() {
    ShowCaret(TSide::Left);
}

void TFMain::ShowRightCaret() {
    ShowCaret(TSide::Right);
}

// Synchronize needs a comparison on display, while Find works without one; Find Next stays off
// until there is a text to look for.
void TFMain::PaneEnter(TSide side) {
    EnableSynchronizeFrom(side, FView.Compared());
    EnableFindCommands(true);
}

// The find commands are shared by both panes, so when the focus moves from one to the other, this
// has to run before PaneEnter, or they would end up disabled.
void TFMain::PaneExit(TSide side) {
    EnableSynchronizeFrom(side, false);
    EnableFindCommands(false);
}

// The file-panel commands go off when the focus leaves the left pane or
// enters the right one.
void TFMain::Memo1Enter() {
    PaneEnter(TSide::Left);
}

void TFMain::Memo2Enter() {
    PaneEnter(TSide::Right);
    EnablePanelCommands(false);
}

void TFMain::Memo1Exit() {
    PaneExit(TSide::Left);
    EnablePanelCommands(false);
}

void TFMain::Memo2Exit() {
    PaneExit(TSide::Right);
}

void TFMain::ConnectPanes() {
    struct TPaneHandlers {
        void (TFMain::*Enter)();
        void (TFMain::*Exit)();
    };
    // SideIndex picks the row, so the order here must match it.
    static constexpr TPaneHandlers kHandlers[] = {{&TFMain::Memo1Enter, &TFMain::Memo1Exit},
                                                  {&TFMain::Memo2Enter, &TFMain::Memo2Exit}};
    for (const TTextSide& side : FView.Sides()) {
        TTextPane* pane = side.Pane;
        const TSide id = side.Id;
        const TPaneHandlers& h = kHandlers[SideIndex(id)];
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane, menu = side.PaneMenu](QPoint at) {
                    // A scroll area reports the position in its viewport's coordinates, so the
                    // viewport has to map it to the screen.
                    FCommands->Menu(menu)->popup(pane->viewport()->mapToGlobal(at));
                });
        connect(pane, &TTextPane::OnUserVScroll, this, [this, id] { FView.FollowPane(id); });
        connect(pane, &TTextPane::OnUserHScroll, this, [this, id] { FView.FollowPane(id); });
        connect(pane, &TTextPane::OnKeyDown, this, [this, id] { ShowCaret(id); });
        // Releasing a key also brings the other pane along; pressing one updates only the caret
        // status.
        connect(pane, &TTextPane::OnKeyUp, this, [this, id] {
            FView.FollowPane(id);
            ShowCaret(id);
        });
        connect(pane, &TTextPane::OnMouseDown, this, [this, id] { ShowCaret(id); });
        connect(pane, &TTextPane::OnMouseUp, this, [this, id] { ShowCaret(id); });
        // The member pointer is copied into the lambda, which outlives this loop pass.
        connect(pane, &TTextPane::OnEnter, this, [this, enter = h.Enter] { (this->*enter)(); });
        // A comparison disables the window, which takes the focus away until
        // it is over; that is no leaving the pane, it comes back to it.
        connect(pane, &TTextPane::OnExit, this, [this, exit = h.Exit] {
            // Tested when the focus goes, so Comparing() must already be true when the window is
            // disabled.
            if (!Comparing())
                (this->*exit)();
        });
    }
}
