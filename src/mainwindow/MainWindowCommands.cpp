// Which member runs for which handler name of the command table.
#include "MainWindow.h"

#include "Commands.h"

#include <QAction>

// Ties handler names to members of the window, so that a command is run by looking up its name
// instead of by a direct call. Members without arguments are listed in a table, and one loop binds
// them all; those that take the sender are bound one by one after it. Help requests arrive as a
// signal and are connected separately. FCommands must already exist when this runs, and the bound
// functions keep a pointer to this window, so they must not be called once it is gone.
void TFMain::WireCommands() {
    using Plain = void (TFMain::*)();
    // One row of the table. Member only accepts functions without arguments that return nothing,
    // so a handler of another shape does not compile here and needs its own Bind below.
    struct THandler {
        const char* Name;
        Plain Member;
    };
    // Built once and shared by later calls, which works because the rows hold names and member
    // pointers but no window. A new plain handler needs just a row here, its name spelled exactly
    // as the command gives it.
    static const THandler kHandlers[] = {
        {"tbbOpenLeftClick", &TFMain::tbbOpenLeftClick},
        {"tbbOpenRightClick", &TFMain::tbbOpenRightClick},
        {"tbbReLoadClick", &TFMain::tbbReLoadClick},
        {"nCmpClick", &TFMain::nCmpClick},
        {"nNextdiffClick", &TFMain::nNextdiffClick},
        {"nPrevDiffClick", &TFMain::nPrevDiffClick},
        {"nSincronizeClick", &TFMain::nSincronizeClick},
        {"tbbSinLClick", &TFMain::tbbSinLClick},
        {"tbbSinRClick", &TFMain::tbbSinRClick},
        {"nSave1Click", &TFMain::nSave1Click},
        {"nSave2Click", &TFMain::nSave2Click},
        {"nSaveAs1Click", &TFMain::nSaveAs1Click},
        {"nSaveAs2Click", &TFMain::nSaveAs2Click},
        {"nSaveDiffClick", &TFMain::nSaveDiffClick},
        {"nDelFileClick", &TFMain::nDelFileClick},
        {"nRefrClick", &TFMain::nRefrClick},
        {"tbbUpFolderClick", &TFMain::tbbUpFolderClick},
        {"nDriv1Click", &TFMain::nDriv1Click},
        {"nDriv2Click", &TFMain::nDriv2Click},
        {"nSortClick", &TFMain::nSortClick},
        {"pmSortPopup", &TFMain::pmSortPopup},
        {"N19Click", &TFMain::N19Click},
        {"nCmpFoldClick", &TFMain::nCmpFoldClick},
        {"nCmpFoldContentsClick", &TFMain::nCmpFoldContentsClick},
        {"nCmpFoldSubfoldersClick", &TFMain::nCmpFoldSubfoldersClick},
        {"nFontClick", &TFMain::nFontClick},
        {"nTranslClick", &TFMain::nTranslClick},
        {"pmText1Popup", &TFMain::pmText1Popup},
        {"pmText2Popup", &TFMain::pmText2Popup},
        {"mtCopyClick", &TFMain::mtCopyClick},
        {"mt2CopyClick", &TFMain::mt2CopyClick},
        {"mtSelAllClick", &TFMain::mtSelAllClick},
        {"mt2SelAllClick", &TFMain::mt2SelAllClick},
        {"nPanelFileClick", &TFMain::nPanelFileClick},
        {"tbbPanelFileClick", &TFMain::tbbPanelFileClick},
        {"nToolbarClick", &TFMain::nToolbarClick},
        {"nStatusClick", &TFMain::nStatusClick},
        {"nExitClick", &TFMain::nExitClick},
        {"tbFileVisibleChanged", &TFMain::tbFileVisibleChanged},
        {"cbTypeFileChange", &TFMain::cbTypeFileChange},
        {"nFindClick", &TFMain::nFindClick},
        {"nAgFindClick", &TFMain::nAgFindClick},
        {"N5Click", &TFMain::N5Click},
        {"N6Click", &TFMain::N6Click},
        {"nAboutClick", &TFMain::nAboutClick},
        {"nShowChangesClick", &TFMain::nShowChangesClick},
        {"nLineNumbersClick", &TFMain::nLineNumbersClick},
        {"nFirstDiffClick", &TFMain::nFirstDiffClick},
        {"nCmpCurrentClick", &TFMain::nCmpCurrentClick},
        {"nIgnoreCaseClick", &TFMain::nIgnoreCaseClick},
        {"nIgnoreSpaceClick", &TFMain::nIgnoreSpaceClick},
    };
    // The member pointer is copied into each function, so the function does not depend on the loop
    // variable. The sender is accepted and dropped, since Bind hands one to every handler.
    for (const THandler& h : kHandlers)
        FCommands->Bind(QString::fromLatin1(h.Name),
                        [this, member = h.Member](QObject*) { (this->*member)(); });

    // Handlers that need to know which control sent them.
    FCommands->Bind(QStringLiteral("srtNoneClick"),
                    [this](QObject* sender) { srtNoneClick(sender); });
    FCommands->Bind(QStringLiteral("tbbOpenLeftDropdown"),
                    [this](QObject* sender) { tbbOpenLeftDropdown(sender); });
    FCommands->Bind(QStringLiteral("ChangeLanguage"),
                    [this](QObject* sender) { ChangeLanguage(sender); });
    FCommands->Bind(QStringLiteral("OpenFileMenuClick"),
                    [this](QObject* sender) { OpenFileMenuClick(sender); });

    // "&Contents" (F1) and F1 on a highlighted menu item ask for a topic.
    connect(FCommands, &TCommands::OnHelpRequested, this, &TFMain::ShowHelp);
}
