// The main window as a whole: building it, start-up, layout coupling, the
// View toggles and closing.
#include "MainWindow.h"

#include "Commands.h"
#include "DesignFonts.h"
#include "EnablingGroups.h"
#include "FProgr.h"
#include "FileListGrid.h"
#include "FileTypes.h"
#include "HelpWindow.h"
#include "MarkImages.h"
#include "OverviewStrip.h"
#include "Paths.h"
#include "Product.h"
#include "ProgramDir.h"
#include "Settings.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "UnSearch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr int kSplitterWidth = 3;

// Gives the first widget of a two-part splitter `size` pixels; the second
// takes the rest.
void SetFirstSize(QSplitter* splitter, int size) {
    const QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int s : sizes)
        total += s;
    if (total <= 0)
        total =
            (splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height()) -
            splitter->handleWidth();
    splitter->setSizes({size, std::max(0, total - size)});
}

int FirstSize(const QSplitter* splitter) {
    return splitter->sizes().value(0);
}

QWidget* BuildPanelHeader(const char* name, QComboBox*& drive, QLabel*& folder, QWidget* parent) {
    auto* header = new QFrame(parent);
    header->setObjectName(name);
    header->setFrameShape(QFrame::Panel);
    header->setFrameShadow(QFrame::Sunken);
    header->setFixedHeight(23);
    drive = new QComboBox(header);
    drive->setEditable(false);
    drive->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    drive->setGeometry(1, 1, 45, 21);
    folder = new QLabel(header);
    folder->setTextFormat(Qt::PlainText);
    folder->move(54, 5);
    folder->resize(2000, 14);
    return header;
}

} // namespace

TFMain::TFMain(const QString& programDir, QWidget* parent)
    : QMainWindow(parent), FDialogs(std::make_unique<TUserDialogs>()) {
    setObjectName("FMain");
    FProgramDir = programDir;
    BuildLayout();
    FormCreate();
}

TFMain::~TFMain() = default;

void TFMain::SetDialogs(std::unique_ptr<TUserDialogs> dialogs) {
    FDialogs = std::move(dialogs);
}

void TFMain::BuildLayout() {
    // The design's fonts by their stand-ins here (fontconfig knows the other
    // two already), so that texts fit the columns they were measured for.
    QFont::insertSubstitution(DesignFonts::Ui(), DesignFonts::UiStandIn());
    QFont designFont(DesignFonts::Ui());
    designFont.setPointSize(8);
    setFont(designFont);

    FCommands = new TCommands(this);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setChildrenCollapsible(false);

    pnExplAll = new QWidget(Splitter1);
    pnExplAll->setObjectName("pnExplAll");
    auto* explLayout = new QHBoxLayout(pnExplAll);
    explLayout->setContentsMargins(0, 0, 0, 0);
    splExpl = new QSplitter(Qt::Horizontal, pnExplAll);
    splExpl->setObjectName("splExpl");
    splExpl->setHandleWidth(kSplitterWidth);
    splExpl->setChildrenCollapsible(false);
    explLayout->addWidget(splExpl);

    auto buildPanel = [this](const char* name, const char* headerName, QComboBox*& drive,
                             QLabel*& folder) {
        auto* panel = new QWidget(splExpl);
        panel->setObjectName(name);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(BuildPanelHeader(headerName, drive, folder, panel));
        return panel;
    };
    pnExplL = buildPanel("pnExplL", "pnUpExpL", cbDriv1, lbDir1);
    pnExplR = buildPanel("pnExplR", "Panel5", cbDriv2, lbDir2);
    cbDriv1->setObjectName("cbDriv1");
    cbDriv2->setObjectName("cbDriv2");
    lbDir1->setObjectName("lbDir1");
    lbDir2->setObjectName("lbDir2");
    splExpl->addWidget(pnExplL);
    splExpl->addWidget(pnExplR);
    splExpl->setStretchFactor(0, 0);
    splExpl->setStretchFactor(1, 1);
    BuildFilePanels();

    // The panes with the overview strip beside them and the note of a
    // comparison above them.
    auto* pnText = new QWidget(Splitter1);
    pnText->setObjectName("pnText");
    auto* textLayout = new QGridLayout(pnText);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    lbNote = new QLabel(pnText);
    lbNote->setObjectName("lbNote");
    lbNote->setTextFormat(Qt::PlainText);
    lbNote->setContentsMargins(4, 1, 4, 1);
    lbNote->hide();
    textLayout->addWidget(lbNote, 0, 0, 1, 2);

    splText = new QSplitter(Qt::Horizontal, pnText);
    splText->setObjectName("splText");
    splText->setHandleWidth(kSplitterWidth);
    splText->setChildrenCollapsible(false);
    Memo1 = new TTextPane(TTextPane::TScrollBars::HorizontalOnly, splText);
    Memo1->setObjectName("Memo1");
    Memo2 = new TTextPane(TTextPane::TScrollBars::Both, splText);
    Memo2->setObjectName("Memo2");
    splText->addWidget(Memo1);
    splText->addWidget(Memo2);
    splText->setStretchFactor(0, 0);
    splText->setStretchFactor(1, 1);

    FStrip = new TOverviewStrip(pnText);
    FStrip->hide();
    textLayout->addWidget(splText, 1, 0);
    textLayout->addWidget(FStrip, 1, 1);
    textLayout->setRowStretch(1, 1);
    textLayout->setColumnStretch(0, 1);
    FView.SetStrip(FStrip);

    Splitter1->addWidget(pnExplAll);
    Splitter1->addWidget(pnText);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    setCentralWidget(Splitter1);

    sbMain = new TStatusBar(this);
    setStatusBar(sbMain);

    connect(splExpl, &QSplitter::splitterMoved, this, [this] { splExplMoved(); });
    connect(splText, &QSplitter::splitterMoved, this, [this] { splTextMoved(); });

    for (const TTextSide& side : FView.Sides())
        FHighlighters[SideIndex(side.Id)] = std::make_unique<TPaneHighlighters>(side.Pane);
    FSearch = new TSearch(this);
    connect(FSearch, &TSearch::OnHelpRequested, FCommands, &TCommands::OnHelpRequested);

    ConnectPanes();
    ConnectChanges();
    ConnectDrops();
    WireCommands();
    FCommands->DisableUnbound();
    // Menus are windows of their own and would take the desktop's menu font;
    // tooltips are the application's, and this window is all it shows.
    menuBar()->setFont(font());
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setFont(font());
    QToolTip::setFont(font());
}

void TFMain::FormCreate() {
    FProgramDir = FProgramDir.isEmpty() ? ProgramDir() : IncludeTrailingSlash(FProgramDir);
    setWindowTitle(Product::Title());
    setWindowIcon(ApplicationIcon());

    FSettingsFile = SettingsFileFor(FProgramDir);
    // A read-only folder only shows when the settings are saved.
    if (FSettingsFile == SettingsFileBeside(FProgramDir))
        EnsureSettingsFile(FSettingsFile);
    FOpenFiles.clear();

    // Design state the settings are read over, the same as the settings'
    // defaults.
    const TPersistedState design;
    move(design.MainWindow.Left, design.MainWindow.Top);
    SetClientSize({design.MainWindow.Width, design.MainWindow.Height});
    SetBrowseHeight(design.HeightExpl);
    ReadSettings();
    FillLanguageMenu();

    FView.State() = TComparisonState{};
    FillByDrives();
    for (TTextSide& side : FView.Sides())
        SyncDriveCombo(side.Panel->Model().Directory(), side.Drive);

    EnableSaveLeft(false);
    EnableSaveRight(false);
    EnableSynchronizeRight(false);
    EnableSynchronizeLeft(false);
    EnableFindCommands(false);
    // The first keys go to the left list, or to the left pane when the lists
    // are hidden; left to itself the focus would land in the file-type box.
    if (pnExplAll->isHidden())
        Memo1->setFocus();
    else
        dgFiles1->setFocus();
    FCreated = true;
    FormResize();
}

void TFMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (FCreated)
        FormResize();
}

// The client area is what lies below the menu bar, as on the desktop the
// sizes were made for: toolbars, panels and the status bar are inside it.
QSize TFMain::ClientSize() const {
    return {width(), height() - menuBar()->sizeHint().height()};
}

void TFMain::SetClientSize(QSize size) {
    resize(size.width(), size.height() + menuBar()->sizeHint().height());
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The splitters take their real sizes only when first shown.
    if (layout())
        layout()->activate();
    FormResize();
    // After the window system has been asked to map this window.
    if (!FFloatingToShow.isEmpty())
        QTimer::singleShot(0, this, [this] { ShowFloatingToolbars(); });
}

void TFMain::FormResize() {
    SetLeftBrowseWidth(frameGeometry().width() / 2);
    splExplMoved();
}

void TFMain::splExplMoved() {
    SetFirstSize(splText, LeftBrowseWidth());
    sbMain->SetPanelWidth(1, FirstSize(splText) - sbMain->PanelWidth(0));
}

void TFMain::splTextMoved() {
    SetLeftBrowseWidth(FirstSize(splText));
    sbMain->SetPanelWidth(1, FirstSize(splText) - sbMain->PanelWidth(0));
}

// Qt lays out a hidden splitter only once it is shown, so while the browse
// area is hidden its sizes say nothing; the width it is to have is kept here.
int TFMain::LeftBrowseWidth() const {
    return splExpl->isVisible() ? FirstSize(splExpl) : FLeftBrowseWidth;
}

void TFMain::SetLeftBrowseWidth(int width) {
    FLeftBrowseWidth = width;
    SetFirstSize(splExpl, width);
}

// A hidden browse area keeps its height; the splitter reports 0 for it.
int TFMain::BrowseHeight() const {
    return pnExplAll->isVisible() ? FirstSize(Splitter1) : FBrowseHeight;
}

void TFMain::SetBrowseHeight(int height) {
    FBrowseHeight = height;
    SetFirstSize(Splitter1, height);
}

void TFMain::SetBrowseVisible(bool visible) {
    // Before the window is shown the splitter has no real sizes yet.
    if (!visible && pnExplAll->isVisible() && FirstSize(Splitter1) > 0)
        FBrowseHeight = FirstSize(Splitter1);
    pnExplAll->setVisible(visible);
    if (visible)
        SetFirstSize(Splitter1, FBrowseHeight);
    FCommands->Item("nPanelFile")->setChecked(visible);
    FCommands->Button("tbbPanelFile")->setChecked(visible);
    SetGroupEnabled("drives", visible);
}

void TFMain::nPanelFileClick() {
    SetBrowseVisible(pnExplAll->isHidden());
}

void TFMain::tbbPanelFileClick() {
    SetBrowseVisible(pnExplAll->isHidden());
}

void TFMain::SetToolbarsVisible(bool visible) {
    for (TToolbarId id : kToolbarIds)
        FCommands->Toolbar(ToolbarName(id))->setVisible(visible);
    FCommands->Item("nToolbar")->setChecked(visible);
}

void TFMain::nToolbarClick() {
    SetToolbarsVisible(!FCommands->Item("nToolbar")->isChecked());
}

void TFMain::tbFileVisibleChanged() {
    bool all = true;
    for (TToolbarId id : kToolbarIds)
        all = all && !FCommands->Toolbar(ToolbarName(id))->isHidden();
    FCommands->Item("nToolbar")->setChecked(all);
}

void TFMain::nStatusClick() {
    sbMain->setVisible(sbMain->isHidden());
    FCommands->Item("nStatus")->setChecked(!sbMain->isHidden());
}

void TFMain::nExitClick() {
    close();
}

void TFMain::closeEvent(QCloseEvent* event) {
    if (FProgr || !AskToSaveChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFMain::SetGroupEnabled(const char* group, bool value) {
    for (const TEnablingGroup& g : EnablingGroups()) {
        if (g.Name != group)
            continue;
        for (std::string_view member : g.Members)
            SetControlEnabled(QString::fromLatin1(member.data(), qsizetype(member.size())), value);
        return;
    }
}

void TFMain::SetControlEnabled(const QString& control, bool value) {
    QAction* action = FCommands->Item(control);
    if (!action)
        action = FCommands->Button(control);
    if (!action)
        if (QMenu* menu = FCommands->Menu(control))
            action = menu->menuAction();
    if (!action)
        return;
    action->setEnabled(value);
    // A submenu hands its own enabling to its item whenever the window is
    // enabled again (after a comparison); switched off itself, it stays off.
    if (QMenu* menu = action->menu())
        menu->setEnabled(value);
}

bool TFMain::IsEnabled(const QString& control) const {
    if (QAction* item = FCommands->Item(control))
        return item->isEnabled();
    if (QAction* button = FCommands->Button(control))
        return button->isEnabled();
    return false;
}

void TFMain::ReportError(const QString& text) {
    FDialogs->Ask(this, QMessageBox::Critical, Product::Title(), text, QMessageBox::Ok);
}
