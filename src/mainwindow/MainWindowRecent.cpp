// The recently opened files behind the drop-down arrows of the open buttons.
#include "MainWindow.h"

#include "Commands.h"
#include "Paths.h"

#include <QAction>
#include <QMenu>

namespace {

// The caption is the path as text (an "&" in it marks an access key, as in
// every menu); the path's bytes are kept beside it for opening.
QAction* NewOpenFileItem(QMenu* menu, const QByteArray& path) {
    auto* item = new QAction(DisplayFileName(path), menu);
    item->setData(path);
    return item;
}

// A list already at this length loses its last entry when a path not yet in it is added.
constexpr int kOpenFilesLimit = 8;

} // namespace

void TFMain::BuildOpenFilesMenu() {
    QMenu* menu = FCommands->Menu("pmOpenFiles");
    for (const QByteArray& path : FOpenFiles) {
        QAction* item = NewOpenFileItem(menu, path);
        menu->addAction(item);
        ConnectOpenFileItem(item);
    }
}

void TFMain::ConnectOpenFileItem(QAction* item) {
    connect(item, &QAction::triggered, this, [this, item] { OpenFileMenuClick(item); });
}

// Entries of FOpenFiles and actions of the menu pair up by position, so one index removes both. A
// path already listed, whatever its letter case, moves to the top instead of appearing twice.
void TFMain::AddOpenFile(const QByteArray& path) {
    QMenu* menu = FCommands->Menu("pmOpenFiles");
    const QByteArray lower = LowerCaseName(path);
    qsizetype found = -1;
    for (qsizetype i = 0; i < FOpenFiles.size(); ++i)
        if (LowerCaseName(FOpenFiles[i]) == lower) {
            found = i;
            break;
        }
    QAction* item = NewOpenFileItem(menu, path);
    ConnectOpenFileItem(item);
    const QList<QAction*> items = menu->actions();
    qsizetype drop = found;
    // With 8 paths and a new one, 8 > 7 holds, so index 7, the oldest, makes room.
    if (drop < 0 && FOpenFiles.size() > kOpenFilesLimit - 1)
        drop = kOpenFilesLimit - 1;
    if (drop >= 0) {
        FOpenFiles.removeAt(drop);
        if (drop < items.size()) {
            menu->removeAction(items[drop]);
            // Deletion waits for the event loop because a click on this very item can lead here
            // through LoadSide, while its signal is still being delivered.
            items[drop]->deleteLater();
        }
    }
    FOpenFiles.insert(0, path);
    // An empty menu yields a null action here, which makes insertAction append.
    menu->insertAction(menu->actions().value(0, nullptr), item);
}

void TFMain::tbbOpenLeftDropdown(QObject* sender) {
    const int tag = FCommands->Tag(sender);
    if (tag == 1 || tag == 2)
        FOpenFilesSide = tag;
}

void TFMain::OpenFileMenuClick(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (!item)
        return;
    const QByteArray path = item->data().toByteArray();
    const TSide side = FOpenFilesSide == 1 ? TSide::Left : TSide::Right;
    // LoadSide takes its file from FileName, so the name goes in first.
    Side(side).FileName = path;
    LoadSide(side);
}
