#pragma once

// How a side's file was written, as read: its line breaks and how its bytes
// are shown, for telling the user.

#include "CodePages.h"
#include "LineList.h"

#include <QString>

enum class TTextEncoding {
    None,     // no byte beyond ASCII: any of the encodings reads it alike
    Utf8,     // valid UTF-8
    CodePage, // no valid UTF-8 beyond ASCII: every such byte by the code page
    Mixed,    // valid UTF-8 and bytes the code page shows
};

// Decided over every line as the display form decodes it: with `oem` on
// every byte beyond ASCII is the OEM code page's.
TTextEncoding ReadEncoding(const TLineList& lines, bool oem);

// "CR LF", "LF", "CR".
QString LineBreakName(TLineBreak lineBreak);
// "ASCII", "UTF-8", "code page 1252", "UTF-8 and code page 1252"; the code
// page is the one the display form uses.
QString EncodingName(TTextEncoding encoding, bool oem, const TCodePagePair& pair);
