#pragma once

#include <QString>

#include "FileItem.h"

// Texts of the size and date columns.

// "<  Up  >" for "..", "<Folder>" for a folder, the size as a plain decimal
// number (no separators) for a file.
QString SizeText(const TFileItem& item);
// A date-time number as "dd.mm.yy hh:nn" on the 24-hour clock, the time
// rounded to the millisecond first.
QString DateText(double date);
