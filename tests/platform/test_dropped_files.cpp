// What a drag from a file manager carries, read as the paths on disk.
#include "DroppedFiles.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Each row gives the raw bytes of a URI list and what the three readers must make of it: the local
// paths, the files to open as text, and the single folder to go to.
class TestDroppedFiles : public QObject {
    Q_OBJECT
private slots:
    void drops_data() {
        QTest::addColumn<QByteArray>("uriList"); // F stands for the test's folder, "/" first
        QTest::addColumn<QByteArrayList>("paths");
        QTest::addColumn<QByteArrayList>("textFiles");
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("one file") << QByteArray("file://F/a.txt\r\n") << QByteArrayList{"F/a.txt"}
                                  << QByteArrayList{"F/a.txt"} << QByteArray();
        QTest::newRow("two files, comment, no host")
            << QByteArray("# from a file manager\r\nfile:F/a.txt\r\nfile://localhostF/b%20c\r\n")
            << QByteArrayList{"F/a.txt", "F/b c"} << QByteArrayList{"F/a.txt", "F/b c"}
            << QByteArray();
        // Paths stay raw bytes throughout: %E9 becomes the one byte E9, which is not valid UTF-8
        // and would be lost in a QString. The line also ends in a bare newline, which is accepted.
        QTest::newRow("not UTF-8") << QByteArray("file://F/caf%E9\n") << QByteArrayList{"F/caf\xe9"}
                                   << QByteArrayList{"F/caf\xe9"} << QByteArray();
        // One or two files are offered as text files, three are not. The repeated name is kept
        // three times in the paths.
        QTest::newRow("three files")
            << QByteArray("file://F/a.txt\r\nfile://F/a.txt\r\nfile://F/a.txt\r\n")
            << QByteArrayList{"F/a.txt", "F/a.txt", "F/a.txt"} << QByteArrayList{} << QByteArray();
        QTest::newRow("folder") << QByteArray("file://F/sub") << QByteArrayList{"F/sub"}
                                << QByteArrayList{} << QByteArray("F/sub/");
        // A folder counts only when dropped alone, and a file beside it is not offered as text
        // either.
        QTest::newRow("folder and file")
            << QByteArray("file://F/sub/\r\nfile://F/a.txt\r\n")
            << QByteArrayList{"F/sub/", "F/a.txt"} << QByteArrayList{} << QByteArray();
        QTest::newRow("another host") << QByteArray("file://elsewhere/F/a.txt\r\n")
                                      << QByteArrayList{} << QByteArrayList{} << QByteArray();
        // One entry that is no local file empties the whole result, even though a.txt alone would
        // be accepted.
        QTest::newRow("a web address among files")
            << QByteArray("file://F/a.txt\r\nhttps://example.org/b\r\n") << QByteArrayList{}
            << QByteArrayList{} << QByteArray();
        QTest::newRow("escaped NUL") << QByteArray("file://F/a%00b\r\n") << QByteArrayList{}
                                     << QByteArrayList{} << QByteArray();
        QTest::newRow("relative") << QByteArray("file:a.txt\r\n") << QByteArrayList{}
                                  << QByteArrayList{} << QByteArray();
        QTest::newRow("nothing") << QByteArray() << QByteArrayList{} << QByteArrayList{}
                                 << QByteArray();
    }

    void drops() {
        QFETCH(QByteArray, uriList);
        QFETCH(QByteArrayList, paths);
        QFETCH(QByteArrayList, textFiles);
        QFETCH(QByteArray, folder);
        QTemporaryDir dir;
        const QByteArray f = QFile::encodeName(dir.path());
        // Only the folder is made. The files named in the rows never exist on disk, so their paths
        // must be returned without them being there.
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        const auto fill = [&f](QByteArray text) { return text.replace("F/", f + '/'); };
        QMimeData data;
        data.setData("text/uri-list", fill(uriList));
        QByteArrayList expected;
        for (const QByteArray& p : paths)
            expected << fill(p);
        QCOMPARE(DroppedLocalPaths(data), expected);
        expected.clear();
        for (const QByteArray& p : textFiles)
            expected << fill(p);
        QCOMPARE(DroppedTextFiles(data), expected);
        QCOMPARE(DroppedFolder(data), fill(folder));
    }

    void urlsSetByQt() {
        QMimeData data;
        // The space and the # must survive the trip through a URL, where a bare # would start a
        // fragment.
        data.setUrls({QUrl::fromLocalFile("/tmp/a b#c.txt"), QUrl::fromLocalFile("/tmp/d")});
        QCOMPARE(DroppedLocalPaths(data), (QByteArrayList{"/tmp/a b#c.txt", "/tmp/d"}));
        // With no URLs left, plain text in the same drag must not be taken for a path.
        data.setText("just text");
        data.setUrls({});
        QVERIFY(DroppedLocalPaths(data).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestDroppedFiles)
#include "test_dropped_files.moc"
