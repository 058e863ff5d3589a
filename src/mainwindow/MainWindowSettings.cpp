// What the window keeps between runs: reading the stores into the widgets at
// start, writing the widgets back at close, the toolbar places and the font.
#include "MainWindow.h"

#include "Commands.h"
#include "FileIo.h"
#include "FileListGrid.h"
#include "Settings.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowBounds.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <map>
#include <utility>

namespace {

struct TDock {
    const char* Name;
    Qt::ToolBarArea Area;
};
constexpr TDock kDocks[] = {{"dMain", Qt::TopToolBarArea}, {"dBottom", Qt::BottomToolBarArea}};

Qt::ToolBarArea AreaOf(const QString& dock) {
    for (const TDock& d : kDocks)
        if (dock == QLatin1String(d.Name))
            return d.Area;
    return Qt::TopToolBarArea;
}

QString DockName(Qt::ToolBarArea area) {
    for (const TDock& d : kDocks)
        if (d.Area == area)
            return QString::fromLatin1(d.Name);
    return QStringLiteral("dMain");
}

QFont ToQFont(const TFontSpec& stored) {
    QFont font(stored.Name);
    font.setPointSize(std::max(1, stored.Size));
    font.setBold(stored.Styles.testFlag(TFontStyle::Bold));
    font.setItalic(stored.Styles.testFlag(TFontStyle::Italic));
    font.setUnderline(stored.Styles.testFlag(TFontStyle::Underline));
    font.setStrikeOut(stored.Styles.testFlag(TFontStyle::StrikeOut));
    font.setFixedPitch(stored.Pitch == 2);
    return font;
}

// The frame the window system puts around a window with these flags, as far
// as it is known before any window is shown; measured on a window of its own
// so that the main window is not created before it is placed.
QMargins NewWindowFrameMargins(Qt::WindowFlags flags) {
    QWindow probe;
    probe.setFlags(flags);
    probe.create();
    return probe.frameMargins();
}

} // namespace

void TFMain::ReadSettings() {
    TPersistedState defaults = DefaultPersistedState(FProgramDir);
    defaults.Font = FLeftFont;
    // Until the first close writes the one in the user's folder, the one beside
    // the program holds the settings.
    const QString beside = SettingsFileBeside(FProgramDir);
    // What a close that was cut short left of the stores' temporary files.
    for (const QString& store : {FSettingsFile, UserStorePath()})
        RemoveLeftoverSaveFiles(store);
    const TPersistedState s = ::ReadSettings(QFile::exists(FSettingsFile) ? FSettingsFile : beside,
                                             UserStorePath(), defaults);

    SetPanelDirectory(1, s.DirectoryLeft);
    SetPanelDirectory(2, s.DirectoryRight);
    PlaceWindow(s.MainWindow);
    SetBrowseHeight(s.HeightExpl);
    SetCharSet(s.CharSet);
    FLeftFont = s.Font;
    Memo1->SetPaneFont(ToQFont(FLeftFont));
    // A plain colour of the stored font colours the left pane's text; the
    // desktop's own colours ($80000000 and up) leave the pane's default.
    if ((FLeftFont.Color & 0xFF000000u) == 0)
        Memo1->setColor(QColor(int(FLeftFont.Color & 0xFF), int((FLeftFont.Color >> 8) & 0xFF),
                               int((FLeftFont.Color >> 16) & 0xFF)));
    ApplyPaneFont(ToQFont(FLeftFont));
    for (const auto& [grid, ordinal] : {std::pair{dgFiles1, s.SortLeft}, {dgFiles2, s.SortRight}})
        if (const auto mode = SortFileFromOrdinal(ordinal))
            grid->Model().SetSortFile(*mode);
    FLanguage = s.Language;
    FOpenFiles = s.OpenFiles;
    BuildOpenFilesMenu();
    SetBrowseVisible(s.VisibleExpl);
    EnablePanelCommands(s.VisibleExpl);
    sbMain->setVisible(s.VisibleStatusBar);
    FCommands->Item("nStatus")->setChecked(s.VisibleStatusBar);
    SetFolderOptions({.Contents = s.CompareContents, .Subfolders = s.IncludeSubfolders});
    ApplyToolbarLayouts(s.Toolbars);
    ApplyChangeView(s.Changes);
}

void TFMain::PlaceWindow(const TWindowBounds& stored) {
    // The window is never smaller than its layout allows; fit it at that size.
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize least = minimumSizeHint() - QSize(0, menuHeight);
    TWindowBounds wanted = stored;
    wanted.Width = std::max(wanted.Width, least.width());
    wanted.Height = std::max(wanted.Height, least.height());
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QMargins margins = NewWindowFrameMargins(windowFlags());
    const QSize frame(margins.left() + margins.right(),
                      margins.top() + margins.bottom() + menuHeight);
    const TWindowBounds b =
        FitWindowBounds(wanted, frame, areas, primary ? primary->availableGeometry() : QRect());
    // Qt takes a position as the frame's only until the native window exists;
    // a move after that places the client area there instead, and under X11,
    // where the frame is not known before the window is shown, the title bar
    // then lands above the stored place (off the screen at the top edge).
    move(b.Left, b.Top);
    SetClientSize({b.Width, b.Height});
}

void TFMain::SaveSettings() {
    TPersistedState s = DefaultPersistedState(FProgramDir);
    s.DirectoryLeft = PanelDirectory(1);
    s.DirectoryRight = PanelDirectory(2);
    s.MainWindow = {pos().x(), pos().y(), ClientSize().width(), ClientSize().height()};
    s.CharSet = FCharSet;
    s.Font = FLeftFont;
    s.HeightExpl = BrowseHeight();
    s.VisibleExpl = !pnExplAll->isHidden();
    s.VisibleStatusBar = !sbMain->isHidden();
    s.SortLeft = SortFileOrdinal(dgFiles1->Model().SortFile());
    s.SortRight = SortFileOrdinal(dgFiles2->Model().SortFile());
    s.Language = FLanguage;
    s.OpenFiles = FOpenFiles;
    s.CompareContents = FFolderOptions.Contents;
    s.IncludeSubfolders = FFolderOptions.Subfolders;
    s.Toolbars = CurrentToolbarLayouts();
    s.Changes = CurrentChangeView();
    QString failed;
    SeedSettingsFile(FSettingsFile, SettingsFileBeside(FProgramDir));
    if (!::SaveSettings(s, FSettingsFile, UserStorePath(), &failed))
        ReportError(QStringLiteral("Unable to write to %1").arg(failed));
}

void TFMain::FormClose() {
    SaveSettings();
}

std::array<TToolbarLayout, 3> TFMain::CurrentToolbarLayouts() const {
    std::array<TToolbarLayout, 3> layouts = FToolbarLayouts;
    for (int i = 0; i < 3; ++i) {
        QToolBar* bar = FCommands->Toolbar(ToolbarName(TToolbarId(i)));
        TToolbarLayout& l = layouts[size_t(i)];
        if (bar->isHidden()) {
            // Qt parks a hidden toolbar at the edge; keep where it last stood.
            l.Visible = false;
            continue;
        }
        const Qt::ToolBarArea area = toolBarArea(bar);
        l.Visible = true;
        l.LastDock = DockName(area);
        l.DockedTo = bar->isFloating() ? QStringLiteral("+") : l.LastDock;
        // Rows are told apart by their distance from the window edge.
        std::vector<int> rows;
        for (TToolbarId other : kToolbarIds) {
            QToolBar* b = FCommands->Toolbar(ToolbarName(other));
            if (toolBarArea(b) == area && !b->isFloating() && !b->isHidden())
                rows.push_back(b->y());
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        if (area == Qt::BottomToolBarArea)
            std::reverse(rows.begin(), rows.end());
        if (bar->isFloating()) {
            l.FloatLeft = bar->pos().x();
            l.FloatTop = bar->pos().y();
        } else {
            l.DockRow = int(std::find(rows.begin(), rows.end(), bar->y()) - rows.begin());
            l.DockPos = bar->x();
        }
        l.FloatRightX = 0;
    }
    return layouts;
}

void TFMain::ApplyToolbarLayouts(const std::array<TToolbarLayout, 3>& layouts) {
    FToolbarLayouts = layouts;
    // Re-add the toolbars area by area, row by row, in DockPos order.
    struct TPlace {
        Qt::ToolBarArea Area;
        int Row;
        int Pos;
        int Index;
    };
    std::vector<TPlace> places;
    for (int i = 0; i < 3; ++i) {
        const TToolbarLayout& l = layouts[size_t(i)];
        const QString dock = l.DockedTo == QLatin1String("+") ? l.LastDock : l.DockedTo;
        places.push_back({AreaOf(dock), l.DockRow, l.DockPos, i});
    }
    std::sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) {
        return std::tie(a.Area, a.Row, a.Pos, a.Index) < std::tie(b.Area, b.Row, b.Pos, b.Index);
    });
    for (TToolbarId id : kToolbarIds)
        removeToolBar(FCommands->Toolbar(ToolbarName(id)));
    for (size_t k = 0; k < places.size(); ++k) {
        const TPlace& p = places[k];
        if (k > 0 && places[k - 1].Area == p.Area && places[k - 1].Row != p.Row)
            addToolBarBreak(p.Area);
        QToolBar* bar = FCommands->Toolbar(ToolbarName(TToolbarId(p.Index)));
        addToolBar(p.Area, bar);
        const TToolbarLayout& l = layouts[size_t(p.Index)];
        bar->setVisible(l.Visible);
        if (l.DockedTo == QLatin1String("+")) {
            // Qt has no call to float a toolbar. A drag ends in a frameless
            // tool window of the main window, which the window manager keeps
            // with it; the same here, at the saved place.
            bar->hide();
            bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
            bar->move(l.FloatLeft, l.FloatTop);
            // The window manager ties it to the main window only when that
            // is on screen first, as it is on a drag.
            if (isVisible())
                bar->setVisible(l.Visible);
            else if (l.Visible)
                FFloatingToShow << bar;
        }
    }
    tbFileVisibleChanged();
}

void TFMain::ShowFloatingToolbars() {
    for (QToolBar* bar : std::exchange(FFloatingToShow, {}))
        bar->show();
}

void TFMain::nFontClick() {
    if (!FDialogs->ChooseFont(this, FDialogFont))
        return;
    ApplyPaneFont(FDialogFont);
}

void TFMain::ApplyPaneFont(const QFont& font) {
    const int size = font.pointSize() > 0 ? font.pointSize() : FLeftFont.Size;
    Memo1->SetPaneFont(font.family(), size);
    Memo2->SetPaneFont(font.family(), size);
    FLeftFont.Name = font.family();
    FLeftFont.Size = size;
}
