// The file type of both panes: picked in the type box or given by the name of
// the file last loaded.
#include "MainWindow.h"

#include "Commands.h"
#include "FileTypes.h"
#include "TextPane.h"

#include <QComboBox>

void TFMain::SetFileType(int index) {
    for (const TTextSide& side : FView.Sides()) {
        QsciLexer* lexer = FHighlighters[SideIndex(side.Id)]->Lexer(index);
        // Setting a lexer again restyles the pane for nothing.
        if (side.Pane->Highlighter() != lexer)
            side.Pane->SetHighlighter(lexer);
    }
}

void TFMain::cbTypeFileChange() {
    SetFileType(FCommands->TypeFileCombo()->currentIndex());
}

void TFMain::SelectHighlighterByExt(const QString& fileName) {
    const int type = FileTypes::TypeForFileName(fileName);
    SetFileType(type);
    // Set from here, the box raises no change of its own.
    FCommands->TypeFileCombo()->setCurrentIndex(type);
}
