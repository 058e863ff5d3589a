// The coding switch: the panes show the sides' bytes decoded either way.
#include "MainWindow.h"

void TFMain::nTranslClick() {
    // Only 1 turns it off: any other stored value is on too and becomes 1.
    SetCharSet(FCharSet == 1 ? 0 : 1);
    FView.CodingChanged();
}
