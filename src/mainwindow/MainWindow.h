#pragma once

#include "ComparisonView.h"
#include "DesignFonts.h"
#include "DisplayText.h"
#include "Drives.h"
#include "FolderCompare.h"
#include "Messages.h"
#include "QtTranslation.h"
#include "Settings.h"
#include "TextSide.h"
#include "UnLang.h"
#include "UserDialogs.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QComboBox;
class QSplitter;
class QToolBar;
class QWidget;
class TCommands;
class TFProgr;
class TPaneHighlighters;
class TSearch;
class TStatusBar;
struct TStartRequest;
class TTextPane;
class TFileListGrid;
class THelpWindow;
class TOverviewStrip;

// The one main window. Its handlers are the program's commands; each concern
// lives in its own source file (MainWindow*.cpp).
class TFMain : public QMainWindow {
    Q_OBJECT

    // First, so that the names below can refer into its sides.
    TComparisonView FView;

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

    // ---- files and folders from outside: the command line and drops
    // Opens what the command line named; called once the window is shown.
    void OpenStartRequest(const TStartRequest& request);
    void PaneFilesDropped(TSide side, const QByteArrayList& paths);
    void PanelFolderDropped(TSide side, const QByteArray& folder);

    // ---- files changed by other programs
    // Asks about each loaded file that changed on disk since it was read or
    // saved and was not asked about in that state yet; reloads those the
    // user says Yes to. Runs when the window becomes active again.
    void CheckFilesOnDisk();

    // ---- text sides
    void LoadSide(int side) { LoadSide(TSide(side)); }
    // True when the side now holds the file named by its FileName.
    bool LoadSide(TSide side);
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

    // ---- file types
    void cbTypeFileChange();
    void SelectHighlighterByExt(const QString& fileName);

    // ---- find
    void nFindClick();
    void nAgFindClick();
    // Find Next goes on after the hit shown; Find starts at the caret.
    void FindInPane(TTextPane* pane, bool findNext);

    // ---- comparison
    void nCmpClick();
    // False when keepGoing said no; the panes then show the plain texts.
    bool AlignPanes(const TAlignPlan& plan, const std::function<bool()>& keepGoing = {});
    void MarkDifferences();
    void RemoveMark(TTextPane* pane, int line);

    // ---- the changes at a glance: colours, strip, notes, options
    void nShowChangesClick();
    void nLineNumbersClick();
    void nFirstDiffClick();
    void nCmpCurrentClick();
    void nIgnoreCaseClick();
    void nIgnoreSpaceClick();
    // After a comparison: the number of differing blocks, or that the texts
    // are equal; empty while no comparison is shown.
    void ShowComparisonNote();
    QString ComparisonNote() const;
    // The tooltip of a side's file-name panel: its line breaks and encoding.
    QString SideFormatTip(TSide side) const;
    TOverviewStrip* OverviewStrip() const { return FStrip; }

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
    bool SynchronizeBlock(TSide from);
    void tbbSinLClick();
    void tbbSinRClick();
    void nSincronizeClick();
    void nSave1Click();
    void nSave2Click();
    bool SaveTextAs(const QByteArray& fileName, const TLineList& lines);
    void nSaveAs1Click();
    void nSaveAs2Click();
    // The comparison shown, as a unified diff into a file the user names.
    void nSaveDiffClick();

    // ---- file panels and folder comparison
    // The volumes of the drive boxes and of both lists; the system's at first.
    void SetVolumes(const TVolumes& volumes);
    void FillByDrives();
    void SyncDriveCombo(const QByteArray& path, QComboBox* combo);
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
    void dgFiles1FileDelete(TFileListGrid* panel, const QByteArray& name);
    // allForGood, in a deletion of marked files, offers "Yes to All" when the
    // trash cannot take a file, and keeps that answer for the others.
    void DeleteFileEntry(const QByteArray& path, TFileListGrid* panel, int index,
                         bool* allForGood = nullptr);
    void nCmpFoldClick();
    // The options switch and, while marks of Compare Folders are shown,
    // mark again by the new rules.
    void nCmpFoldContentsClick();
    void nCmpFoldSubfoldersClick();
    const TFolderOptions& FolderOptions() const { return FFolderOptions; }
    // How long Compare Folders reads the disk before its progress window
    // shows; tests make it 0.
    void SetFolderProgressDelay(int milliseconds) { FFolderProgressDelay = milliseconds; }
    TFileListGrid* Panel(int side) const { return Side(TSide(side)).Panel; }
    QByteArray PanelDirectory(int side) const;
    void SetPanelDirectory(int side, const QByteArray& folder);

    // ---- settings, recent files, font
    void ReadSettings();
    void SaveSettings();
    // Moves and sizes the window to stored bounds made to fit the screens.
    void PlaceWindow(const TWindowBounds& stored);
    void FormClose();
    void BuildOpenFilesMenu();
    void AddOpenFile(const QByteArray& path);
    void tbbOpenLeftDropdown(QObject* sender);
    void OpenFileMenuClick(QObject* sender);
    void nFontClick();
    void nTranslClick();

    // ---- pane popups
    void pmText1Popup();
    void pmText2Popup();
    void mtCopyClick();
    void mt2CopyClick();
    void mtSelAllClick();
    void mt2SelAllClick();
    void ApplyPaneFont(const QFont& font);
    int BrowseHeight() const;
    QSize ClientSize() const;
    void SetClientSize(QSize size);
    void SetBrowseHeight(int height);

    // ---- interface language
    void FillLanguageMenu();
    void ChangeLanguage(QObject* item);
    void TranslateMainForm(const TLanguageFile& file);
    QString LanguageFolder() const {
        return FProgramDir + QString::fromLatin1(Language::kFolderName);
    }
    const TMessages& Messages() const { return FMessages; }
    // A text of the message table filled with `args`; the English one where
    // the translation does not fit them (a note or a tooltip has no error).
    QString MessageText(TMsg msg, const QVariantList& args) const;
    // Asks with a caption and a text of the message table, the text filled
    // with `args`. When the text does not fit its arguments that is reported
    // as an error and nothing is asked: the caller ends what it was doing.
    std::optional<QMessageBox::StandardButton> AskMessage(QWidget* owner, QMessageBox::Icon icon,
                                                          TMsg caption, TMsg text,
                                                          const QVariantList& args,
                                                          QMessageBox::StandardButtons buttons);

    // ---- help, links, About
    void ShowHelp(int context);
    THelpWindow* HelpWindow() const { return FHelp.get(); }
    void N5Click();
    void N6Click();
    void nAboutClick();
    void OpenLinkFile(const QString& fileName, const QString& fallback);
    void OpenHomePage();
    void OpenSupportMail();
    // The settings file in use: beside the program, or in the user's config
    // folder when the program folder is not writable.
    QString SettingsFile() const { return FSettingsFile; }
    // ---- where the time goes, for the benchmark
    enum class TPhase { Read, Fill, Index, Search, Align, Marks, Done };
    // Called as each phase of a load or a comparison begins, and once more
    // with Done as the load or comparison ends.
    void SetPhaseHook(std::function<void(TPhase)> hook) { FPhaseHook = std::move(hook); }
    // How long a load runs before its progress window shows; tests make it 0.
    void SetLoadProgressDelay(int milliseconds) { FLoadProgressDelay = milliseconds; }

    // ---- read access for tests and the benchmark
    TComparisonView& View() { return FView; }
    TComparisonState& State() { return FView.State(); }
    TTextPane* Pane(int side) const { return Side(TSide(side)).Pane; }
    TTextSide& Side(TSide side) { return FView.Side(side); }
    const TTextSide& Side(TSide side) const { return FView.Side(side); }
    TCommands& Commands() const { return *FCommands; }
    TSearch& Search() const { return *FSearch; }
    TStatusBar* StatusBar() const { return sbMain; }
    QWidget* BrowseArea() const { return pnExplAll; }
    QWidget* LeftBrowsePanel() const { return pnExplL; }
    bool Comparing() const { return FProgr != nullptr; }

    // ---- the session, for tests and the benchmark
    const QString& ProgramFolder() const { return FProgramDir; }
    const QByteArray& FileName(TSide side) const { return Side(side).FileName; }
    void SetFileName(TSide side, const QByteArray& name) { Side(side).FileName = name; }
    const QByteArrayList& OpenFiles() const { return FOpenFiles; }
    void SetOpenFiles(const QByteArrayList& files) { FOpenFiles = files; }
    int OpenFilesSide() const { return FOpenFilesSide; }
    quint8 CharSet() const { return FCharSet; }
    // The stored value of the coding switch; the panes show it from the next
    // time they are filled.
    void SetCharSet(quint8 value) {
        FCharSet = value;
        FView.SetOemCoding(value != 0);
    }
    const QString& Language() const { return FLanguage; }
    void SetLanguage(const QString& name) { FLanguage = name; }
    const QStringList& LanguageFiles() const { return FLanguageFiles; }
    const QString& LanguageFile() const { return FLanguageFile; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    int LeftBrowseWidth() const;
    void SetLeftBrowseWidth(int width);
    void BuildFilePanels();
    void RunComparison();
    // While it lives the progress window FProgr exists and the main window
    // is disabled; then the control that had the focus gets it back.
    class TProgressRun {
    public:
        explicit TProgressRun(TFMain& window);
        ~TProgressRun();
        TProgressRun(const TProgressRun&) = delete;
        TProgressRun& operator=(const TProgressRun&) = delete;

    private:
        TFMain& FWindow;
        QPointer<QWidget> FActive;
    };
    void DriveChanged(TSide side);
    TFileListGrid* ActivePanel() const;
    void SetFolderOptions(const TFolderOptions& options);
    void ToggleFolderOption(bool TFolderOptions::*option);
    // Compares the panels' folders reading the disk, with the progress
    // window once it takes a while (`showing` runs just before it comes);
    // false when Stop ended it.
    bool CompareFoldersWithProgress(const std::function<void()>& showing);
    void ShowSortMode(bool viewMenu);
    std::array<TToolbarLayout, 3> CurrentToolbarLayouts() const;
    void ApplyToolbarLayouts(const std::array<TToolbarLayout, 3>& layouts);
    void ShowFloatingToolbars();
    void ConnectOpenFileItem(QAction* item);
    void SetControlEnabled(const QString& control, bool value);
    void WireCommands();
    void ConnectPanes();
    void ConnectChanges();
    void ApplyChangeView(const TPersistedState::TChangeView& view);
    void ChangeCompareOptions(const TCompareOptions& options);
    TPersistedState::TChangeView CurrentChangeView() const;
    void ConnectDrops();
    // Loads the file into the side; true when the side now holds it.
    bool OpenFile(TSide side, const QByteArray& path);
    // Both files loaded, and compared when both could be read.
    void OpenFilePair(const QByteArray& left, const QByteArray& right);
    void SetGroupEnabled(const char* group, bool value);
    bool IsEnabled(const QString& control) const;
    void ReportError(const QString& text);
    bool WriteSide(const QByteArray& fileName, const TLineList& lines);
    bool WriteFileBytes(const QByteArray& fileName, std::string_view bytes);
    // Asks for a file to write, preset with fileName, and whether to replace
    // it when it is there; empty when the user gave up.
    QByteArray ChooseFileToWrite(const QByteArray& fileName);
    bool AskToSaveChanges();
    // Before another file takes a side whose synchronised lines are not
    // saved, the question of closing: Yes saves them to the side's file and
    // the load goes on; No (or a failed save) keeps the side as it is.
    bool MayLoadOver(TTextSide& side);
    // The commands that are the same for both sides but for the side.
    void OpenSide(TSide side);
    void EnableSave(TSide side, bool value);
    void EnableSynchronizeFrom(TSide side, bool value);
    void ShowCaret(TSide side);
    void PaneEnter(TSide side);
    void PaneExit(TSide side);
    void SynchronizeFrom(TSide side);
    void SaveSide(TSide side);
    // False when the side's file changed on disk since it was read or saved
    // and the user would rather not write over it.
    bool MayOverwrite(TTextSide& side);
    // The sides loaded again from disk, compared again when a comparison was
    // shown, the panes' top line kept where it can be.
    void ReloadChanged(const std::vector<TSide>& sides);
    void ScheduleDiskCheck();
    void SaveSideAs(TSide side);
    void ChangeDrive(TSide side);
    // The type's lexer on both panes, left first; none for "(none)".
    void SetFileType(int index);
    TTextPane* FocusedPane() const;
    void PanePopup(TSide side);

    QString FProgramDir;
    TVolumes FVolumes;
    QByteArray& FLeftFileName = FView.Sides()[0].FileName;
    QByteArray& FRightFileName = FView.Sides()[1].FileName;
    QByteArrayList FOpenFiles;
    int FOpenFilesSide = 1;
    quint8 FCharSet = 0;
    QString FLanguage = QString::fromLatin1(kDefaultLanguage);
    QStringList FLanguageFiles;
    QString FLanguageFile;

    // The left pane's font with everything the settings keep of it.
    TFontSpec FLeftFont;
    // The font dialog remembers its own choice, not the panes' font.
    QFont FDialogFont{DesignFonts::Ui(), 8};
    std::unique_ptr<TFProgr> FProgr;
    TFolderOptions FFolderOptions;
    // The panels show the marks of a finished Compare Folders of the folders
    // they list.
    bool FFolderMarksShown = false;
    int FFolderProgressDelay = 330;
    friend class TLoadProgress;
    int FLoadProgressDelay = 330;
    bool FDiskCheckPending = false;
    bool FCheckingDisk = false;
    std::function<void(TPhase)> FPhaseHook;
    void Phase(TPhase phase) const {
        if (FPhaseHook)
            FPhaseHook(phase);
    }
    std::unique_ptr<TUserDialogs> FDialogs;
    TMessages FMessages;
    // Follows the interface language; removed again with the window.
    TQtTranslation FQtTranslation;
    std::unique_ptr<THelpWindow> FHelp;
    QString FSettingsFile;
    TCommands* FCommands = nullptr;
    // Made once with the window and kept, so text, options and history last.
    TSearch* FSearch = nullptr;
    std::array<std::unique_ptr<TPaneHighlighters>, 2> FHighlighters;

    QWidget* pnExplAll = nullptr;
    QSplitter* splExpl = nullptr;
    QWidget* pnExplL = nullptr;
    QWidget* pnExplR = nullptr;
    QComboBox*& cbDriv1 = FView.Sides()[0].Drive;
    QComboBox*& cbDriv2 = FView.Sides()[1].Drive;
    QLabel*& lbDir1 = FView.Sides()[0].Folder;
    QLabel*& lbDir2 = FView.Sides()[1].Folder;
    QSplitter* Splitter1 = nullptr;
    QSplitter* splText = nullptr;
    TFileListGrid*& dgFiles1 = FView.Sides()[0].Panel;
    TFileListGrid*& dgFiles2 = FView.Sides()[1].Panel;
    TTextPane*& Memo1 = FView.Sides()[0].Pane;
    TTextPane*& Memo2 = FView.Sides()[1].Pane;
    TStatusBar* sbMain = nullptr;
    TOverviewStrip* FStrip = nullptr;
    QLabel* lbNote = nullptr;
    bool FGoToFirstDifference = false;
    bool FCreated = false;
    int FBrowseHeight = 150;
    int FLeftBrowseWidth = 291;
    // The toolbar places last restored; a toolbar hidden since keeps its own.
    std::array<TToolbarLayout, 3> FToolbarLayouts = TPersistedState::DefaultToolbarLayouts();
    // Restored floating and visible, waiting for the main window to be on screen.
    QList<QToolBar*> FFloatingToShow;
};
