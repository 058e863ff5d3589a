/*
 * Checks how text is split into lines, read from a file, edited and written back. Many byte cases
 * go through SplitLines and also through ReadLineFile on a file made by Write, so that both routes
 * must give the same lines. Text ends at the first NUL, but what follows is kept as a tail that
 * FormatLines puts back after the lines. Other tests cover paths that cannot be read and a
 * callback that is asked during reading and can stop it. Fixtures live in one temporary folder,
 * and descriptors opened for them stay in FHeld until cleanupTestCase.
 */
#include "CompareTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Lets the enum be a column type in QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(TLineBreak)

class TestLineList : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void readFile();
    void readLongLine();
    void readFailure_data();
    void readFailure();
    void readEndlessNuls();
    void readUnreadable();
    void readStopped();
    void readAsksAsItGoes();
    void formatKeepsBreak_data();
    void formatKeepsBreak();
    void tailWrittenBack_data();
    void tailWrittenBack();
    void editing();
    void cleanupTestCase();

private:
    // With the default name each call overwrites the previous file, so a test that needs an
    // earlier one must pass another name.
    QString Write(const QByteArray& bytes, const char* name = "text.txt");
    QString MakeFifo(const char* name);
    QString MakeSocket(const char* name);
    // Removes the folder and all fixtures in it when the test object is destroyed.
    QTemporaryDir FDir;
    std::vector<int> FHeld; // descriptors kept open while the test runs
};

// The name decides the state: "held" is also opened here for reading and writing, so the fifo has
// a writer that never sends anything, and a plain read would wait. Under another name there is no
// writer, and a blocking open would wait instead.
QString TestLineList::MakeFifo(const char* name) {
    const QString path = FDir.filePath(name);
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make a fifo");
    if (QByteArray(name) == "held")
        FHeld.push_back(open(QFile::encodeName(path).constData(), O_RDWR));
    return path;
}

QString TestLineList::MakeSocket(const char* name) {
    const QString path = FDir.filePath(name);
    // Zeroed so that the path ends in a NUL, which the memcpy below does not copy.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // Equality is refused too, since one byte must stay free for that NUL.
    if (size_t(bytes.size()) >= sizeof address.sun_path)
        qFatal("socket path too long");
    memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket's entry in the folder.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 1) != 0)
        qFatal("cannot make a socket");
    FHeld.push_back(fd);
    return path;
}

// Qt Test calls this once, after the last test.
void TestLineList::cleanupTestCase() {
    for (int fd : FHeld)
        close(fd);
}

QString TestLineList::Write(const QByteArray& bytes, const char* name) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    // A short write counts as a failure. The file is closed on return, so its bytes are flushed
    // before a test reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

void TestLineList::split_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TLines>("lines");
    QTest::addColumn<TLineBreak>("lineBreak");
    using B = TLineBreak;
    // Break() reports the first break found, here CR LF, whatever follows.
    QTest::newRow("CR LF, CR and LF mixed")
        << QByteArray("a\r\nb\rc\nd") << TLines{"a", "b", "c", "d"} << B::CrLf;
    QTest::newRow("final LF adds no line") << QByteArray("a\nb\n") << TLines{"a", "b"} << B::Lf;
    QTest::newRow("final CR LF adds no line") << QByteArray("a\r\n") << TLines{"a"} << B::CrLf;
    QTest::newRow("last line without break") << QByteArray("a\nb") << TLines{"a", "b"} << B::Lf;
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << TLines{"a", "b"} << B::Cr;
    // CR and LF form one break in that order only, so an empty line appears between these two.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << TLines{"a", "", "b"} << B::Lf;
    // The first CR stands alone because another CR follows; the second pairs with the LF. That
    // makes two empty lines.
    QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << TLines{"", ""} << B::Cr;
    QTest::newRow("empty lines") << QByteArray("\n\n") << TLines{"", ""} << B::Lf;
    // Without a break, CR LF is the default.
    QTest::newRow("empty") << QByteArray() << TLines{} << B::CrLf;
    QTest::newRow("no break at all") << QByteArray("abc") << TLines{"abc"} << B::CrLf;
    // The length is passed because QByteArray would otherwise stop at the NUL in the literal.
    QTest::newRow("NUL ends the text") << QByteArray("a\nb\0c\nd", 7) << TLines{"a", "b"} << B::Lf;
    QTest::newRow("NUL right after a break")
        << QByteArray("a\r\n\0b\n", 6) << TLines{"a"} << B::CrLf;
    // The LF behind the NUL does not count, so the break stays at the default.
    QTest::newRow("first byte NUL") << QByteArray("\0a\nb", 4) << TLines{} << B::CrLf;
    QTest::newRow("binary bytes kept") << QByteArray("\x01\xff\t\x7f\n\x80 \x1b")
                                       << TLines{"\x01\xff\t\x7f", "\x80 \x1b"} << B::Lf;
}

void TestLineList::split() {
    QFETCH(QByteArray, bytes);
    QFETCH(TLines, lines);
    QFETCH(TLineBreak, lineBreak);
    const TLineList split = SplitLines(bytes.toStdString());
    QCOMPARE(ToLines(split), lines);
    QCOMPARE(split.Count(), int32_t(lines.size()));
    QCOMPARE(split.Empty(), lines.empty());
    QCOMPARE(split.Break(), lineBreak);

    const TLineList read = ReadLineFile(Write(bytes).toStdString());
    QCOMPARE(ToLines(read), lines);
    QCOMPARE(read.Break(), lineBreak);
}

void TestLineList::readFile() {
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "line " + QByteArray::number(i) + (i % 3 ? "\n" : "\r\n");
    const TLineList lines = ReadLineFile(Write(bytes).toStdString());
    QCOMPARE(lines.Count(), 100000);
    QVERIFY(lines[0] == "line 0");
    QVERIFY(lines[99999] == "line 99999");
    QCOMPARE(lines.Break(), TLineBreak::CrLf);
}

void TestLineList::readLongLine() {
    // Ten MiB without a break must come back as one line, tab included.
    QByteArray bytes(10 * 1024 * 1024, 'x');
    bytes[5] = '\t';
    const TLineList lines = ReadLineFile(Write(bytes).toStdString());
    QCOMPARE(lines.Count(), 1);
    QCOMPARE(lines[0].size(), size_t(bytes.size()));
    QCOMPARE(lines[0][5], '\t');
}

void TestLineList::readFailure_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << FDir.filePath("missing.txt");
    QTest::newRow("missing folder") << FDir.filePath("nowhere/missing.txt");
    QTest::newRow("folder") << FDir.path();
    QTest::newRow("empty name") << QString();
    // Neither may wait for a writer: the window would freeze for good.
    QTest::newRow("fifo") << MakeFifo("fifo");
    QTest::newRow("fifo held open by a writer") << MakeFifo("held");
    QTest::newRow("socket") << MakeSocket("socket");
}

void TestLineList::readFailure() {
    QFETCH(QString, path);
    try {
        ReadLineFile(path.toStdString());
        // Reached when nothing was thrown.
        QFAIL("no error");
    } catch (const TFileError& e) {
        // The message must carry the path unchanged, and for the empty name it ends after the
        // blank.
        QCOMPARE(QString(e.what()), "Cannot open file " + path);
    }
}

// The text ends at the first NUL, so reading a device stops there too.
void TestLineList::readEndlessNuls() {
    if (!QFile::exists("/dev/zero"))
        QSKIP("no /dev/zero");
    // The device has no end, so a reader that looked for one would never return.
    const TLineList lines = ReadLineFile("/dev/zero");
    QVERIFY(lines.Empty());
    // The tail stays empty here, while a regular file keeps its bytes from the first NUL on.
    QVERIFY(lines.Tail().empty());
}

void TestLineList::readUnreadable() {
    // Root ignores file permissions, so the read would succeed and the test would fail.
    if (geteuid() == 0)
        QSKIP("root can read every file");
    const QString path = Write("secret\n", "secret.txt");
    QFile::setPermissions(path, QFileDevice::Permissions());
    QVERIFY_THROWS_EXCEPTION(TFileError, ReadLineFile(path.toStdString()));
}

// Stopped at the first question: nothing read, the same for an empty file.
void TestLineList::readStopped() {
    for (const QByteArray& bytes : {QByteArray("a\nb\n"), QByteArray()}) {
        const std::string path = Write(bytes).toStdString();
        int asked = 0;
        // Returning false asks the reader to stop.
        const auto no = [&asked](double) {
            ++asked;
            return false;
        };
        QVERIFY_THROWS_EXCEPTION(TReadStopped, ReadLineFile(path, no));
        // After the refusal it must not ask again.
        QCOMPARE(asked, 1);
    }
    // A file that cannot be opened is reported as before, not as stopped.
    QVERIFY_THROWS_EXCEPTION(TFileError, ReadLineFile(FDir.filePath("missing").toStdString(),
                                                      [](double) { return false; }));
}

// Larger than a few rounds of reading and splitting: asked all the way with a
// share that only grows, and what is read is what is read without asking;
// stopped late in the split, nothing comes back either.
void TestLineList::readAsksAsItGoes() {
    QByteArray bytes;
    // Builds at least 40 MiB. Every line ends in LF, with or without a CR before it, so counting
    // LF bytes below gives the number of lines.
    for (int i = 0; bytes.size() < (40 << 20); ++i)
        bytes += "line " + QByteArray::number(i) + (i % 3 ? "\r\n" : "\n");
    const std::string path = Write(bytes, "large.txt").toStdString();
    std::vector<double> shares;
    const TLineList lines = ReadLineFile(path, [&shares](double done) {
        shares.push_back(done);
        return true;
    });
    QVERIFY(ToLines(lines) == ToLines(ReadLineFile(path)));
    QCOMPARE(lines.Count(), bytes.count('\n'));
    QVERIFY(shares.size() >= 8);
    // The first question comes at share zero, before any progress.
    QCOMPARE(shares.front(), 0.0);
    QVERIFY(std::is_sorted(shares.begin(), shares.end()));
    // The share stays below one even at the last question.
    QVERIFY(shares.back() < 1.0);
    QVERIFY(std::count_if(shares.begin(), shares.end(), [](double d) { return d > 0.5; }) >= 3);

    size_t asked = 0;
    // Refuses at the last question but one: with 10 shares the ninth call makes asked 9, and 9 < 9
    // is false.
    const size_t stopAt = shares.size() - 1;
    QVERIFY_THROWS_EXCEPTION(TReadStopped,
                             ReadLineFile(path, [&](double) { return ++asked < stopAt; }));
    QCOMPARE(asked, stopAt);
}

void TestLineList::formatKeepsBreak_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("LF stays LF") << QByteArray("a\nb") << QByteArray("a\nb\n");
    QTest::newRow("CR LF stays CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR stays CR") << QByteArray("a\r\tb\r") << QByteArray("a\r\tb\r");
    // The first break is used for all lines, so mixed breaks are not preserved.
    QTest::newRow("first break decides") << QByteArray("a\nb\r\nc\r") << QByteArray("a\nb\nc\n");
    QTest::newRow("no break writes CR LF") << QByteArray("a") << QByteArray("a\r\n");
    QTest::newRow("empty writes nothing") << QByteArray() << QByteArray();
}

void TestLineList::formatKeepsBreak() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    QCOMPARE(QByteArray::fromStdString(FormatLines(SplitLines(bytes.toStdString()))), written);
}

// The bytes from the first NUL on end the text but are written back after
// the lines, the edited ones too, with no break added where the NUL stood
// inside the last line.
void TestLineList::tailWrittenBack_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TLines>("lines");
    QTest::addColumn<QByteArray>("edited"); // the last line replaced by "E", then written
    QTest::newRow("NUL after a break") << QByteArray("a\nb\n\0tail\nmore\n", 15) << TLines{"a", "b"}
                                       << QByteArray("a\nE\n\0tail\nmore\n", 15);
    // No break goes between "E" and the NUL, since the NUL stood inside the line. The lengths also
    // count the literal's closing NUL as part of the tail.
    QTest::newRow("NUL inside the last line")
        << QByteArray("a\r\nbc\0d\r\n", 10) << TLines{"a", "bc"} << QByteArray("a\r\nE\0d\r\n", 9);
    QTest::newRow("NUL after a lone CR")
        << QByteArray("a\r\0", 3) << TLines{"a"} << QByteArray("E\r\0", 3);
    // The text ends at the zero byte after "a". The literal is split because "\xfea" would be read
    // as a single escape.
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xff\xfe"
                                                        "a\0\n\0b\0",
                                                        8)
                                          << TLines{"\xff\xfe"
                                                    "a"}
                                          << QByteArray("E\0\n\0b\0", 6);
    // There is no last line to replace, so the edited column is not compared for this row.
    QTest::newRow("first byte NUL") << QByteArray("\0a\nb", 4) << TLines{} << QByteArray();
    QTest::newRow("NULs only") << QByteArray("\0\0", 2) << TLines{} << QByteArray();
}

void TestLineList::tailWrittenBack() {
    QFETCH(QByteArray, bytes);
    QFETCH(TLines, lines);
    QFETCH(QByteArray, edited);
    for (TLineList list :
         {SplitLines(bytes.toStdString()), ReadLineFile(Write(bytes).toStdString())}) {
        QCOMPARE(ToLines(list), lines);
        // Unedited, all bytes must come back, which works because no row mixes kinds of break.
        QCOMPARE(QByteArray::fromStdString(FormatLines(list)), bytes);
        // Count() - 1 would be -1 here.
        if (list.Empty())
            continue;
        list.Replace(list.Count() - 1, "E");
        QCOMPARE(QByteArray::fromStdString(FormatLines(list)), edited);
    }
}

// Replaced and inserted lines live beside the file's bytes; InsertSorted is
// the one-pass form of inserting one line after another.
void TestLineList::editing() {
    TLineList lines = SplitLines("a\nb\nc\n");
    lines.Replace(1, "B\tB");
    lines.Insert(0, "first");
    // Indexes refer to the list as it stands: four lines by now, so 4 appends.
    lines.Insert(4, "last");
    QCOMPARE(ToLines(lines), (TLines{"first", "a", "B\tB", "c", "last"}));
    QCOMPARE(QByteArray::fromStdString(FormatLines(lines)),
             QByteArray("first\na\nB\tB\nc\nlast\n"));

    TLineList sorted = SplitLines("0\n1\n2\n");
    TLineList oneByOne = sorted;
    // The numbers are positions in the list before any insertion, in ascending order; items with
    // the same position keep their order.
    const std::vector<std::pair<int32_t, std::string_view>> items{
        {0, "x"}, {0, "y"}, {2, "z"}, {3, "end"}};
    sorted.InsertSorted(items);
    // Each earlier insertion moved the later lines down by one, hence the added k: "z" has
    // position 2 and k = 2, so it goes in at 4, after x, y, 0 and 1.
    for (size_t k = 0; k < items.size(); ++k)
        oneByOne.Insert(items[k].first + int32_t(k), items[k].second);
    QCOMPARE(ToLines(sorted), ToLines(oneByOne));
    QCOMPARE(ToLines(sorted), (TLines{"x", "y", "0", "1", "z", "2", "end"}));

    lines.Clear();
    QVERIFY(lines.Empty());
    // Clearing also forgets the LF of the old text and returns to the default.
    QCOMPARE(lines.Break(), TLineBreak::CrLf);
}

QTEST_APPLESS_MAIN(TestLineList)
#include "tst_linelist.moc"
