#pragma once

#include <QString>

// Hands a web or mail address to the desktop; false when it is not a usable
// address or the desktop refused it.
bool OpenAddress(const QString& address);
