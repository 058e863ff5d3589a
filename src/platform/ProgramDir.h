#pragma once

#include <QString>

// The executable's folder with a trailing "/", or the override when one is set.
QString ProgramDir();
// Tests point the program folder elsewhere; an empty string removes the override.
void SetProgramDirOverride(const QString& dir);
