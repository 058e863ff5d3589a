// Times the window path of a comparison: both files loaded into the panes,
// compared, aligned and marked, as a user would run it. Runs offscreen with a
// throwaway program folder so no settings are touched.
#include "MainWindow.h"
#include "TextPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: quorvane-bench-window LEFT RIGHT\n");
        return 2;
    }
    QTemporaryDir programDir;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    TFMain window(programDir.path());
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    window.FLeftFileName = QFile::encodeName(args[1]);
    window.FRightFileName = QFile::encodeName(args[2]);
    window.LoadSide(1);
    window.LoadSide(2);
    const qint64 loaded = clock.elapsed();
    window.nCmpClick();
    // The first paint of the result is part of it: highlighting styles the
    // shown rows then.
    for (int side : {1, 2})
        window.Pane(side)->viewport()->repaint();
    const qint64 total = clock.elapsed();
    if (!window.State().FCompared) {
        std::fprintf(stderr, "comparison did not complete\n");
        return 2;
    }
    std::printf("load %lld ms, compare+align+mark+paint %lld ms, total %lld ms, rows %d/%d\n",
                static_cast<long long>(loaded), static_cast<long long>(total - loaded),
                static_cast<long long>(total), window.Pane(1)->LineCount(),
                window.Pane(2)->LineCount());
    return 0;
}
