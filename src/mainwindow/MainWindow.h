#pragma once

#include "Comparison.h"
#include "Settings.h"
#include "UserDialogs.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QAction;
class QLabel;
class QComboBox;
class QSplitter;
class QWidget;
class TCommands;
class TFProgr;
class TStatusBar;
class TTextPane;
class TFileListGrid;

// The one main window. Its handlers are the program's commands; each concern
// lives in its own source file (MainWindow*.cpp).
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    // `programDir` overrides the program folder (tests point it at a temporary
    // folder); empty means the executable's folder.
    explicit TFMain(const QString& programDir = QString(), QWidget* parent = nullptr);
    ~TFMain() override;

    // Tests and the benchmark replace the modal dialogs.
    void SetDialogs(std::unique_ptr<TUserDialogs> dialogs);

    // ---- shell
    void FormCreate();
    void FormResize();
    void splExplMoved();
    void splTextMoved();
    void SetBrowseVisible(bool visible);
    void SetToolbarsVisible(bool visible);
    void tbFileVisibleChanged();
    void nPanelFileClick();
    void tbbPanelFileClick();
    void nToolbarClick();
    void nStatusClick();
    void nExitClick();

    // ---- text sides
    void LoadSide(int side);
    void ShowLines(const TLineList& lines, TTextPane* pane);
    void ClearComparison();
    void ResetComparison();
    void tbbOpenLeftClick();
    void tbbOpenRightClick();
    void tbbReLoadClick();
    void EnableSaveLeft(bool value);
    void EnableSaveRight(bool value);
    void EnableDiffNavigation(bool value);
    void EnableSynchronizeRight(bool value);
    void EnableSynchronizeLeft(bool value);
    void EnableFindCommands(bool value);
    void SelectHighlighterByExt(const QString& fileName);

    // ---- comparison
    void nCmpClick();
    void AlignPanes(const TAlignPlan& plan);
    void MarkDifferences();
    void RemoveMark(TTextPane* pane, int line);

    // ---- navigation, caret, coupled scrolling
    void nNextdiffClick();
    void nPrevDiffClick();
    void FollowLeftPane();
    void FollowRightPane();
    void ShowLeftCaret();
    void ShowRightCaret();
    void Memo1Enter();
    void Memo1Exit();
    void Memo2Enter();
    void Memo2Exit();

    // ---- synchronise and save
    bool SynchronizeBlock(bool fromLeft);
    void tbbSinLClick();
    void tbbSinRClick();
    void nSincronizeClick();
    void nSave1Click();
    void nSave2Click();
    bool SaveTextAs(const QString& fileName, const TLineList& lines);
    void nSaveAs1Click();
    void nSaveAs2Click();

    // ---- file panels and folder comparison
    void FillByDrives();
    void SyncDriveCombo(const QString& path, QComboBox* combo);
    void EnablePanelCommands(bool enabled);
    void nDriv1Click();
    void nDriv2Click();
    void tbbUpFolderClick();
    void N19Click();
    void nRefrClick();
    void srtNoneClick(QObject* sender);
    void pmSortPopup();
    void nSortClick();
    void nDelFileClick();
    void dgFiles1FileDelete(TFileListGrid* panel, const QString& name);
    void DeleteFileEntry(const QString& path, TFileListGrid* panel, int index);
    void nCmpFoldClick();
    TFileListGrid* Panel(int side) const;
    QString PanelDirectory(int side) const;
    void SetPanelDirectory(int side, const QString& folder);

    // ---- settings, recent files, font
    void ReadSettings();
    void SaveSettings();
    // Moves and sizes the window to stored bounds made to fit the screens.
    void PlaceWindow(const TWindowBounds& stored);
    void FormClose();
    void BuildOpenFilesMenu();
    void AddOpenFile(const QString& path);
    void tbbOpenLeftDropdown(QObject* sender);
    void OpenFileMenuClick(QObject* sender);
    void nFontClick();
    void ApplyPaneFont(const QFont& font);
    int BrowseHeight() const;
    QSize ClientSize() const;
    void SetClientSize(QSize size);
    void SetBrowseHeight(int height);

    // ---- read access for tests and the benchmark
    TComparisonState& State() { return FState; }
    TTextPane* Pane(int side) const { return side == 1 ? Memo1 : Memo2; }
    TCommands& Commands() const { return *FCommands; }
    TStatusBar* StatusBar() const { return sbMain; }
    QWidget* BrowseArea() const { return pnExplAll; }
    QWidget* LeftBrowsePanel() const { return pnExplL; }
    bool Comparing() const { return FProgr != nullptr; }

    QString FProgramDir;
    QString FLeftFileName;
    QString FRightFileName;
    QStringList FOpenFiles;
    int FOpenFilesSide = 1;
    quint8 FCharSet = 0;
    QString FLanguage = QStringLiteral("English");

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void BuildFilePanels();
    void RunComparison(QWidget* active);
    void DriveChanged(QComboBox* combo);
    TFileListGrid* ActivePanel() const;
    void ShowSortMode(bool viewMenu);
    std::array<TToolbarLayout, 3> CurrentToolbarLayouts() const;
    void ApplyToolbarLayouts(const std::array<TToolbarLayout, 3>& layouts);
    void ConnectOpenFileItem(QAction* item);
    void SetControlEnabled(const QString& control, bool value);
    void WireCommands();
    void ConnectPanes();
    void SetGroupEnabled(const char* group, bool value);
    bool IsEnabled(const QString& control) const;
    void ReportError(const QString& text);
    // The pane text of a side; with `rows`, every line at its aligned row.
    QByteArray DisplayText(const TLineList& lines,
                           const std::vector<TSyncLine>* rows = nullptr) const;
    void SetPaneText(TTextPane* pane, const QByteArray& text, int lineCount, bool plain);
    bool ShowsPlainText(const TTextPane* pane) const;
    QByteArray DisplayLine(std::string_view line) const;
    bool WriteSide(const QString& fileName, const TLineList& lines);
    bool AskToSaveChanges();
    void OpenSide(int side);

    TComparisonState FState;
    // The left pane's font with everything the settings keep of it.
    TFontSpec FLeftFont;
    // The font dialog remembers its own choice, not the panes' font.
    QFont FDialogFont{QStringLiteral("MS Sans Serif"), 8};
    // Synchronised lines not yet written by Save or Save As; asked about on close.
    bool FLeftUnsaved = false;
    bool FRightUnsaved = false;
    // The pane shows exactly the display form of its side's lines, so showing
    // them again can be skipped. Whatever changes a pane's text or the display
    // form (coding) must go through SetPaneText or clear this.
    // The file each side's lines were read from.
    QString FLeftLoadedName;
    QString FRightLoadedName;
    bool FLeftPlain = false;
    bool FRightPlain = false;
    std::unique_ptr<TFProgr> FProgr;
    std::unique_ptr<TUserDialogs> FDialogs;
    TCommands* FCommands = nullptr;

    QWidget* pnExplAll = nullptr;
    QSplitter* splExpl = nullptr;
    QWidget* pnExplL = nullptr;
    QWidget* pnExplR = nullptr;
    QComboBox* cbDriv1 = nullptr;
    QComboBox* cbDriv2 = nullptr;
    QLabel* lbDir1 = nullptr;
    QLabel* lbDir2 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QSplitter* splText = nullptr;
    TFileListGrid* dgFiles1 = nullptr;
    TFileListGrid* dgFiles2 = nullptr;
    TTextPane* Memo1 = nullptr;
    TTextPane* Memo2 = nullptr;
    TStatusBar* sbMain = nullptr;
    bool FCreated = false;
    int FBrowseHeight = 150;
    // The toolbar places last restored; a toolbar hidden since keeps its own.
    std::array<TToolbarLayout, 3> FToolbarLayouts = TPersistedState::DefaultToolbarLayouts();
};
