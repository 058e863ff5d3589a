// Times reading and sorting a large folder against `ls -lU` on the same folder
// in the same run, and shows that painting the grid costs only its visible rows.
//
//   filelist-bench [--count N] [--runs R] [FOLDER]
//
// Without FOLDER a temporary folder of N files (default 100000) is made and
// removed afterwards.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileListGrid.h"
#include "FolderScan.h"
#include "Medians.h"

namespace {

// Names with a spread of stems, cases and extensions, sizes beyond 4 GiB now
// and then, and write times over several years: the sort has real work.
bool MakeFolder(const QString& folder, int count) {
    static const char* const exts[] = {".c", ".h", ".txt", ".TXT", "", ".tar.gz", ".cpp", ".md"};
    // The fixed seed repeats the same sequence of draws, so runs with the same count time a folder
    // of the same make-up.
    std::mt19937 random(1);
    const QByteArray base = QFile::encodeName(folder) + '/';
    for (int i = 0; i < count; ++i) {
        // The index at the end keeps names apart when the random number repeats, so each pass
        // makes a file of its own. For i = 4 with draws 123 and 2 the name is file123_4.txt; i = 3
        // would start with File.
        const QByteArray name = base + (i % 3 ? "file" : "File") +
                                QByteArray::number(random() % 50000) + '_' + QByteArray::number(i) +
                                exts[random() % 8];
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        // About one file in a hundred gets 5 GiB. The cast comes before the shift because 5 << 30
        // does not fit an int. ftruncate only sets the length, so on a file system with sparse
        // files these take next to no disk space.
        const off_t size = random() % 100 ? off_t(random() % 100000) : (off_t(5) << 30);
        // The result is kept rather than returned on at once, so the descriptor is closed on
        // failure too. The times are set after this call because changing the length updates the
        // write time.
        const bool ok = ::ftruncate(fd, size) == 0;
        timespec times[2] = {{time_t(900000000 + random() % 400000000), 0}, {0, 0}};
        times[1] = times[0];
        ::futimens(fd, times);
        ::close(fd);
        if (!ok)
            return false;
    }
    return true;
}

// The figure includes starting the process. -U makes ls list in directory order, so it does no
// sorting, while the model's figure includes a sort.
double LsMs(const QString& folder, int runs) {
    return MedianMs(runs, [&] {
        QProcess ls;
        ls.setStandardOutputFile(QProcess::nullDevice());
        ls.start(QStringLiteral("ls"), {QStringLiteral("-lU"), folder});
        ls.waitForFinished(-1);
    });
}

// The image is made once, outside the timed work, and takes its size from the viewport, so the
// grid must have its final size before this is called.
double PaintMs(TFileListGrid& grid, int runs) {
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    return MedianMs(runs, [&] { grid.viewport()->render(&image); });
}

} // namespace

int main(int argc, char** argv) {
    // QApplication picks its platform when constructed, so the variable has to be set before it. A
    // value given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"count", "Files to make when no folder is given.", "N", "100000"});
    parser.addOption({"runs", "Timed runs per figure (the median is shown).", "R", "5"});
    parser.addPositionalArgument("folder", "An existing folder to list instead.");
    parser.process(app);
    const int count = parser.value("count").toInt();
    // Median needs at least one value, so 0, a negative number or text that toInt reads as 0
    // becomes one run.
    const int runs = std::max(1, parser.value("runs").toInt());

    // Lives until main returns, since its destructor removes the folder. It is made even when
    // FOLDER is given, because the small folder for the paint figures goes into it.
    QTemporaryDir temp;
    QString folder;
    if (!parser.positionalArguments().isEmpty()) {
        folder = parser.positionalArguments().first();
    } else {
        if (!temp.isValid() || count <= 0) {
            std::fprintf(stderr, "cannot make a temporary folder\n");
            return 1;
        }
        folder = temp.path() + "/big";
        QElapsedTimer made;
        made.start();
        if (!QDir().mkpath(folder) || !MakeFolder(folder, count)) {
            std::fprintf(stderr, "cannot fill %s\n", qPrintable(folder));
            return 1;
        }
        std::printf("made %d files in %.0f ms\n", count, double(made.elapsed()));
    }
    // With the slash, ls lists the contents of a folder reached through a symbolic link instead of
    // the link itself.
    if (!folder.endsWith('/'))
        folder += '/';

    TFileListModel model;
    model.SetSortFile(TSortFile::smExt);
    model.SetDirectory(folder); // warms the caches for both sides
    if (model.Count() == 0) {
        std::fprintf(stderr, "%s lists no entries\n", qPrintable(folder));
        return 1;
    }
    // The result is dropped: this run only lets ls start as warm as the model.
    LsMs(folder, 1);
    std::printf("folder %s: %d entries, %d runs each, medians\n", qPrintable(folder), model.Count(),
                runs);

    const double listing = MedianMs(runs, [&] {
        model.ApplySort(TSortFile::smExt); // keep the mode; the scan re-sorts by it
        model.SetDirectory(folder);
    });
    const double ls = LsMs(folder, runs);
    TFileItemList items;
    const double scan = MedianMs(runs, [&] { ScanFolder(QFile::encodeName(folder), items); });
    std::printf("read + sort by extension: %8.1f ms   (scan alone %.1f ms)\n", listing, scan);
    std::printf("ls -lU:                   %8.1f ms\n", ls);
    std::printf("ratio:                    %8.2f   (target <= 2)\n", listing / ls);

    std::printf("sort alone, by mode:\n");
    for (int mode = 0; mode <= 9; ++mode) {
        // Each run goes back to smNone first, so that a mode never starts from the order its own
        // previous run left.
        const double ms = MedianMs(runs, [&] {
            model.ApplySort(TSortFile::smNone);
            model.ApplySort(static_cast<TSortFile>(mode));
        });
        const double restore = MedianMs(runs, [&] { model.ApplySort(TSortFile::smNone); });
        // The way back to smNone is timed by itself and taken off: 30 ms with a restore of 4 ms
        // prints 26. Noise can make the difference negative for a cheap mode, hence the floor of
        // 0.
        std::printf("  %d: %7.1f ms\n", mode, std::max(0.0, ms - restore));
    }

    // Painting: a list of every entry against a list of 100, same window size.
    const QString small = temp.isValid() ? temp.path() + "/small/" : QString();
    // If the small folder cannot be made, the paint figures are left out and the program still
    // ends with 0.
    if (!small.isEmpty() && QDir().mkpath(small) && MakeFolder(small, 100)) {
        TFileListGrid large, little;
        for (TFileListGrid* grid : {&large, &little}) {
            grid->resize(420, 600);
            grid->show();
        }
        large.Model().SetDirectory(folder);
        little.Model().SetDirectory(small);
        large.Model().SetSortFile(TSortFile::smName);
        large.Model().SetRow(large.Model().RowCount() / 2);
        // Showing and resizing leave events in the queue; they are handled here so that they do
        // not fall into the timed paints.
        app.processEvents();
        // A single paint is short, so at least 50 are timed: --runs 5 gives 50, --runs 80 gives
        // 80.
        const int paints = std::max(runs, 50);
        const double bigPaint = PaintMs(large, paints);
        const double smallPaint = PaintMs(little, paints);
        std::printf("paint, %d visible rows: %d entries %.2f ms, %d entries %.2f ms, ratio %.2f\n",
                    large.VisibleRowCount(), large.Model().Count(), bigPaint,
                    little.Model().Count(), smallPaint, bigPaint / smallPaint);
    }
    return 0;
}
