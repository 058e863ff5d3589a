/*
 * Runs the comparison program as a separate process and checks its exit code, standard output and
 * standard error. Input files are written into one temporary folder that all the tests share, and
 * their paths are passed as arguments. The data tables supply file contents or argument lists to
 * the test of the same name, while the last three tests set up their own files. Across the cases,
 * exit code 0 stands for files that match line for line, 1 for a difference and 2 for arguments or
 * files the program cannot use.
 */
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
    void unifiedUnderOptionsKeepsBytes();
    void namesAfterDoubleDash();

private:
    QString Write(const char* name, const QByteArray& bytes);
    // Lives as long as the test object, so files written while a data table is filled still exist
    // when its rows run. The folder is removed on destruction.
    QTemporaryDir FDir;
};

// Returns the full path for use as an argument. An existing file of that name is truncated, so
// tests may reuse names if they write before starting the program. The file closes on return,
// which flushes the bytes before another process reads them.
QString TestTool::Write(const char* name, const QByteArray& bytes) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    // QVERIFY expands to a plain return, which a function returning a value cannot use, so a
    // failure here aborts the whole run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

void TestTool::compare_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("options");
    // Each output line holds left start, right start and length, counted from 0: "2 2 2" is c and
    // d, and "4 5 2" is e and f, shifted by the extra y on the right.
    QTest::newRow("runs ascending by left start")
        << QByteArray("a\nb\nc\nd\ne\nf\n") << QByteArray("a\nx\nc\nd\ny\ne\nf\n")
        << QByteArray("0 0 1\n2 2 2\n4 5 2\n") << 1 << QStringList{};
    QTest::newRow("equal line for line, other breaks")
        << QByteArray("a\r\nb") << QByteArray("a\nb\n") << QByteArray("0 0 2\n") << 0
        << QStringList{};
    QTest::newRow("one more line on the right")
        << QByteArray("a\n") << QByteArray("a\nb\n") << QByteArray("0 0 1\n") << 1 << QStringList{};
    QTest::newRow("both empty") << QByteArray() << QByteArray() << QByteArray() << 0
                                << QStringList{};
    // The explicit length keeps the leading zero byte; without it the literal would end there and
    // give an empty array.
    QTest::newRow("one side empty")
        << QByteArray("\0a", 2) << QByteArray("a\n") << QByteArray() << 1 << QStringList{};
    QTest::newRow("nothing in common")
        << QByteArray("a\n") << QByteArray("b\n") << QByteArray() << 1 << QStringList{};
    QTest::newRow("ignore case") << QByteArray("A\nb\n") << QByteArray("a\nB\n")
                                 << QByteArray("0 0 2\n") << 0 << QStringList{"--ignore-case"};
    // The third lines, d and D, differ by case, which this option leaves alone, so the run stops
    // at 2 and the exit code is 1.
    QTest::newRow("ignore space") << QByteArray("a  b\n\tc\nd\n") << QByteArray("a b\nc \nD\n")
                                  << QByteArray("0 0 2\n") << 1 << QStringList{"--ignore-space"};
    QTest::newRow("both") << QByteArray("a  B\n") << QByteArray("A b\n") << QByteArray("0 0 1\n")
                          << 0 << QStringList{"--ignore-space", "--ignore-case"};
}

void TestTool::compare() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QProcess tool;
    QFETCH(QStringList, options);
    tool.start(QUORVANE_COMPARE_TOOL,
               QStringList{Write("left.txt", left), Write("right.txt", right)} + options);
    QVERIFY(tool.waitForFinished());
    // Checked first because the exit code means nothing after a crash.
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
    // The folder exists but cannot be read as a file, and gets the same message as a missing one.
    QTest::newRow("folder right") << QStringList{present, FDir.path()}
                                  << ("Cannot open file " + FDir.path() + "\n").toUtf8();
    const QByteArray usage =
        "usage: quorvane-compare LEFT RIGHT [--stats] [--ignore-case] [--ignore-space]\n"
        "       quorvane-compare --unified LEFT RIGHT [--ignore-case] [--ignore-space]\n";
    QTest::newRow("one argument") << QStringList{present} << usage;
    // Both names are readable, so only the option can bring up the usage text.
    QTest::newRow("a diff has no statistics")
        << QStringList{"--unified", present, present, "--stats"} << usage;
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
    // The option stands between the names to show that its place is free. Figures go to standard
    // error, leaving the runs on standard output unchanged.
    tool.start(QUORVANE_COMPARE_TOOL,
               {Write("l.txt", "a\nb\n"), "--stats", Write("r.txt", "a\nc\n")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 1);
    QCOMPARE(tool.readAllStandardOutput(), QByteArray("0 0 1\n"));
    const QByteArray stats = tool.readAllStandardError();
    for (const char* item : {"read", "index", "search", "classify", "align", "peak"})
        QVERIFY2(stats.contains(item), item);
}

// Under an option "A" stands against "a" instead of "x" against "x"; as
// their bytes differ they are still changed lines, so the patch gives the
// right file's bytes.
void TestTool::unifiedUnderOptionsKeepsBytes() {
    const QString left = Write("l.txt", "A\nx\n"), right = Write("r.txt", "x\na\n");
    for (const bool ignoreCase : {false, true}) {
        QProcess tool;
        tool.start(QUORVANE_COMPARE_TOOL,
                   QStringList{"--unified", left, right} +
                       (ignoreCase ? QStringList{"--ignore-case"} : QStringList{}));
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 1);
        const QByteArray diff = tool.readAllStandardOutput();
        // Only the end is compared, since the header above the hunk names files in a folder whose
        // path changes from run to run.
        QVERIFY2(diff.endsWith(ignoreCase ? "@@ -1,2 +1,2 @@\n-A\n-x\n+x\n+a\n"
                                          : "@@ -1,2 +1,2 @@\n-A\n x\n+a\n"),
                 diff.constData());
    }
}

// After "--" every argument is a name, also one that looks like an option.
void TestTool::namesAfterDoubleDash() {
    Write("--stats", "a\nb\n");
    Write("-x", "a\nc\n");
    QProcess tool;
    // Lets the bare names resolve; a full path would not begin with a dash and would test nothing.
    tool.setWorkingDirectory(FDir.path());
    tool.start(QUORVANE_COMPARE_TOOL, QStringList{"--unified", "--", "--stats", "-x"});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.exitCode(), 1);
    const QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() > 2);
    QVERIFY(lines[0].startsWith("--- --stats\t"));
    QVERIFY(lines[1].startsWith("+++ -x\t"));
}

// No application object is created; waitForFinished blocks without needing an event loop.
QTEST_APPLESS_MAIN(TestTool)
#include "tst_tool.moc"
