// Times Compare Folders when it reads the disk against GNU diff on the same
// folders in the same run: two trees of copies whose times all differ, a few
// files changed by one byte, compared by contents through every subfolder
// (`diff -rq`), and one large file pair (`cmp`). The caches are warm for
// both, so the figures compare the work, not the disk.
//
//   folder-compare-bench [--folders F] [--files N] [--large MB] [--runs R]

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileListModel.h"
#include "FolderCompare.h"
#include "Medians.h"
#include "ProgressPacer.h"

namespace {

bool WriteFile(const QByteArray& path, const QByteArray& bytes, time_t seconds) {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ok = ::futimens(fd, times) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// `folders` subfolders of `files` files each, 1 to 32 KiB, on both sides; the
// right side's copies are an hour younger, and one file in a hundred has one
// byte changed. Returns the files changed, or -1.
int MakeTrees(const QString& left, const QString& right, int folders, int files) {
    std::mt19937 random(7);
    int changed = 0;
    for (int f = 0; f < folders; ++f) {
        const QByteArray sub = "/dir" + QByteArray::number(f) + "/";
        if (!QDir().mkpath(left + sub) || !QDir().mkpath(right + sub))
            return -1;
        for (int i = 0; i < files; ++i) {
            QByteArray bytes(qsizetype(1024 + random() % (31 * 1024)), Qt::Uninitialized);
            for (char& c : bytes)
                c = char(random());
            const QByteArray name = sub + "file" + QByteArray::number(i) + ".dat";
            const time_t when = time_t(1'600'000'000 + random() % 10'000'000);
            if (!WriteFile(QFile::encodeName(left) + name, bytes, when))
                return -1;
            if (random() % 100 == 0) {
                bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
                ++changed;
            }
            if (!WriteFile(QFile::encodeName(right) + name, bytes, when + 3600))
                return -1;
        }
    }
    return changed;
}

double ToolMs(int runs, const QString& program, const QStringList& args) {
    return MedianMs(runs, [&] {
        QProcess tool;
        tool.setStandardOutputFile(QProcess::nullDevice());
        tool.start(program, args);
        tool.waitForFinished(-1);
    });
}

int MarkedCount(const TFileListModel& model) {
    return model.MarkedCount();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"folders", "Subfolders on each side.", "F", "40"});
    parser.addOption({"files", "Files in each subfolder.", "N", "100"});
    parser.addOption({"large", "Size of the large file pair in MiB.", "MB", "64"});
    parser.addOption({"runs", "Timed runs per figure (the median is shown).", "R", "5"});
    parser.process(app);
    const int folders = std::max(1, parser.value("folders").toInt());
    const int files = std::max(1, parser.value("files").toInt());
    const int large = std::max(1, parser.value("large").toInt());
    const int runs = std::max(1, parser.value("runs").toInt());
    int status = 0;

    QTemporaryDir temp;
    const QString left = temp.path() + "/left/", right = temp.path() + "/right/";
    const int changed = temp.isValid() ? MakeTrees(left, right, folders, files) : -1;
    if (changed < 0) {
        std::fprintf(stderr, "cannot make the folders\n");
        return 1;
    }
    TFileListModel a, b;
    a.SetDirectory(left);
    b.SetDirectory(right);
    const TFolderOptions both{.Contents = true, .Subfolders = true};
    CompareFolders(a, b, both); // warms the caches for both programs
    std::printf("%d folders of %d files on each side, %d changed by one byte, %d runs, medians\n",
                folders, files, changed, runs);

    const double ours = MedianMs(runs, [&] { CompareFolders(a, b, both); });
    // As the window asks: a pacer on every question.
    TProgressPacer pacer;
    int shown = 0;
    const double paced = MedianMs(runs, [&] {
        CompareFolders(a, b, both, [&](int, int) {
            shown += pacer.Due();
            return true;
        });
    });
    const double diff = ToolMs(runs, "diff", {"-rq", left, right});
    std::printf("folders marked: %d of %d\n", MarkedCount(a), a.Count() - 1);
    std::printf("Compare Folders, contents and subfolders: %8.1f ms\n", ours);
    std::printf(
        "  with the progress pacer asked:          %8.1f ms   ratio %.2f (target <= 1.05)\n", paced,
        paced / ours);
    std::printf("diff -rq:                                 %8.1f ms\n", diff);
    std::printf("ratio:                                    %8.2f   (target <= 1.5)\n", ours / diff);
    if (ours / diff > 1.5 || paced / ours > 1.05)
        status = 1;

    // One large pair, equal but for the last byte.
    const QString big = temp.path() + "/big/";
    QDir().mkpath(big + "l");
    QDir().mkpath(big + "r");
    QByteArray bytes(qsizetype(large) << 20, Qt::Uninitialized);
    std::mt19937 random(3);
    for (qsizetype i = 0; i < bytes.size(); i += 4)
        *reinterpret_cast<quint32*>(bytes.data() + i) = quint32(random());
    if (!WriteFile(QFile::encodeName(big) + "l/big.dat", bytes, 1'600'000'000))
        return 1;
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 1);
    if (!WriteFile(QFile::encodeName(big) + "r/big.dat", bytes, 1'600'003'600))
        return 1;
    bytes.clear();
    TFileListModel l, r;
    l.SetDirectory(big + "l/");
    r.SetDirectory(big + "r/");
    const TFolderOptions contents{.Contents = true};
    CompareFolders(l, r, contents);
    const double pair = MedianMs(runs, [&] { CompareFolders(l, r, contents); });
    const double cmp = ToolMs(runs, "cmp", {big + "l/big.dat", big + "r/big.dat"});
    std::printf(
        "%d MiB pair, Compare Folders: %8.1f ms, cmp: %8.1f ms, ratio %.2f (target <= 1.5)\n",
        large, pair, cmp, pair / cmp);
    if (pair / cmp > 1.5)
        status = 1;
    return status;
}
