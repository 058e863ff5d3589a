// Files changed by other programs while they are shown: asked about when the
// window becomes active again, and before a Save writes over them.
#include "MainWindow.h"

#include "Paths.h"
#include "TextPane.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

bool TFMain::event(QEvent* event) {
    // Coming back from another program is when its changes are seen.
    if (event->type() == QEvent::WindowActivate)
        ScheduleDiskCheck();
    return QMainWindow::event(event);
}

// Never from inside the activation itself, and once for a burst of them:
// the question is a window of its own, and closing it activates this one.
void TFMain::ScheduleDiskCheck() {
    if (FDiskCheckPending)
        return;
    FDiskCheckPending = true;
    QTimer::singleShot(0, this, [this] {
        FDiskCheckPending = false;
        CheckFilesOnDisk();
    });
}

void TFMain::CheckFilesOnDisk() {
    // Not while a load or a comparison runs, nor over another question.
    if (FCheckingDisk || FProgr || !isEnabled() || QApplication::activeModalWidget())
        return;
    FCheckingDisk = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FCheckingDisk};
    std::vector<TSide> reload;
    for (TTextSide& side : FView.Sides()) {
        if (!side.Disk.ReloadQuestionDue())
            continue;
        const auto answer =
            AskMessage(this, QMessageBox::Question, TMsg::MsgQuestion, TMsg::MsgReloadChanged,
                       {DisplayFileName(side.Disk.Path())}, QMessageBox::Yes | QMessageBox::No);
        // Either way the file as it is now has been asked about.
        side.Disk.Answered();
        if (answer == QMessageBox::Yes)
            reload.push_back(side.Id);
    }
    if (!reload.empty())
        ReloadChanged(reload);
}

void TFMain::ReloadChanged(const std::vector<TSide>& sides) {
    const bool compared = FView.Compared();
    // The panes scroll together while compared; each keeps its own otherwise.
    std::array<int, 2> top{};
    for (const TTextSide& side : FView.Sides())
        top[SideIndex(side.Id)] = side.Pane->TopLine();
    bool loaded = true;
    for (TSide id : sides)
        loaded = OpenFile(id, Side(id).Disk.Path()) && loaded;
    if (compared && loaded && FView.BothHaveLines())
        nCmpClick();
    for (const TTextSide& side : FView.Sides()) {
        const int lines = side.Pane->LineCount();
        if (lines > 0)
            side.Pane->SetTopLine(std::min(top[SideIndex(side.Id)], lines));
    }
}

bool TFMain::MayOverwrite(TTextSide& side) {
    if (side.Disk.Path() != side.FileName || !side.Disk.SaveQuestionDue())
        return true;
    const auto answer =
        AskMessage(this, QMessageBox::Warning, TMsg::MsgQuestion, TMsg::MsgOverwriteChanged,
                   {DisplayFileName(side.FileName)}, QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}
