#pragma once

#include <QString>

// The executable's folder with a trailing "/".
QString ProgramDir();
