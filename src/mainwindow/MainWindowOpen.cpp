// Files and folders handed in from outside: named on the command line or
// dropped on a pane or a file panel.
#include "MainWindow.h"

#include "FileListGrid.h"
#include "ProgramArgs.h"
#include "TextPane.h"

void TFMain::ConnectDrops() {
    for (const TTextSide& side : FView.Sides()) {
        const TSide id = side.Id;
        connect(side.Pane, &TTextPane::OnFilesDropped, this,
                [this, id](const QByteArrayList& paths) { PaneFilesDropped(id, paths); });
        connect(side.Panel, &TFileListGrid::OnFolderDropped, this,
                [this, id](TFileListGrid*, const QByteArray& folder) {
                    PanelFolderDropped(id, folder);
                });
    }
}

void TFMain::OpenStartRequest(const TStartRequest& request) {
    switch (request.Kind) {
    case TStartRequest::TKind::Nothing:
        break;
    case TStartRequest::TKind::Files:
        if (request.Right.isEmpty())
            OpenFile(TSide::Left, request.Left);
        else
            OpenFilePair(request.Left, request.Right);
        break;
    case TStartRequest::TKind::Folders:
        SetBrowseVisible(true);
        SetPanelDirectory(1, request.Left);
        if (!request.Right.isEmpty()) {
            SetPanelDirectory(2, request.Right);
            nCmpFoldClick();
        }
        break;
    }
}

bool TFMain::OpenFile(TSide id, const QByteArray& path) {
    TTextSide& side = Side(id);
    side.FileName = path;
    return LoadSide(id);
}

void TFMain::OpenFilePair(const QByteArray& left, const QByteArray& right) {
    // Both are loaded, each reporting its own error; only the two files
    // asked for are compared, never one of them with what a side held.
    const bool leftLoaded = OpenFile(TSide::Left, left);
    const bool rightLoaded = OpenFile(TSide::Right, right);
    if (leftLoaded && rightLoaded)
        nCmpClick();
}

void TFMain::PaneFilesDropped(TSide side, const QByteArrayList& paths) {
    if (paths.size() == 2)
        OpenFilePair(paths[0], paths[1]);
    else if (paths.size() == 1)
        OpenFile(side, paths[0]);
}

void TFMain::PanelFolderDropped(TSide side, const QByteArray& folder) {
    SetPanelDirectory(int(side), folder);
}
