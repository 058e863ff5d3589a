// Difference navigation, caret status, coupled scrolling and the focus of
// the panes.
#include "MainWindow.h"

#include "StatusBar.h"
#include "TextPane.h"

#include <QKeyEvent>
#include <QMenu>

#include "Commands.h"

void TFMain::nNextdiffClick() {
    if (FState.FLeftSync.empty() || FState.FRightSync.empty())
        return;
    const int32_t a = NextDiffRow(FState.FLeftSync, Memo1->TopLine() - 1);
    const int32_t b = NextDiffRow(FState.FRightSync, Memo2->TopLine() - 1);
    const int32_t target = a >= 0 && b >= 0 ? std::min(a, b) : std::max(a, b);
    if (target < 0)
        return;
    Memo1->SetTopLine(target + 1);
    Memo2->SetTopLine(target + 1);
}

void TFMain::nPrevDiffClick() {
    if (FState.FLeftSync.empty() || FState.FRightSync.empty())
        return;
    const int32_t a = PrevDiffRow(FState.FLeftSync, Memo1->TopLine() - 2);
    const int32_t b = PrevDiffRow(FState.FRightSync, Memo2->TopLine() - 2);
    const int32_t target = std::max(a, b);
    if (target < 0)
        return;
    Memo1->SetTopLine(target + 1);
    Memo2->SetTopLine(target + 1);
}

void TFMain::FollowLeftPane() {
    if (Memo2->LineCount() >= Memo1->TopLine())
        Memo2->SetTopLine(Memo1->TopLine());
    Memo2->SetLeftChar(Memo1->LeftChar());
}

void TFMain::FollowRightPane() {
    if (Memo1->LineCount() >= Memo2->TopLine())
        Memo1->SetTopLine(Memo2->TopLine());
    Memo1->SetLeftChar(Memo2->LeftChar());
}

void TFMain::ShowLeftCaret() {
    sbMain->SetPanelText(0,
                         QStringLiteral("%1: %2").arg(Memo1->CaretLine()).arg(Memo1->CaretCol()));
}

void TFMain::ShowRightCaret() {
    sbMain->SetPanelText(2,
                         QStringLiteral("%1: %2").arg(Memo2->CaretLine()).arg(Memo2->CaretCol()));
}

void TFMain::Memo1Enter() {
    EnableSynchronizeRight(FState.FCompared);
    EnableFindCommands(true);
}

void TFMain::Memo2Enter() {
    EnableSynchronizeLeft(FState.FCompared);
    EnableFindCommands(true);
    EnablePanelCommands(false);
}

void TFMain::Memo1Exit() {
    EnableSynchronizeRight(false);
    EnableFindCommands(false);
    EnablePanelCommands(false);
}

void TFMain::Memo2Exit() {
    EnableSynchronizeLeft(false);
    EnableFindCommands(false);
}

void TFMain::ConnectPanes() {
    for (TTextPane* pane : {Memo1, Memo2}) {
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        const char* menu = pane == Memo1 ? "pmText1" : "pmText2";
        connect(pane, &QWidget::customContextMenuRequested, this, [this, pane, menu](QPoint at) {
            FCommands->Menu(menu)->popup(pane->viewport()->mapToGlobal(at));
        });
    }
    connect(Memo1, &TTextPane::userVScroll, this, [this] { FollowLeftPane(); });
    connect(Memo1, &TTextPane::userHScroll, this, [this] { FollowLeftPane(); });
    connect(Memo2, &TTextPane::userVScroll, this, [this] { FollowRightPane(); });
    connect(Memo2, &TTextPane::userHScroll, this, [this] { FollowRightPane(); });
    connect(Memo1, &TTextPane::keyDown, this, [this] { ShowLeftCaret(); });
    connect(Memo2, &TTextPane::keyDown, this, [this] { ShowRightCaret(); });
    connect(Memo1, &TTextPane::keyUp, this, [this] {
        FollowLeftPane();
        ShowLeftCaret();
    });
    connect(Memo2, &TTextPane::keyUp, this, [this] {
        FollowRightPane();
        ShowRightCaret();
    });
    connect(Memo1, &TTextPane::mouseDown, this, [this] { ShowLeftCaret(); });
    connect(Memo1, &TTextPane::mouseUp, this, [this] { ShowLeftCaret(); });
    connect(Memo2, &TTextPane::mouseDown, this, [this] { ShowRightCaret(); });
    connect(Memo2, &TTextPane::mouseUp, this, [this] { ShowRightCaret(); });
    connect(Memo1, &TTextPane::focusIn, this, [this] { Memo1Enter(); });
    connect(Memo1, &TTextPane::focusOut, this, [this] { Memo1Exit(); });
    connect(Memo2, &TTextPane::focusIn, this, [this] { Memo2Enter(); });
    connect(Memo2, &TTextPane::focusOut, this, [this] { Memo2Exit(); });
}
