#pragma once

#include <QString>

class TIniFile;

// Where one toolbar sits; the window turns it into a real place.
struct TToolbarLayout {
    bool Visible = true;
    QString DockedTo = QStringLiteral("dMain"); // "dMain", "dBottom", or "+" when floating
    QString LastDock = QStringLiteral("dMain"); // last dock it sat in, "" when none
    int DockRow = 0;                            // row within its dock
    int DockPos = 0;                            // position within the row, in pixels
    int FloatLeft = 0;                          // screen position when floating
    int FloatTop = 0;
    int FloatRightX = 0; // width at which a floating toolbar wraps; 0 keeps one row
    friend bool operator==(const TToolbarLayout&, const TToolbarLayout&) = default;
};

constexpr int kToolbarLayoutRev = 3;

// Writes Rev (3) and every key of the layout into the section.
void WriteToolbarLayout(TIniFile& ini, const QString& section, const TToolbarLayout& layout);
// Reads the section onto the layout, the current values being the defaults.
// A section whose Rev is neither 2 nor 3 (or missing) is ignored.
void ReadToolbarLayout(const TIniFile& ini, const QString& section, TToolbarLayout& layout);
