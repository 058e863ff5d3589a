#include "ProgramDir.h"

#include <QCoreApplication>

#include "Paths.h"

namespace {
QString& Override() {
    static QString dir;
    return dir;
}
} // namespace

QString ProgramDir() {
    if (!Override().isEmpty())
        return Override();
    return IncludeTrailingSlash(QCoreApplication::applicationDirPath());
}

void SetProgramDirOverride(const QString& dir) {
    Override() = IncludeTrailingSlash(dir);
}
