/*
 * Checks the helpers that cut, join and show file paths, the conversion between file times and day
 * numbers, and the program's own folder. Most checks come in pairs: a slot ending in _data fills a
 * table, and Qt Test then runs the slot of the same name once per row, which reads its cells by
 * column name through QFETCH. The path table runs twice, once as QString and once as QByteArray,
 * so both overloads are held to the same answers. Separate checks use bytes that are not valid
 * UTF-8, which a detour through text would change.
 */
#include <QFileInfo>
#include <QTest>

#include "CodePages.h"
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
    // Forwards to the QString table, so a row added there is tested for the byte overloads as
    // well.
    void bytePathsFollowTheSameRules_data() { folderOperations_data(); }
    void bytePathsFollowTheSameRules();
    void bytePathsKeepEveryByte();
    void displayFileName_data();
    void displayFileName();
    void joinPath_data();
    void joinPath();
    void dateNumber_data();
    void dateNumber();
    void dateNumberRoundTrip();
    void programDir();
};

void TestPaths::folderOperations_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stripped");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("last");
    // The root keeps its only slash when stripped and is its own parent. An empty result would
    // turn an absolute path into a relative one.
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
    // With no slash to cut at, ParentFolder gives its input back unchanged rather than an empty
    // string. The next row shows the same for "a/", which keeps its slash.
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
    // The slash left after stripping is the root's own, so "//" ends up with the answers of "/" in
    // all three columns.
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
    // A leading dot counts as the start of the extension, so the whole name ".profile" is returned
    // as the extension too.
    QTest::newRow("dot file") << "/w/.profile"
                              << "/w/"
                              << ".profile"
                              << ".profile";
    // The last dot decides, giving ".gz" and not ".tar.gz". Without a slash the folder part is
    // empty.
    QTest::newRow("two dots") << "archive.tar.gz"
                              << ""
                              << "archive.tar.gz"
                              << ".gz";
    // The search for a dot must stop at the last slash. Otherwise "/w.d/Makefile" would give
    // ".d/Makefile" as its extension.
    QTest::newRow("dot in folder only") << "/w.d/Makefile"
                                        << "/w.d/"
                                        << "Makefile"
                                        << "";
    // A lone dot at the end gives ".", which keeps "a." distinct from a name with no extension,
    // where the result is empty.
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

// Adding the slash is idempotent: a path that ends in one comes back as it was. The empty string
// stays empty, since a slash there would turn "no folder" into the root.
void TestPaths::includeTrailingSlash() {
    QCOMPARE(IncludeTrailingSlash(QString("/a")), QString("/a/"));
    QCOMPARE(IncludeTrailingSlash(QString("/a/")), QString("/a/"));
    QCOMPARE(IncludeTrailingSlash(QString("/")), QString("/"));
    QCOMPARE(IncludeTrailingSlash(QString("")), QString(""));
}

void TestPaths::bytePathsFollowTheSameRules() {
    QFETCH(QString, path);
    QFETCH(QString, stripped);
    QFETCH(QString, parent);
    QFETCH(QString, last);
    // The rows hold plain ASCII, so the conversion is exact and a mismatch can only come from the
    // byte overloads.
    const QByteArray bytes = path.toUtf8();
    QCOMPARE(StripTrailingBackslash(bytes), stripped.toUtf8());
    QCOMPARE(ParentFolder(bytes), parent.toUtf8());
    QCOMPARE(LastFolderName(bytes), last.toUtf8());
}

void TestPaths::bytePathsKeepEveryByte() {
    // Latin-1 and a lone continuation byte: no UTF-8, yet real names.
    const QByteArray folder("/x/caf\xe9");
    QCOMPARE(IncludeTrailingSlash(folder), QByteArray("/x/caf\xe9/"));
    QCOMPARE(JoinPath(folder, QByteArray("\x80.txt")), QByteArray("/x/caf\xe9/\x80.txt"));
    // The slash at the end is dropped before the parent is looked for, so the result is "/x/" and
    // not the folder itself. The byte 0xe9 is passed over as an ordinary character.
    QCOMPARE(ParentFolder(folder + '/'), QByteArray("/x/"));
    QCOMPARE(LastFolderName(folder + '/'), QByteArray("caf\xe9"));
    QCOMPARE(ExtractFilePath(QByteArray("/x/caf\xe9/\x80.txt")), QByteArray("/x/caf\xe9/"));
    QCOMPARE(ExtractFileName(QByteArray("/x/caf\xe9/\x80.txt")), QByteArray("\x80.txt"));
    QCOMPARE(ExtractFileExt(QByteArray("/x/a.\xe9")), QByteArray(".\xe9"));
}

void TestPaths::displayFileName_data() {
    // The expected character depends on the ANSI page of the system the test runs on, so it is
    // looked up for each byte instead of being written out. The length 1 is required, because a
    // single code point has no terminator.
    const auto ansi = [](unsigned char byte) {
        const char32_t c = DecodeCodePageByte(SystemCodePagePair().Ansi, byte);
        return QString::fromUcs4(&c, 1);
    };
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("/a/b.txt") << "/a/b.txt";
    QTest::newRow("utf-8") << QByteArray("/a/caf\xc3\xa9.txt") << QString::fromUtf8("/a/café.txt");
    // 0xe9 would open a three-byte UTF-8 sequence, but "." cannot continue it, so that byte alone
    // is read by the ANSI page.
    QTest::newRow("latin-1") << QByteArray("/a/caf\xe9.txt") << "/a/caf" + ansi(0xe9) + ".txt";
    // The fallback works byte by byte, not on the whole name: 0x80 goes through the ANSI page
    // while the valid pair c3 a9 after it still reads as one letter.
    QTest::newRow("lone continuation byte")
        << QByteArray("\x80x\xc3\xa9") << ansi(0x80) + QString::fromUtf8("xé");
    // 0xc3 announces a second byte that never comes. The decoder must stop at the end of the name
    // and show the byte by the ANSI page.
    QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << "a" + ansi(0xc3);
}

void TestPaths::displayFileName() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(DisplayFileName(bytes), shown);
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
    // An empty folder adds no slash, since "/a.txt" would point into the root instead of naming a
    // relative file.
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
    // Day numbers count from midnight of 1899-12-30 in local time, with the time of day as the
    // fraction. Noon on the next day is therefore 1 + 12/24 = 1.5.
    QTest::newRow("epoch") << local(1899, 12, 30, 0, 0, 0, 0) << 0.0;
    QTest::newRow("noon next day") << local(1899, 12, 31, 12, 0, 0, 0) << 1.5;
    QTest::newRow("2000-01-01 06:00") << local(2000, 1, 1, 6, 0, 0, 0) << 36526.25;
    QTest::newRow("milliseconds") << local(2000, 1, 1, 0, 0, 1, 500)
                                  << 36526.0 + 1500.0 / 86400000.0;
    // Before the epoch the number is the plain signed distance: 18:00 on the 29th lies six hours
    // before zero, so -6/24 = -0.25. The fraction is not counted from the start of that day.
    QTest::newRow("before epoch") << local(1899, 12, 29, 18, 0, 0, 0) << -0.25;
}

void TestPaths::dateNumber() {
    QFETCH(QDateTime, time);
    QFETCH(double, expected);
    // QCOMPARE on doubles allows a relative error of about 1e-12, which near 36526 is some 3 ms.
    // An expected value of 0.0 has to be met exactly.
    QCOMPARE(FileTimeToDate(time), expected);
    // The listing gives UTC; the number is always local time.
    QCOMPARE(FileTimeToDate(time.toUTC()), expected);
}

void TestPaths::dateNumberRoundTrip() {
    // The last millisecond of a day is the hard case: 86399999/86400000 has no exact double, so
    // the way back must round to the nearest millisecond and still not slip into the next day.
    const QDateTime t(QDate(2023, 7, 14), QTime(23, 59, 59, 999), Qt::LocalTime);
    QCOMPARE(DateToDateTime(FileTimeToDate(t)), t);
    QCOMPARE(DateToDateTime(-0.25), QDateTime(QDate(1899, 12, 29), QTime(18, 0), Qt::LocalTime));
}

void TestPaths::programDir() {
    QVERIFY(ProgramDir().endsWith('/'));
    // Both sides are made canonical, so a symbolic link in the path or the slash at the end of
    // ProgramDir() makes no difference.
    QCOMPARE(QFileInfo(ProgramDir()).canonicalFilePath(),
             QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
}

// This main creates a QCoreApplication without a GUI, which applicationFilePath() in the last test
// needs.
QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"
