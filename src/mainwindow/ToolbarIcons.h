#pragma once

#include <QIcon>
#include <QString>

// The picture of a toolbar button by the button's component name, drawn by
// the program; an empty icon for a name it does not know.
QIcon ToolbarIcon(const QString& buttonName);
