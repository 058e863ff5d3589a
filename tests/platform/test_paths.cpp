#include <QTest>

#include "Paths.h"
#include "ProgramDir.h"

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void folderOperations_data();
    void folderOperations();
    void fileParts_data();
    void fileParts();
    void includeTrailingSlash();
    void joinPath_data();
    void joinPath();
    void dateNumber_data();
    void dateNumber();
    void dateNumberRoundTrip();
    void programDirOverride();
};

void TestPaths::folderOperations_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stripped");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("last");
    QTest::newRow("root") << "/"
                          << "/"
                          << "/"
                          << "";
    QTest::newRow("folder") << "/a/b/"
                            << "/a/b"
                            << "/a/"
                            << "b";
    QTest::newRow("no slash at end") << "/a/b"
                                     << "/a/b"
                                     << "/a/"
                                     << "b";
    QTest::newRow("top level") << "/a/"
                               << "/a"
                               << "/"
                               << "a";
    QTest::newRow("relative name") << "a"
                                   << "a"
                                   << "a"
                                   << "a";
    QTest::newRow("relative folder") << "a/"
                                     << "a"
                                     << "a/"
                                     << "a";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("double slash") << "//"
                                  << "/"
                                  << "/"
                                  << "";
}

void TestPaths::folderOperations() {
    QFETCH(QString, path);
    QFETCH(QString, stripped);
    QFETCH(QString, parent);
    QFETCH(QString, last);
    QCOMPARE(StripTrailingBackslash(path), stripped);
    QCOMPARE(ParentFolder(path), parent);
    QCOMPARE(LastFolderName(path), last);
}

void TestPaths::fileParts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::newRow("plain") << "/w/a.c"
                           << "/w/"
                           << "a.c"
                           << ".c";
    QTest::newRow("no ext") << "/w/Makefile"
                            << "/w/"
                            << "Makefile"
                            << "";
    QTest::newRow("dot file") << "/w/.profile"
                              << "/w/"
                              << ".profile"
                              << ".profile";
    QTest::newRow("two dots") << "archive.tar.gz"
                              << ""
                              << "archive.tar.gz"
                              << ".gz";
    QTest::newRow("dot in folder only") << "/w.d/Makefile"
                                        << "/w.d/"
                                        << "Makefile"
                                        << "";
    QTest::newRow("trailing dot") << "/w/a."
                                  << "/w/"
                                  << "a."
                                  << ".";
    QTest::newRow("folder path") << "/w/src/"
                                 << "/w/src/"
                                 << ""
                                 << "";
    QTest::newRow("upper case kept") << "readme.TXT"
                                     << ""
                                     << "readme.TXT"
                                     << ".TXT";
}

void TestPaths::fileParts() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QCOMPARE(ExtractFilePath(path), folder);
    QCOMPARE(ExtractFileName(path), name);
    QCOMPARE(ExtractFileExt(path), ext);
}

void TestPaths::includeTrailingSlash() {
    QCOMPARE(IncludeTrailingSlash("/a"), QString("/a/"));
    QCOMPARE(IncludeTrailingSlash("/a/"), QString("/a/"));
    QCOMPARE(IncludeTrailingSlash("/"), QString("/"));
    QCOMPARE(IncludeTrailingSlash(""), QString(""));
}

void TestPaths::joinPath_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("folder with its slash") << "/x/victim/"
                                           << "a.txt"
                                           << "/x/victim/a.txt";
    // Without the slash the name must not run into the folder's own name
    // (that would be /x/victima.txt, another file).
    QTest::newRow("folder without its slash") << "/x/victim"
                                              << "a.txt"
                                              << "/x/victim/a.txt";
    QTest::newRow("root") << "/"
                          << "a.txt"
                          << "/a.txt";
    QTest::newRow("no folder") << ""
                               << "a.txt"
                               << "a.txt";
}

void TestPaths::joinPath() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(JoinPath(folder, name), path);
}

void TestPaths::dateNumber_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("expected");
    const auto local = [](int y, int mo, int d, int h, int mi, int s, int ms) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
    };
    QTest::newRow("epoch") << local(1899, 12, 30, 0, 0, 0, 0) << 0.0;
    QTest::newRow("noon next day") << local(1899, 12, 31, 12, 0, 0, 0) << 1.5;
    QTest::newRow("2000-01-01 06:00") << local(2000, 1, 1, 6, 0, 0, 0) << 36526.25;
    QTest::newRow("milliseconds") << local(2000, 1, 1, 0, 0, 1, 500)
                                  << 36526.0 + 1500.0 / 86400000.0;
    QTest::newRow("before epoch") << local(1899, 12, 29, 18, 0, 0, 0) << -0.25;
}

void TestPaths::dateNumber() {
    QFETCH(QDateTime, time);
    QFETCH(double, expected);
    QCOMPARE(FileTimeToDate(time), expected);
    // The listing gives UTC; the number is always local time.
    QCOMPARE(FileTimeToDate(time.toUTC()), expected);
}

void TestPaths::dateNumberRoundTrip() {
    const QDateTime t(QDate(2023, 7, 14), QTime(23, 59, 59, 999), Qt::LocalTime);
    QCOMPARE(DateToDateTime(FileTimeToDate(t)), t);
    QCOMPARE(DateToDateTime(-0.25), QDateTime(QDate(1899, 12, 29), QTime(18, 0), Qt::LocalTime));
}

void TestPaths::programDirOverride() {
    SetProgramDirOverride("/opt/q");
    QCOMPARE(ProgramDir(), QString("/opt/q/"));
    SetProgramDirOverride({});
    QVERIFY(ProgramDir().endsWith('/'));
    QVERIFY(ProgramDir() != QString("/opt/q/"));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"
