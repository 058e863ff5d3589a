/*
 * Turns two byte texts into a comparison state, has that written as a unified diff, and judges the
 * diff in two ways: against expected text, byte for byte, and by handing it to GNU patch and
 * comparing what comes out with the right text. The in-process tests take the path Compare, then
 * Diff, then ApplyPatch, while the last ones start the built compare tool as a process and read
 * its output and exit code. Files for those processes go through Write into one temporary
 * directory shared by the tests. Where patch is not installed, the random and history tests are
 * skipped and the others drop just their patch step.
 */
#include "Comparison.h"
#include "PatchOracle.h"
#include "UnifiedDiff.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>

using namespace std::string_literals;

// The comparison as a unified diff: the exact text for small pairs, and GNU
// patch applying it to the left text to give the right one on random pairs,
// on pairs changed by Synchronize and on versions of this program's sources.
class TestUnified : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first to fill a table, then runs the slot of the same
    // name once for each row.
    void hunks_data();
    void hunks();
    void randomPairs();
    void labels_data();
    void labels();
    void fileTime();
    void tool_data();
    void tool();
    void realPairs();

private:
    // Gives the full path of the written file; a name used again replaces the earlier content.
    QString Write(const QString& name, const QByteArray& bytes);
    QTemporaryDir FDir;
};

namespace {

// State is what the diff is made from. Plan is kept beside it because its fillers are needed to
// count the rows of a side before synchronising.
struct TCompared {
    TComparisonState State;
    TAlignPlan Plan;
};

// What Compare Text leaves: the runs, the lines classified and aligned.
TCompared Compare(const QByteArray& left, const QByteArray& right) {
    TCompared c;
    c.State.FLeftLines = SplitLines(left.toStdString());
    c.State.FRightLines = SplitLines(right.toStdString());
    // With an empty side there is nothing to match, so FCompared is not set here and the plan
    // stays empty. The diff must still list the other side in full, as the rows "left empty" and
    // "right empty" expect.
    if (!c.State.FLeftLines.Empty() && !c.State.FRightLines.Empty()) {
        // Must come before FinishComparison, which works on the state with the runs already
        // collected in FFrags.
        MatchRuns(c.State.FLeftLines, c.State.FRightLines, c.State.FFrags, nullptr);
        c.Plan = FinishComparison(c.State);
        c.State.FCompared = true;
    }
    return c;
}

// The bare labels L and R carry no time, so the expected texts can start with a constant head.
QByteArray Diff(const TComparisonState& s) {
    return QByteArray::fromStdString(UnifiedDiff(s, "L", "R"));
}

// Passes the size along, since a QByteArray made from a bare char pointer would end at the first
// NUL and lose the tail.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Fails the test unless patch turns `from` into `to` cleanly through `diff`.
void VerifyPatch(const QByteArray& from, const QByteArray& to, const QByteArray& diff) {
    // A failed check here is recorded and leaves this helper, not the test that called it, so a
    // calling loop goes on to its next pair.
    const TPatchOutcome outcome = ApplyPatch(from, diff);
    // Blanks and line breaks are left unescaped to keep the diff readable, while a CR shows as %0D
    // and a NUL as %00.
    QVERIFY2(outcome.Clean, (outcome.Messages + "\n" + diff.toPercentEncoding(" \n")).constData());
    QCOMPARE(outcome.Patched, to);
}

// Random texts from few distinct lines, so that runs are found, with every
// kind of break, missing final breaks and NUL tails.
class TTextGen {
public:
    explicit TTextGen(unsigned seed) : FRandom(seed) {}

    // Lines and Breaks run in parallel, one break to a line, and must stay equally long because
    // Bytes indexes both with the same number. An empty break means that the line ends without
    // one.
    struct TText {
        std::vector<std::string> Lines, Breaks;
        std::string Tail;
        // The joined bytes may hold fewer lines than the vectors: "a" with CR followed by an empty
        // line with LF gives a, CR, LF, the same bytes as one line ended by CR LF.
        QByteArray Bytes() const {
            std::string text;
            for (size_t i = 0; i < Lines.size(); ++i)
                text += Lines[i] + Breaks[i];
            // The leading :: picks the free function, which this member of the same name would
            // otherwise hide.
            return ::Bytes(text + Tail);
        }
    };

    TText Text() {
        TText t;
        // Drawn once for the whole text, so three texts in four on average keep to one kind of
        // break, and the CR-only ones among them can occur at all.
        const int mode = Pick(4);
        // 0 to 10 lines, so empty texts turn up as well.
        const int count = Pick(11);
        for (int i = 0; i < count; ++i) {
            t.Lines.push_back(Line());
            t.Breaks.push_back(Break(mode));
        }
        // The count is tested first because back() on an empty vector is undefined.
        if (count > 0 && Pick(3) == 0)
            t.Breaks.back().clear();
        if (Pick(3) == 0)
            t.Tail = Tail();
        return t;
    }

    // A few edits of the lines, their breaks, the end and the tail.
    TText Edited(TText t) {
        // 0 to 3 edits; with none, and the end and tail left alone below, the pair is equal and
        // its diff must be empty.
        for (int edits = Pick(4); edits > 0; --edits) {
            // May be one past the last line: an insertion then appends, and the other edits do
            // nothing.
            const size_t at = size_t(Pick(int(t.Lines.size()) + 1));
            switch (Pick(4)) {
            case 0:
                // Appending after a last line that has no break leaves that line unbroken in the
                // middle; the loop after the edits gives it an LF.
                t.Lines.insert(t.Lines.begin() + std::ptrdiff_t(at), Line());
                t.Breaks.insert(t.Breaks.begin() + std::ptrdiff_t(at), Break(3));
                break;
            case 1:
                if (at < t.Lines.size()) {
                    t.Lines.erase(t.Lines.begin() + std::ptrdiff_t(at));
                    t.Breaks.erase(t.Breaks.begin() + std::ptrdiff_t(at));
                }
                break;
            case 2:
                if (at < t.Lines.size())
                    t.Lines[at] = Line();
                break;
            default:
                if (at < t.Lines.size())
                    t.Breaks[at] = Break(3);
            }
        }
        // Only the last line may go without a break.
        for (size_t i = 0; i + 1 < t.Breaks.size(); ++i)
            if (t.Breaks[i].empty())
                t.Breaks[i].push_back('\n');
        // Flips the final break, so that pairs differing in nothing but the end of the last line
        // come up. It has to follow the repair loop, which skips the last line.
        if (!t.Lines.empty() && Pick(5) == 0) {
            if (t.Breaks.back().empty())
                t.Breaks.back() = "\r\n";
            else
                t.Breaks.back().clear();
        }
        // One time in three the tail is drawn anew or dropped, half and half; otherwise both sides
        // keep the same tail.
        if (Pick(3) == 0)
            t.Tail = Pick(2) ? Tail() : std::string();
        return t;
    }

    // The distribution includes both ends, hence n - 1. n must be at least 1, which is why
    // positions are drawn from a size plus one.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

private:
    std::string Line() {
        static const char* const kLines[] = {"a", "b", "c", "", "x y", "\tz"};
        return kLines[Pick(6)];
    }
    // Mode 0 to 2: LF, CR LF or CR throughout; 3: any of them.
    std::string Break(int mode) {
        static const char* const kBreaks[] = {"\n", "\r\n", "\r"};
        return kBreaks[mode < 3 ? mode : Pick(3)];
    }
    // A NUL followed by 0 to 5 bytes. These may be line breaks or further NULs, so one tail can
    // cover several of patch's lines.
    std::string Tail() {
        // Built by count, as a string made from the literal "\0" would be empty.
        std::string tail(1, '\0');
        static const char kBytes[] = {'q', '\n', '\r', '\0', 'a'};
        for (int n = Pick(6); n > 0; --n)
            tail.push_back(kBytes[Pick(5)]);
        return tail;
    }

    // Seeded by the constructor alone, so one seed repeats the same sequence of texts and picks;
    // adding a pick anywhere shifts all the later ones.
    std::mt19937 FRandom;
};

} // namespace

QString TestUnified::Write(const QString& name, const QByteArray& bytes) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    // qFatal ends the whole run. QVERIFY cannot be used here because it returns without a value,
    // and this function must give a path. The file is closed on return, so a process started
    // afterwards reads it complete.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

void TestUnified::hunks_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QByteArray>("diff");
    // Every diff that is not empty starts with this head; the rows for equal bytes expect no
    // output at all, not even the head.
    const QByteArray head = "--- L\n+++ R\n";
    // The numbers 1 to 16, one a line, some replaced.
    const auto numbers = [](std::map<int, QByteArray> replaced) {
        // The map is looked up with count first, so a number without a replacement falls through
        // to its own digits.
        QByteArray text;
        for (int i = 1; i <= 16; ++i)
            text += replaced.count(i) ? replaced[i] : QByteArray::number(i) + "\n";
        return text;
    };
    const QByteArray plain = numbers({});
    const QByteArray sixApart = numbers({{3, "X\n"}, {10, "Y\n"}});
    const QByteArray sevenApart = numbers({{3, "X\n"}, {11, "Y\n"}});

    QTest::newRow("one line changed") << QByteArray("a\nb\nc\n") << QByteArray("a\nB\nc\n")
                                      << head + "@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n";
    QTest::newRow("six kept lines apart: one hunk")
        << plain << sixApart
        << head + "@@ -1,13 +1,13 @@\n 1\n 2\n-3\n+X\n 4\n 5\n 6\n 7\n 8\n 9\n-10\n+Y\n 11\n 12\n "
                  "13\n";
    QTest::newRow("seven kept lines apart: two hunks, three lines of context")
        << plain << sevenApart
        << head + "@@ -1,6 +1,6 @@\n 1\n 2\n-3\n+X\n 4\n 5\n 6\n@@ -8,7 +8,7 @@\n 8\n 9\n 10\n"
                  "-11\n+Y\n 12\n 13\n 14\n";
    // A side without lines is written as start 0 and count 0.
    QTest::newRow("left empty") << QByteArray() << QByteArray("x\ny\n")
                                << head + "@@ -0,0 +1,2 @@\n+x\n+y\n";
    // A count of 1 is left out of the hunk header, giving -1 and not -1,1.
    QTest::newRow("right empty") << QByteArray("x\n") << QByteArray()
                                 << head + "@@ -1 +0,0 @@\n-x\n";
    // The text of b is equal on both sides, but the missing break makes it a changed line, with
    // the marker after the side that lacks it.
    QTest::newRow("final break missing on the right")
        << QByteArray("a\nb\n") << QByteArray("a\nb")
        << head + "@@ -1,2 +1,2 @@\n a\n-b\n+b\n\\ No newline at end of file\n";
    QTest::newRow("last line without a break kept as context")
        << QByteArray("a\nb") << QByteArray("A\nb")
        << head + "@@ -1,2 +1,2 @@\n-a\n+A\n b\n\\ No newline at end of file\n";
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nc\r\n")
                                << head + "@@ -1,2 +1,2 @@\n a\r\n-b\r\n+c\r\n";
    // Breaks count as part of a line here, so a is removed and added again although its text is
    // the same.
    QTest::newRow("equal lines, another break") << QByteArray("a\nb\n") << QByteArray("a\r\nb\n")
                                                << head + "@@ -1,2 +1,2 @@\n-a\n+a\r\n b\n";
    // patch ends lines at LF alone. The two lines a and b before the LF are therefore one line to
    // it, and the header counts 2 lines, not 3.
    QTest::newRow("a lone CR stays inside patch's line")
        << QByteArray("a\rb\nc\n") << QByteArray("a\rB\nc\n")
        << head + "@@ -1,2 +1,2 @@\n-a\rb\n+a\rB\n c\n";
    // Without an LF the whole text is one line with no newline at its end, so the marker follows
    // both the removed and the added line.
    QTest::newRow("CR only: one line for patch")
        << QByteArray("a\rb\r") << QByteArray("a\rc\r")
        << head + "@@ -1 +1 @@\n-a\rb\r\n\\ No newline at end of file\n+a\rc\r\n"
                  "\\ No newline at end of file\n";
    // The tail follows a finished line and so forms a third line of its own, which the header
    // counts.
    QTest::newRow("equal NUL tail is context")
        << Bytes("a\nb\n\0z\n"s) << Bytes("A\nb\n\0z\n"s)
        << head + Bytes("@@ -1,3 +1,3 @@\n-a\n+A\n b\n \0z\n"s);
    // Here the NUL comes before any break, so the tail belongs to the line of b and a different
    // tail changes that whole line.
    QTest::newRow("NUL tail in the last line, tails differ")
        << Bytes("a\nb\0x"s) << Bytes("a\nb\0y"s)
        << head + Bytes("@@ -1,2 +1,2 @@\n a\n-b\0x\n\\ No newline at end of file\n"
                        "+b\0y\n\\ No newline at end of file\n"s);
    QTest::newRow("only a tail on the left")
        << Bytes("\0q\n"s) << QByteArray("q\n") << head + Bytes("@@ -1 +1 @@\n-\0q\n+q\n"s);
    QTest::newRow("the same bytes: nothing")
        << Bytes("a\r\nb\0\n"s) << Bytes("a\r\nb\0\n"s) << QByteArray();
    QTest::newRow("both empty: nothing") << QByteArray() << QByteArray() << QByteArray();
}

void TestUnified::hunks() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(QByteArray, diff);
    // The exact text is checked before patch is looked for, so the table is still tested where
    // patch is missing.
    QCOMPARE(Diff(Compare(left, right).State), diff);
    if (!diff.isEmpty() && !PatchProgram().isEmpty())
        VerifyPatch(left, right, diff);
}

void TestUnified::randomPairs() {
    if (PatchProgram().isEmpty())
        QSKIP("GNU patch is not installed (scripts/setup.sh installs it)");
    // The fixed seed makes a failing round number come up again on the next run.
    TTextGen gen(20240517);
    int synchronized = 0, tails = 0, crOnly = 0;
    for (int round = 0; round < 400; ++round) {
        const TTextGen::TText leftText = gen.Text();
        const TTextGen::TText rightText = gen.Edited(leftText);
        const QByteArray left = leftText.Bytes(), right = rightText.Bytes();
        TCompared c = Compare(left, right);
        TComparisonState& s = c.State;
        // Now and then some rows are synchronised first: the changed side is
        // then described as Save writes it.
        if (s.FCompared && gen.Pick(2) == 0) {
            const bool fromLeft = gen.Pick(2) == 0;
            const auto& destFillers = fromLeft ? c.Plan.RightFillers : c.Plan.LeftFillers;
            // The rows of the side to be changed: its entries in the sync list plus the filler
            // rows that the plan adds for alignment.
            const int32_t destRows =
                int32_t((fromLeft ? s.FRightSync : s.FLeftSync).size() + destFillers.size());
            const int32_t first = gen.Pick(destRows + 1);
            // May lie past the end: with 5 rows, first can be 5 and last 10, so ranges that stick
            // out are tried too.
            const int32_t last = first + gen.Pick(destRows + 1);
            // A result that is not empty is taken as a change. Otherwise the side stays unmarked
            // and is compared by its original bytes below.
            if (!SynchronizeRows(s, fromLeft, first, last, destRows).empty()) {
                (fromLeft ? s.FRightModified : s.FLeftModified) = true;
                ++synchronized;
            }
        }
        tails += !s.FLeftLines.Tail().empty() || !s.FRightLines.Tail().empty();
        crOnly += left.contains('\r') && !left.contains('\n');
        // Synchronising edits the lines in the state, so a changed side must be formatted from
        // them; the original bytes would no longer be what the diff describes.
        const QByteArray from = s.FLeftModified ? Bytes(FormatLines(s.FLeftLines)) : left;
        const QByteArray to = s.FRightModified ? Bytes(FormatLines(s.FRightLines)) : right;
        const QByteArray diff = Diff(s);
        const QByteArray what = "round " + QByteArray::number(round) + ": " +
                                from.toPercentEncoding() + " -> " + to.toPercentEncoding();
        // Untouched equal texts must give no diff. A synchronised pair with equal bytes is not
        // held to that; its diff, if there is one, goes through patch.
        if (from == to && !s.FLeftModified && !s.FRightModified)
            QVERIFY2(diff.isEmpty(), what.constData());
        // The opposite direction: no diff is right only for equal bytes. There is then nothing to
        // give to patch.
        if (diff.isEmpty()) {
            QVERIFY2(from == to, what.constData());
            continue;
        }
        // Checked here and not through VerifyPatch, so that the first failure ends the loop and
        // names its round.
        const TPatchOutcome outcome = ApplyPatch(from, diff);
        QVERIFY2(outcome.Clean, (what + "\n" + outcome.Messages).constData());
        QVERIFY2(outcome.Patched == to, what.constData());
    }
    // The generator does reach the cases that matter.
    qInfo("%d synchronised, %d with tails, %d with CR only", synchronized, tails, crOnly);
    // Without these lower bounds, a change to the generator could leave the special cases out and
    // the test would still pass.
    QVERIFY(synchronized > 20);
    QVERIFY(tails > 100);
    QVERIFY(crOnly > 10);
}

// The label is the name, then a tab and the time if there is one. As the tab separates the two, a
// name holding one has to be quoted.
void TestUnified::labels_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<QByteArray>("label");
    QTest::newRow("plain, with a time")
        << QByteArray("dir/a b.txt") << QByteArray("2024-05-01 13:45:07.000000001 +0200")
        << QByteArray("dir/a b.txt\t2024-05-01 13:45:07.000000001 +0200");
    QTest::newRow("no time") << QByteArray("a.txt") << QByteArray() << QByteArray("a.txt");
    QTest::newRow("tab and line break quoted")
        << QByteArray("a\tb\nc") << QByteArray() << QByteArray("\"a\\tb\\nc\"");
    // Byte 1 has no short escape and becomes three octal digits, \001, while CR becomes \r. The
    // time stays outside the quotes.
    QTest::newRow("quote, backslash, control byte")
        << QByteArray("q\"\\\x01\r") << QByteArray("T") << QByteArray("\"q\\\"\\\\\\001\\r\"\tT");
    // The last byte is not valid UTF-8, so names must pass through as bytes and not as decoded
    // text.
    QTest::newRow("bytes above ASCII as they are")
        << QByteArray("\xc3\xa4\xff") << QByteArray() << QByteArray("\xc3\xa4\xff");
}

void TestUnified::labels() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, time);
    // QTEST compares with the column "label" of the current row, so that column needs no QFETCH.
    QTEST(QByteArray::fromStdString(DiffLabel(name.toStdString(), time.toStdString())), "label");
}

void TestUnified::fileTime() {
    const QString path = Write("timed.txt", "x\n");
    const std::string time = DiffFileTime(QFile::encodeName(path).toStdString());
    // Date, time with nine digits of nanoseconds, and zone offset, the form of the times in the
    // label rows. The digits are captured for the comparison below.
    const QRegularExpression form(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.(\d{9}) [+-]\d{4}$)");
    const QRegularExpressionMatch match = form.match(QString::fromStdString(time));
    QVERIFY2(match.hasMatch(), time.c_str());
    // The word struct is needed because a function is called stat too.
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &status), 0);
    // toLong reads base 10, so leading zeros are harmless: "000000001" gives 1.
    QCOMPARE(match.captured(1).toLong(), long(status.st_mtim.tv_nsec));
    // A file that cannot be found gives an empty time, which DiffLabel turns into a label without
    // a tab.
    QCOMPARE(DiffFileTime(FDir.filePath("missing").toStdString()), std::string());
}

// The exit codes follow GNU diff: 0 for the same bytes, 1 for a difference, and 2 for trouble,
// which is checked at the end of tool().
void TestUnified::tool_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<int>("exitCode");
    // One line goes near the start and one comes at the end, so b is removed and e added around
    // the kept c and d.
    QTest::newRow("differ") << QByteArray("a\nb\nc\nd\n") << QByteArray("a\nc\nd\ne\n") << 1;
    QTest::newRow("same bytes") << QByteArray("a\r\nb") << QByteArray("a\r\nb") << 0;
    QTest::newRow("equal lines, other breaks") << QByteArray("a\r\nb") << QByteArray("a\nb") << 1;
    QTest::newRow("one side empty") << QByteArray() << QByteArray("a\n") << 1;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
}

void TestUnified::tool() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(int, exitCode);
    const QString leftPath = Write("tool-left.txt", left);
    const QString rightPath = Write("tool-right.txt", right);
    QProcess tool;
    tool.start(QUORVANE_COMPARE_TOOL, {"--unified", leftPath, rightPath});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), exitCode);
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    const QByteArray out = tool.readAllStandardOutput();
    // Output and exit code must agree: nothing is printed exactly when the code is 0.
    QCOMPARE(out.isEmpty(), exitCode == 0);
    // These pairs have one best diff, so GNU diff writes the same, headers
    // with names and times included.
    const QString diffProgram = QStandardPaths::findExecutable("diff");
    if (!diffProgram.isEmpty()) {
        QProcess diff;
        // Runs on the same two files, not rewritten in between, so the names and times in its
        // header can match byte for byte.
        diff.start(diffProgram, {"-u", leftPath, rightPath});
        QVERIFY(diff.waitForFinished());
        QCOMPARE(out, diff.readAllStandardOutput());
        QCOMPARE(diff.exitCode(), exitCode);
    }
    if (exitCode == 1 && !PatchProgram().isEmpty())
        VerifyPatch(left, right, out);

    QProcess trouble;
    // The left file exists and the right one does not, so the tool must report the trouble on
    // standard error without having printed part of a diff.
    trouble.start(QUORVANE_COMPARE_TOOL, {"--unified", leftPath, FDir.filePath("missing")});
    QVERIFY(trouble.waitForFinished());
    QCOMPARE(trouble.exitCode(), 2);
    QCOMPARE(trouble.readAllStandardOutput(), QByteArray());
    QCOMPARE(trouble.readAllStandardError(),
             ("Cannot open file " + FDir.filePath("missing") + "\n").toUtf8());
}

// Versions of some of this program's own files from its history, each
// against the one before, through the tool and patch.
void TestUnified::realPairs() {
    if (PatchProgram().isEmpty())
        QSKIP("GNU patch is not installed (scripts/setup.sh installs it)");
    const QString git = QStandardPaths::findExecutable("git");
    if (git.isEmpty())
        QSKIP("git is not installed, so there is no history to take versions from");
    // Runs git in the source directory, whatever the current one is. It gives false on a timeout
    // of 60 seconds or a failing exit code, and then leaves out untouched.
    const auto run = [&](const QStringList& args, QByteArray& out) {
        QProcess p;
        p.start(git, QStringList{"-C", QUORVANE_SOURCE_DIR} + args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return false;
        out = p.readAllStandardOutput();
        return true;
    };
    QByteArray probe;
    if (!run({"rev-parse", "--git-dir"}, probe))
        QSKIP("the sources are not a git checkout, so there is no history to take versions from");
    int pairs = 0;
    for (const char* file : {"src/mainwindow/MainWindowText.cpp", "src/presentation/TextPane.cpp",
                             "src/compare/MatchRuns.cpp", "README.md"}) {
        QByteArray log;
        // Newest first and at most 8 commits, so a file yields up to 7 pairs.
        QVERIFY(run({"log", "--format=%H", "-n", "8", "--", file}, log));
        const QList<QByteArray> commits = log.split('\n');
        QByteArray newer;
        for (const QByteArray& commit : commits) {
            // The log ends in a line break, so the split leaves an empty last item.
            if (commit.isEmpty())
                continue;
            QByteArray older;
            if (!run({"show", QString::fromLatin1(commit + ":" + file)}, older))
                break; // the file had another name before
            // Null means that no version has been read yet: the first commit has nothing newer to
            // be compared with.
            if (!newer.isNull()) {
                const QString from = Write("real-old", older);
                const QString to = Write("real-new", newer);
                QProcess tool;
                tool.start(QUORVANE_COMPARE_TOOL, {"--unified", from, to});
                QVERIFY(tool.waitForFinished());
                // Neighbouring versions may hold the same bytes, so the expected code depends on
                // the content.
                QCOMPARE(tool.exitCode(), older == newer ? 0 : 1);
                const QByteArray diff = tool.readAllStandardOutput();
                if (!diff.isEmpty()) {
                    VerifyPatch(older, newer, diff);
                    ++pairs;
                }
            }
            // The walk goes back in time, so this version is the newer one of the next pair.
            newer = older;
        }
    }
    // Keeps the test from passing with hardly anything compared; a checkout holding a single
    // commit yields no pairs and fails here.
    QVERIFY2(pairs >= 3, "the history holds too few versions to compare");
}

// No application object is created; the processes are awaited with waitForFinished, which needs no
// event loop.
QTEST_APPLESS_MAIN(TestUnified)
#include "tst_unified.moc"
