// Find and Find Next in the pane that has the focus.
#include "MainWindow.h"

#include "Messages.h"
#include "TextPane.h"
#include "TextSearch.h"
#include "UnSearch.h"

TTextPane* TFMain::FocusedPane() const {
    // The window's focus child stays the pane while the find dialog or a
    // message box is in front.
    const QWidget* focused = focusWidget();
    for (const TTextSide& side : FView.Sides())
        if (focused == side.Pane)
            return side.Pane;
    return nullptr;
}

void TFMain::nFindClick() {
    TTextPane* pane = FocusedPane();
    if (!pane)
        return;
    if (FDialogs->RunSearch(*FSearch) != QDialog::Accepted)
        return;
    FindInPane(pane, false);
    EnableFindCommands(true);
}

void TFMain::nAgFindClick() {
    if (TTextPane* pane = FocusedPane())
        FindInPane(pane, true);
}

void TFMain::FindInPane(TTextPane* pane, bool findNext) {
    const TTextSearch search(FSearch->FindText(), FSearch->Options());
    pane->setFocus();
    // Nothing before the caret's line is searched; what lies before that line
    // is a line break, which is no word character.
    const int caretLine = pane->CaretLine();
    const QString text = pane->TextFrom(caretLine);
    const qsizetype hit = search.FindFrom(
        text, SearchStart(pane->CaretOffset(), findNext, pane->CaretStartsSelection()));
    if (hit < 0) {
        AskMessage(pane, QMessageBox::Information, TMsg::MsgInformation, TMsg::MsgSearchNotFound,
                   {search.Pattern()}, QMessageBox::Ok);
        return;
    }
    // The hit's ends as a line and an offset in it.
    const auto place = [&](qsizetype at, int& line, int& offset) {
        const QStringView before = QStringView(text).left(at);
        line = caretLine + static_cast<int>(before.count(u'\n'));
        offset = static_cast<int>(at - (before.lastIndexOf(u'\n') + 1));
    };
    int line = 0, offset = 0, endLine = 0, endOffset = 0;
    place(hit, line, offset);
    place(hit + search.Pattern().size(), endLine, endOffset);
    TRepaintLock lock(*pane);
    pane->SelectFound(line, offset, endLine, endOffset);
}

void TFMain::EnableFindCommands(bool value) {
    SetControlEnabled(QStringLiteral("nFind"), value);
    SetControlEnabled(QStringLiteral("tbbFind"), value);
    const bool again = value && !FSearch->FindText().isEmpty();
    SetControlEnabled(QStringLiteral("tbbAgFind"), again);
    SetControlEnabled(QStringLiteral("nAgFind"), again);
}
