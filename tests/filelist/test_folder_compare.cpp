// Compare Folders on real folders: by the listing, by the files' bytes, by
// what subfolders hold, and what a Stop leaves.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileFaults.h"
#include "Fixture.h"
#include "FolderCompare.h"
#include "Paths.h"

using namespace fixture;

namespace {

void SetTime(const QString& path, qint64 seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    QVERIFY2(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
                 0,
             qPrintable(path));
}

void Put(const QString& path, const QByteArray& bytes, qint64 seconds) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
    file.close();
    SetTime(path, seconds);
}

void Link(const QString& path, const QByteArray& target) {
    QVERIFY2(::symlink(target.constData(), QFile::encodeName(path).constData()) == 0,
             qPrintable(path));
}

QStringList Marked(const TFileListModel& model, TMarkReason reason = TMarkReason::mrNone,
                   bool byReason = false) {
    QStringList names;
    for (const TFileItem& item : model.Items())
        if (item.Marked && (!byReason || item.Reason == reason))
            names << QString::fromUtf8(item.Name);
    names.sort();
    return names;
}

// Two folders L/ and R/ side by side, listed in two models.
struct TPair {
    QTemporaryDir Root;
    TReadyModel Left, Right;
    QString L() const { return Root.path() + "/L/"; }
    QString R() const { return Root.path() + "/R/"; }
    TPair() {
        QDir(Root.path()).mkpath("L");
        QDir(Root.path()).mkpath("R");
    }
    void List() {
        Left.SetDirectory(L());
        Right.SetDirectory(R());
    }
    bool Compare(TFolderOptions options, const TFolderKeepGoing& keepGoing = {}) {
        return CompareFolders(Left, Right, options, keepGoing);
    }
};

TFolderOptions Options(bool contents, bool subfolders) {
    TFolderOptions options;
    options.Contents = contents;
    options.Subfolders = subfolders;
    return options;
}

} // namespace

class TestFolderCompare : public QObject {
    Q_OBJECT
private slots:
    // One pair of folders holding every case, compared four ways.
    void rulesByOption_data() {
        QTest::addColumn<bool>("contents");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        const QStringList always = {"data", "diff.txt", "size.txt"};
        const auto with = [&always](QStringList more) {
            more += always;
            more.sort();
            return more;
        };
        QTest::newRow("listing only (as without the options)")
            << false << false << with({"only.txt", "same.txt", "sub"}) << with({"same.txt", "sub"});
        QTest::newRow("contents") << true << false << with({"only.txt", "sub"}) << with({"sub"});
        QTest::newRow("subfolders")
            << false << true << with({"deep", "only.txt", "same.txt", "sub"})
            << with({"deep", "same.txt", "sub"});
        QTest::newRow("contents and subfolders")
            << true << true << with({"deep", "only.txt"}) << with({"deep"});
    }

    void rulesByOption() {
        QFETCH(bool, contents);
        QFETCH(bool, subfolders);
        TPair p;
        const QString l = p.L(), r = p.R();
        Put(l + "same.txt", "abc", 1000); // equal bytes, other times
        Put(r + "same.txt", "abc", 2000);
        Put(l + "diff.txt", "abc", 1000); // same size, other bytes
        Put(r + "diff.txt", "abd", 2000);
        Put(l + "sametime.txt", "abc", 1000); // same size and time: never read
        Put(r + "sametime.txt", "xyz", 1000);
        Put(l + "size.txt", "ab", 1000);
        Put(r + "size.txt", "abc", 1000);
        Put(l + "only.txt", "o", 1000);
        QDir(l).mkdir("data"); // a folder against a file
        Put(r + "data", "x", 1000);
        // Folders of other times whose files differ in their times only.
        Put(l + "sub/inner.txt", "in", 1000);
        Put(r + "sub/inner.txt", "in", 3000);
        SetTime(l + "sub", 5000);
        SetTime(r + "sub", 6000);
        // Folders of equal times holding a file that differs two levels down.
        Put(l + "deep/a/x.txt", "xx", 1000);
        Put(r + "deep/a/x.txt", "xy", 2000);
        // Folders that are the same throughout.
        Put(l + "eq/e.txt", "e", 1000);
        Put(r + "eq/e.txt", "e", 1000);
        for (const QString& side : {l, r}) {
            SetTime(side + "deep/a", 5000);
            SetTime(side + "deep", 5000);
            SetTime(side + "eq", 5000);
            SetTime(side + "data", 1000);
        }
        p.List();
        QVERIFY(p.Compare(Options(contents, subfolders)));
        QTEST(Marked(p.Left), "left");
        QTEST(Marked(p.Right), "right");

        // Only a comparison of contents tells what is on one side only.
        QStringList onlyHere;
        if (contents)
            onlyHere << "only.txt";
        QCOMPARE(Marked(p.Left, TMarkReason::mrOnlyHere, true), onlyHere);
        QCOMPARE(Marked(p.Right, TMarkReason::mrOnlyHere, true), QStringList());
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        if (contents) {
            left.removeAll("only.txt");
            QCOMPARE(Marked(p.Left, TMarkReason::mrDiffers, true), left);
            QCOMPARE(Marked(p.Right, TMarkReason::mrDiffers, true), right);
        } else {
            QCOMPARE(Marked(p.Left, TMarkReason::mrNone, true), Marked(p.Left));
            QCOMPARE(Marked(p.Right, TMarkReason::mrNone, true), Marked(p.Right));
        }
        // A mark set again by hand has no reason.
        p.Left.SelectItemByName("only.txt");
        p.Left.ToggleMark();
        p.Left.SelectItemByName("only.txt");
        p.Left.ToggleMark();
        for (const TFileItem& item : p.Left.Items())
            if (item.Name == "only.txt")
                QCOMPARE(item.Reason, TMarkReason::mrNone);
    }

    // Files that cannot be read as files are different, and nothing waits
    // for a FIFO's writer.
    void unreadableIsDifferent_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("marked");
        QTest::newRow("empty files (readable)") << "empty"
                                                << "empty" << false;
        QTest::newRow("FIFO on both sides") << "fifo"
                                            << "fifo" << true;
        QTest::newRow("FIFO against an empty file") << "fifo"
                                                    << "empty" << true;
        QTest::newRow("no permission to read") << "locked"
                                               << "abc" << true;
        QTest::newRow("readable, same bytes") << "abc"
                                              << "abc" << false;
        QTest::newRow("folder without the right to list") << "locked folder"
                                                          << "folder" << true;
        QTest::newRow("empty folders (readable)") << "folder"
                                                  << "folder" << false;
    }

    void unreadableIsDifferent() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, marked);
        TPair p;
        qint64 time = 1000;
        for (const auto& [folder, kind] : {std::pair{p.L(), left}, {p.R(), right}}) {
            const QString path = folder + "f";
            if (kind == "fifo")
                QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
            else if (kind.endsWith("folder"))
                QVERIFY(QDir(folder).mkdir("f"));
            else
                Put(path, kind == "empty" ? QByteArray() : QByteArray("abc"), time);
            if (kind.startsWith("locked"))
                QVERIFY(QFile::setPermissions(path, {}));
            SetTime(path, time);
            time += 1000;
        }
        p.List();
        // Rights count for root too while it acts as nobody, who may go
        // through the folders.
        QVERIFY(QFile::setPermissions(p.Root.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther));
        bool done = false;
        {
            const TAsPlainUser plain;
            if (left.startsWith("locked") && !plain.Active())
                QSKIP("root reads everything and cannot act as nobody here");
            done = p.Compare(Options(true, true));
        }
        // Listable again, so that the temporary folder goes whoever runs this.
        QFile::setPermissions(p.L() + "f", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(done);
        QCOMPARE(Marked(p.Left), marked ? QStringList{"f"} : QStringList());
        QCOMPARE(Marked(p.Right), marked ? QStringList{"f"} : QStringList());
    }

    // Links that lead back into the folders being compared are not followed
    // round and round: two that lead back equally far are alike, anything
    // else is different.
    void linkLoops_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<bool>("marked");
        QTest::newRow("both to their own folder") << QByteArray(".") << QByteArray(".") << false;
        QTest::newRow("both to the listed folder") << QByteArray("..") << QByteArray("..") << false;
        QTest::newRow("back up by other depths") << QByteArray("..") << QByteArray(".") << true;
        QTest::newRow("a loop against a real folder") << QByteArray(".") << QByteArray() << true;
        QTest::newRow("both to one folder outside")
            << QByteArray("../../out") << QByteArray("../../out") << false;
    }

    void linkLoops() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(bool, marked);
        TPair p;
        Put(p.Root.path() + "/out/o.txt", "o", 1000);
        for (const auto& [folder, target] : {std::pair{p.L(), left}, {p.R(), right}}) {
            Put(folder + "top/f.txt", "f", 1000);
            if (target.isEmpty())
                QDir(folder + "top").mkpath("link/top");
            else
                Link(folder + "top/link", target);
        }
        p.List();
        QVERIFY(p.Compare(Options(true, true)));
        QCOMPARE(Marked(p.Left), marked ? QStringList{"top"} : QStringList());
        QCOMPARE(Marked(p.Right), marked ? QStringList{"top"} : QStringList());
    }

    // Stopped anywhere, the comparison leaves the marks it found; the lists
    // come back sorted by name for the caller to restore.
    void stopKeepsTheMarksOfBefore_data() {
        QTest::addColumn<int>("stopAt"); // per thousand of the calls a whole run makes
        QTest::newRow("at the first question") << 0;
        QTest::newRow("half way") << 500;
        QTest::newRow("at the last question") << 999;
    }

    void stopKeepsTheMarksOfBefore() {
        QFETCH(int, stopAt);
        TPair p;
        for (int i = 0; i < 40; ++i) {
            const QString name = QString("f%1.txt").arg(i, 2, 10, QChar('0'));
            Put(p.L() + name, "same", 1000);
            Put(p.R() + name, i % 3 ? "same" : "diff", 2000);
            Put(p.L() + "sub/" + name, "same", 1000);
            Put(p.R() + "sub/" + name, "same", 2000);
        }
        p.List();
        p.Right.SetSortFile(TSortFile::smRevName);
        int calls = 0;
        QVERIFY(p.Compare(Options(true, true), [&](int done, int total) {
            ++calls;
            return done <= total;
        }));
        const QStringList found = Marked(p.Left);
        QCOMPARE(found.size(), 14);

        p.List();
        p.Left.SetMarked(3, true);
        p.Right.SetMarked(0, true);
        const QStringList left = Marked(p.Left), right = Marked(p.Right);
        int asked = 0;
        QVERIFY(!p.Compare(Options(true, true),
                           [&](int, int) { return asked++ < calls * stopAt / 1000; }));
        QCOMPARE(Marked(p.Left), left);
        QCOMPARE(Marked(p.Right), right);
        for (const TFileListModel* model : {&p.Left, &p.Right})
            for (int i = 1; i < model->Count(); ++i)
                QVERIFY(model->NameKey(i - 1).Lower <= model->NameKey(i).Lower);

        // Not stopped, the same run marks what it found before.
        QVERIFY(p.Compare(Options(true, true), [](int, int) { return true; }));
        QCOMPARE(Marked(p.Left), found);
    }

    // Names that differ only in letter case each find the twin with their
    // bytes, whichever order the sort left them in, from either side.
    void caseTwinsMatchByBytes() {
        TPair p;
        Put(p.L() + "a", "xx", 1000);
        Put(p.L() + "A", "yy", 1000);
        Put(p.R() + "a", "yy", 2000);
        Put(p.R() + "A", "zz", 2000);
        p.List();
        QVERIFY(p.Compare(Options(true, false)));
        QCOMPARE(Marked(p.Left), QStringList{"a"});
        QCOMPARE(Marked(p.Right), QStringList{"A"});
        QVERIFY(p.Compare(Options(false, false)));
        QCOMPARE(Marked(p.Left), QStringList({"A", "a"}));
    }

    void sameFolderOnBothSides() {
        TPair p;
        Put(p.L() + "a.txt", "a", 1000);
        Put(p.L() + "sub/b.txt", "b", 1000);
        Link(p.L() + "sub/self", ".");
        p.Left.SetDirectory(p.L());
        p.Right.SetDirectory(p.L());
        QVERIFY(p.Compare(Options(true, true)));
        QVERIFY(Marked(p.Left).isEmpty());
        QVERIFY(Marked(p.Right).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFolderCompare)
#include "test_folder_compare.moc"
