/*
 * Takes the trimmed text as a strict URL first and lets Qt guess a scheme only when none was given
 * or it is invalid.
 */
#include "ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        url = QUrl::fromUserInput(trimmed);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}
