#include "ToolbarIcons.h"

QIcon ToolbarIcon(const QString&) {
    return {};
}
