// Writes the program icon as hicolor PNGs: quorvane-icons FOLDER SIZE...
#include "MarkImages.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

// Draws the icon anew for each size and saves it in that size's folder, stopping at the first
// failure; exit code 2 means too few arguments, 1 a failed icon.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorvane-icons FOLDER SIZE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        // Text that is no number becomes 0, which the size check below rejects.
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) ||
            !ProgramPixmap(size).save(folder + QStringLiteral("/quorvane.png"), "PNG")) {
            std::fprintf(stderr, "quorvane-icons: cannot write the %s px icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
