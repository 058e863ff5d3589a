// The two file panels: drives, folder labels, opening files into the sides,
// the browse commands, deleting and comparing folders.
#include "MainWindow.h"

#include "Commands.h"
#include "Drives.h"
#include "FProgr.h"
#include "FileListGrid.h"
#include "FolderCompare.h"
#include "Messages.h"
#include "Paths.h"
#include "ProgressPacer.h"
#include "Trash.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The sort items: the Tag an item carries, the mode it chooses (its reverse
// when that mode is in force already), and the items that show either mode
// with a check in the View menu and in the toolbar's menu.
struct TSortChoice {
    int Tag;
    TSortFile Mode;
    TSortFile Reversed;
    const char* ViewItem;
    const char* PopupItem;
};
constexpr TSortChoice kSortChoices[] = {
    {0, TSortFile::smNone, TSortFile::smNone, "msNone", "srtNone"},
    {2, TSortFile::smDate, TSortFile::smRevDate, "msDate", "srtDate"},
    {3, TSortFile::smName, TSortFile::smRevName, "msName", "srtName"},
    {4, TSortFile::smExt, TSortFile::smRevExt, "msExt", "srtExt"},
    {5, TSortFile::smSize, TSortFile::smRevSize, "msSize", "srtSize"},
};

std::optional<TSortFile> SortForTag(int tag, TSortFile current) {
    for (const TSortChoice& c : kSortChoices)
        if (c.Tag == tag)
            return current == c.Mode ? c.Reversed : c.Mode;
    return std::nullopt;
}

const char* CheckedSortItem(TSortFile mode, bool viewMenu) {
    for (const TSortChoice& c : kSortChoices)
        if (mode == c.Mode || mode == c.Reversed)
            return viewMenu ? c.ViewItem : c.PopupItem;
    return nullptr; // smFolder checks nothing
}

} // namespace

void TFMain::BuildFilePanels() {
    auto build = [this](QWidget* panel, const char* name) {
        auto* grid = new TFileListGrid(panel);
        grid->setObjectName(name);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            FCommands->Menu("pmFile")->popup(grid->viewport()->mapToGlobal(at));
        });
        panel->layout()->addWidget(grid);
        grid->SetMarkReasonHints(FMessages.Text(TMsg::MsgOnlyHere),
                                 FMessages.Text(TMsg::MsgDiffersThere));
        // The design lists "/" sorted by extension before the settings are read.
        grid->Model().SetDirectory(QStringLiteral("/"));
        grid->Model().SetSortFile(TSortFile::smExt);
        return grid;
    };
    dgFiles1 = build(pnExplL, "dgFiles1");
    dgFiles2 = build(pnExplR, "dgFiles2");

    for (TTextSide& side : FView.Sides()) {
        TFileListGrid* grid = side.Panel;
        QLabel* label = side.Folder;
        const TSide id = side.Id;
        label->setText(DisplayFileName(grid->Model().Directory()));
        connect(grid, &TFileListGrid::OnDirectoryChanged, this,
                [this, label](TFileListGrid* sender) {
                    label->setText(DisplayFileName(sender->Model().Directory()));
                    FFolderMarksShown = false;
                });
        connect(grid, &TFileListGrid::OnFileSelect, this,
                [this, id](TFileListGrid* sender, const QByteArray& name) {
                    Side(id).FileName = JoinPath(sender->Model().Directory(), name);
                    LoadSide(id);
                });
        connect(grid, &TFileListGrid::OnFileDelete, this,
                [this](TFileListGrid* sender, const QByteArray& name) {
                    dgFiles1FileDelete(sender, name);
                });
        connect(grid, &TFileListGrid::OnEnter, this, [this, id](TFileListGrid* sender) {
            SyncDriveCombo(sender->Model().Directory(), Side(id).Drive);
            EnablePanelCommands(true);
        });
        // As for the panes: the focus a comparison takes away comes back.
        connect(grid, &TFileListGrid::OnExit, this, [this] {
            if (!Comparing())
                EnablePanelCommands(false);
        });
        connect(side.Drive, &QComboBox::activated, this, [this, id] { DriveChanged(id); });
        connect(side.Drive, &QComboBox::currentTextChanged, side.Drive, &QWidget::setToolTip);
        side.Drive->installEventFilter(this);
        // The open list has the keys while it is shown.
        side.Drive->view()->installEventFilter(this);
    }
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a drive box changes the drive and moves on to the list; in its
    // open list it takes the drive highlighted there.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (const TTextSide& side : FView.Sides()) {
                QAbstractItemView* list = side.Drive->view();
                if (watched != side.Drive && watched != list)
                    continue;
                if (watched == list) {
                    if (list->currentIndex().isValid())
                        side.Drive->setCurrentIndex(list->currentIndex().row());
                    side.Drive->hidePopup();
                }
                DriveChanged(side.Id);
                side.Panel->setFocus();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QByteArray TFMain::PanelDirectory(int side) const {
    return Panel(side)->Model().Directory();
}

void TFMain::SetPanelDirectory(int side, const QByteArray& folder) {
    if (!folder.isEmpty())
        Panel(side)->Model().SetDirectory(folder);
}

TFileListGrid* TFMain::ActivePanel() const {
    return focusWidget() == dgFiles1 ? dgFiles1 : dgFiles2;
}

void TFMain::SetVolumes(const TVolumes& volumes) {
    FVolumes = volumes;
    dgFiles1->Model().SetVolumes(volumes);
    dgFiles2->Model().SetVolumes(volumes);
}

void TFMain::FillByDrives() {
    const QStringList drives = DriveList(FVolumes.List());
    for (TTextSide& side : FView.Sides()) {
        QComboBox* box = side.Drive;
        box->clear();
        box->addItems(drives);
        // The box keeps its narrow width and shows where a root begins; the
        // open list and the tooltips show every mount point whole.
        int widest = 0;
        for (int i = 0; i < box->count(); ++i) {
            box->setItemData(i, drives[i], Qt::ToolTipRole);
            widest = std::max(widest, box->view()->fontMetrics().horizontalAdvance(drives[i]));
        }
        const int frame = 2 * box->view()->frameWidth() +
                          box->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * box->view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                          box->fontMetrics().averageCharWidth() * 2;
        box->view()->setMinimumWidth(widest + frame);
    }
}

void TFMain::SyncDriveCombo(const QByteArray& path, QComboBox* combo) {
    // Volume roots are text; a stray byte below the root changes no match.
    const QString drive = DriveOf(QFile::decodeName(path), FVolumes.List());
    if (drive.isEmpty())
        return;
    const int index = combo->findText(drive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void TFMain::DriveChanged(TSide id) {
    const TTextSide& side = Side(id);
    side.Panel->Model().SetDirectory(side.Drive->currentText());
    // A volume that is not ready leaves the panel where it was: snap back.
    SyncDriveCombo(side.Panel->Model().Directory(), side.Drive);
}

void TFMain::EnablePanelCommands(bool enabled) {
    SetGroupEnabled("browse", enabled);
}

void TFMain::ChangeDrive(TSide side) {
    if (pnExplAll->isHidden())
        return;
    QComboBox* drive = Side(side).Drive;
    drive->setFocus();
    drive->showPopup();
}

void TFMain::nDriv1Click() {
    ChangeDrive(TSide::Left);
}

void TFMain::nDriv2Click() {
    ChangeDrive(TSide::Right);
}

void TFMain::tbbUpFolderClick() {
    ActivePanel()->Model().GoUpOneLevel();
}

void TFMain::N19Click() {
    TFileListModel& model = ActivePanel()->Model();
    const TFileItem* item = model.CurrentItem();
    if (!item)
        return;
    switch (item->Kind) {
    case TFileKind::fkParent:
        // Open on ".." does what Enter does there.
        model.GoUpOneLevel();
        break;
    case TFileKind::fkFolder:
        model.SetDirectory(JoinPath(model.Directory(), item->Name));
        break;
    case TFileKind::fkFile:
        if (model.OnFileSelect)
            model.OnFileSelect(model, item->Name);
        break;
    }
}

void TFMain::nRefrClick() {
    for (TTextSide& side : FView.Sides())
        side.Panel->Model().Refresh();
}

void TFMain::srtNoneClick(QObject* sender) {
    TFileListModel& model = ActivePanel()->Model();
    if (const auto mode = SortForTag(FCommands->Tag(sender), model.SortFile()))
        model.SetSortFile(*mode);
}

void TFMain::ShowSortMode(bool viewMenu) {
    if (const char* name = CheckedSortItem(ActivePanel()->Model().SortFile(), viewMenu))
        if (QAction* item = FCommands->Item(name))
            item->setChecked(true);
}

void TFMain::pmSortPopup() {
    ShowSortMode(false);
}

void TFMain::nSortClick() {
    ShowSortMode(true);
}

void TFMain::nDelFileClick() {
    QWidget* active = focusWidget();
    if (active == dgFiles1 || active == dgFiles2)
        dgFiles1FileDelete(static_cast<TFileListGrid*>(active), QByteArray());
}

void TFMain::dgFiles1FileDelete(TFileListGrid* panel, const QByteArray& /*name*/) {
    TFileListModel& model = panel->Model();
    const int marked = model.MarkedCount();
    if (marked > 0) {
        if (AskMessage(panel, QMessageBox::Question, TMsg::MsgQuestion, TMsg::MsgDeleteFiles,
                       {marked}, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        auto pause = panel->SuspendRepaint();
        bool allForGood = false;
        for (int i = model.Count() - 1; i >= 0; --i) {
            const TFileItem& item = model.Items()[i];
            if (item.Marked && item.Kind == TFileKind::fkFile)
                DeleteFileEntry(JoinPath(model.Directory(), item.Name), panel, i, &allForGood);
        }
        return;
    }
    const TFileItem* item = model.CurrentItem();
    if (!item || item->Kind == TFileKind::fkParent)
        return;
    if (AskMessage(panel, QMessageBox::Question, TMsg::MsgQuestion, TMsg::MsgDeleteFile,
                   {DisplayFileName(item->Name)},
                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (item->Kind == TFileKind::fkFolder) {
        AskMessage(panel, QMessageBox::Information, TMsg::MsgInformation, TMsg::MsgNoFolderDelete,
                   {}, QMessageBox::Ok);
        return;
    }
    auto repaint = panel->SuspendRepaint(); // repaints with the new row count
    DeleteFileEntry(JoinPath(model.Directory(), item->Name), panel, model.Row() - 1);
}

void TFMain::DeleteFileEntry(const QByteArray& path, TFileListGrid* panel, int index,
                             bool* allForGood) {
    // A file the trash cannot take is deleted for good only when the user
    // says so, once per file, or once for all the marked files.
    bool forGood = allForGood && *allForGood;
    for (;;) { // as often as the user asks for a retry
        const TTrashResult trashed = MoveToTrash(path);
        if (trashed == TTrashResult::Trashed)
            break;
        if (trashed == TTrashResult::NoTrash) {
            if (!forGood) {
                const auto answer =
                    AskMessage(panel, QMessageBox::Warning, TMsg::MsgQuestion,
                               TMsg::MsgDeleteForGood, {DisplayFileName(path)},
                               QMessageBox::Yes | QMessageBox::No |
                                   (allForGood ? QMessageBox::YesToAll : QMessageBox::NoButton));
                if (answer != QMessageBox::Yes && answer != QMessageBox::YesToAll)
                    return;
                if (answer == QMessageBox::YesToAll)
                    *allForGood = true;
                forGood = true;
            }
            if (DeleteForGood(path))
                break;
        }
        if (AskMessage(this, QMessageBox::Critical, TMsg::MsgError, TMsg::MsgCannotDelete,
                       {DisplayFileName(path)},
                       QMessageBox::Retry | QMessageBox::Cancel) != QMessageBox::Retry)
            return;
    }
    panel->Model().DeleteItem(index);
}

void TFMain::nCmpFoldClick() {
    TFileListModel& left = dgFiles1->Model();
    TFileListModel& right = dgFiles2->Model();
    const TSortFile leftMode = left.SortFile();
    const TSortFile rightMode = right.SortFile();
    struct TFinish {
        TFileListModel& Left;
        TFileListModel& Right;
        TSortFile LeftMode, RightMode;
        bool Hourglass = true;
        ~TFinish() {
            if (Left.Count() > 0)
                Left.ApplySort(LeftMode);
            if (Right.Count() > 0)
                Right.ApplySort(RightMode);
            EndHourglass();
        }
        // The progress window's Stop wants the normal pointer.
        void EndHourglass() {
            if (Hourglass)
                QApplication::restoreOverrideCursor();
            Hourglass = false;
        }
    };
    // Declared before `finish`, so the lists are re-sorted before painting
    // resumes; the right list is painted first.
    auto pauseLeft = dgFiles1->SuspendRepaint();
    auto pauseRight = dgFiles2->SuspendRepaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFinish finish{left, right, leftMode, rightMode};
    if (FFolderOptions.Any() ? CompareFoldersWithProgress([&finish] { finish.EndHourglass(); })
                             : CompareFolders(left, right, FFolderOptions))
        FFolderMarksShown = true;
}

bool TFMain::CompareFoldersWithProgress(const std::function<void()>& showing) {
    if (FProgr)
        return false;
    TFileListModel& left = dgFiles1->Model();
    TFileListModel& right = dgFiles2->Model();
    // The progress window comes only when the disk takes a while, and then,
    // as for Compare Text, the main window is disabled while events run.
    // It is asked far more often than it shows anything.
    std::optional<TProgressRun> run;
    QElapsedTimer clock;
    clock.start();
    TProgressPacer pacer;
    return CompareFolders(left, right, FFolderOptions, [&](int done, int total) {
        if (!pacer.Due())
            return !run || !FProgr->Stopped;
        if (!run) {
            if (clock.elapsed() < FFolderProgressDelay)
                return true;
            showing();
            run.emplace(*this);
            FProgr->StartProgress(total, FMessages.Text(TMsg::MsgFolderProgress),
                                  FMessages.Text(TMsg::MsgStop));
        }
        FProgr->SetRange(0, total);
        FProgr->SetPosition(done);
        FProgr->repaint();
        QApplication::processEvents();
        return !FProgr->Stopped;
    });
}

void TFMain::SetFolderOptions(const TFolderOptions& options) {
    FFolderOptions = options;
    FCommands->Item(QStringLiteral("nCmpFoldContents"))->setChecked(options.Contents);
    FCommands->Item(QStringLiteral("nCmpFoldSubfolders"))->setChecked(options.Subfolders);
}

void TFMain::ToggleFolderOption(bool TFolderOptions::*option) {
    TFolderOptions options = FFolderOptions;
    options.*option = !(options.*option);
    SetFolderOptions(options);
    if (FFolderMarksShown)
        nCmpFoldClick();
}

void TFMain::nCmpFoldContentsClick() {
    ToggleFolderOption(&TFolderOptions::Contents);
}

void TFMain::nCmpFoldSubfoldersClick() {
    ToggleFolderOption(&TFolderOptions::Subfolders);
}
