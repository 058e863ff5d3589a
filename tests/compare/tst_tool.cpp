#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// quorvane-compare on the command line: runs on stdout, the answer in the exit
// code, trouble on stderr.
class TestTool : public QObject {
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void trouble_data();
    void trouble();
    void stats();

private:
    QString Write(const char* name, const QByteArray& bytes);
    QTemporaryDir FDir;
};

QString TestTool::Write(const char* name, const QByteArray& bytes) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

void TestTool::compare_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("runs ascending by left start")
        << QByteArray("a\nb\nc\nd\ne\nf\n") << QByteArray("a\nx\nc\nd\ny\ne\nf\n")
        << QByteArray("0 0 1\n2 2 2\n4 5 2\n") << 1;
    QTest::newRow("equal line for line, other breaks")
        << QByteArray("a\r\nb") << QByteArray("a\nb\n") << QByteArray("0 0 2\n") << 0;
    QTest::newRow("one more line on the right")
        << QByteArray("a\n") << QByteArray("a\nb\n") << QByteArray("0 0 1\n") << 1;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << QByteArray() << 0;
    QTest::newRow("one side empty")
        << QByteArray("\0a", 2) << QByteArray("a\n") << QByteArray() << 1;
    QTest::newRow("nothing in common")
        << QByteArray("a\n") << QByteArray("b\n") << QByteArray() << 1;
}

void TestTool::compare() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QProcess tool;
    tool.start(QUORVANE_COMPARE_TOOL, {Write("left.txt", left), Write("right.txt", right)});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QTEST(tool.readAllStandardOutput(), "output");
    QTEST(tool.exitCode(), "exitCode");
    QCOMPARE(tool.readAllStandardError(), QByteArray());
}

void TestTool::trouble_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("error");
    const QString missing = FDir.filePath("missing.txt");
    const QString present = Write("present.txt", "a\n");
    QTest::newRow("missing left") << QStringList{missing, present}
                                  << ("Cannot open file " + missing + "\n").toUtf8();
    const QString alsoMissing = FDir.filePath("also-missing.txt");
    QTest::newRow("both missing: the left is named")
        << QStringList{missing, alsoMissing} << ("Cannot open file " + missing + "\n").toUtf8();
    QTest::newRow("folder right") << QStringList{present, FDir.path()}
                                  << ("Cannot open file " + FDir.path() + "\n").toUtf8();
    QTest::newRow("one argument") << QStringList{present}
                                  << QByteArray("usage: quorvane-compare LEFT RIGHT [--stats]\n"
                                                "       quorvane-compare --unified LEFT RIGHT\n");
    QTest::newRow("a diff has no statistics")
        << QStringList{"--unified", present, present, "--stats"}
        << QByteArray("usage: quorvane-compare LEFT RIGHT [--stats]\n"
                      "       quorvane-compare --unified LEFT RIGHT\n");
}

void TestTool::trouble() {
    QFETCH(QStringList, arguments);
    QProcess tool;
    tool.start(QUORVANE_COMPARE_TOOL, arguments);
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 2);
    QCOMPARE(tool.readAllStandardOutput(), QByteArray());
    QTEST(tool.readAllStandardError(), "error");
}

void TestTool::stats() {
    QProcess tool;
    tool.start(QUORVANE_COMPARE_TOOL,
               {Write("l.txt", "a\nb\n"), "--stats", Write("r.txt", "a\nc\n")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 1);
    QCOMPARE(tool.readAllStandardOutput(), QByteArray("0 0 1\n"));
    const QByteArray stats = tool.readAllStandardError();
    for (const char* item : {"read", "index", "search", "classify", "align", "peak"})
        QVERIFY2(stats.contains(item), item);
}

QTEST_APPLESS_MAIN(TestTool)
#include "tst_tool.moc"
