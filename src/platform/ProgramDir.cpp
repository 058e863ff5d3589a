/*
 * Qt gives the folder without a closing slash, so one is added.
 */
#include "ProgramDir.h"

#include <QCoreApplication>

#include "Paths.h"

QString ProgramDir() {
    return IncludeTrailingSlash(QCoreApplication::applicationDirPath());
}
