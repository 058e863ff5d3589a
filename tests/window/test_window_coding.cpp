// The coding switch in the real main window: both panes decoded anew, the
// sides' bytes untouched, a comparison on display kept.
#include "CodePages.h"
#include "Commands.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QTest>

namespace {

// "привет" in the DOS code page of Russian.
const QByteArray kDosWord("\xAF\xE0\xA8\xA2\xA5\xE2");

// Each byte by the OEM code page of this system, as the switch shows it.
QString OemText(const QByteArray& bytes) {
    QString text;
    for (char c : bytes) {
        const char32_t u = DecodeCodePageByte(SystemCodePagePair().Oem, static_cast<uchar>(c));
        text += QString::fromUcs4(&u, 1);
    }
    return text;
}

bool Enabled(TFMain& w, const char* name) {
    if (QAction* item = w.Commands().Item(name))
        return item->isEnabled();
    return w.Commands().Button(name)->isEnabled();
}

} // namespace

class TestWindowCoding : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsOn() {
        TWindowFixture f;
        for (const char* name : {"nTransl", "tbbTransl", "mtTrans", "mt2Trans"})
            QVERIFY2(Enabled(f.Window(), name), name);
    }

    void storedValueFlips_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("after");
        QTest::newRow("off") << 0 << 1;
        QTest::newRow("on") << 1 << 0;
        QTest::newRow("two counts as on and stays on") << 2 << 1;
    }
    void storedValueFlips() {
        QFETCH(int, stored);
        QFETCH(int, after);
        TWindowFixture f;
        TFMain& w = f.Window();
        w.SetCharSet(quint8(stored));
        w.SetFileName(TSide::Left, QFile::encodeName(f.Write("dos.txt", kDosWord + "\r\n")));
        w.LoadSide(1);
        QCOMPARE(f.PaneLines(1).value(0) == OemText(kDosWord), stored != 0);
        w.nTranslClick();
        QCOMPARE(int(w.CharSet()), after);
        QCOMPARE(f.PaneLines(1).value(0) == OemText(kDosWord), after != 0);
    }

    void twiceShowsTheBytesAgain() {
        TWindowFixture f;
        TFMain& w = f.Window();
        const QByteArray file = "a\tb\r\n" + kDosWord + "\r\n\xC3\xA9\r\n";
        f.LoadBoth(f.Write("l.txt", file), f.Write("r.txt", "right\r\n"));
        const QStringList before = f.PaneLines(1);
        QCOMPARE(before.value(2), QString::fromUtf8("é"));

        w.nTranslClick();
        QCOMPARE(f.PaneLines(1),
                 QStringList({"a        b", OemText(kDosWord), OemText("\xC3\xA9")}));
        QCOMPARE(f.PaneLines(2), QStringList{"right"});
        QCOMPARE(QByteArray::fromStdString(std::string(w.State().FLeftLines[1])),
                 kDosWord); // the list keeps the bytes

        w.nTranslClick();
        QCOMPARE(f.PaneLines(1), before);
        QCOMPARE(w.Pane(1)->CaretLine(), 1);
    }

    void withoutFilesOnlyTheSwitchMoves() {
        TWindowFixture f;
        TFMain& w = f.Window();
        w.nTranslClick();
        QCOMPARE(w.CharSet(), quint8(1));
        QCOMPARE(w.Pane(1)->LineCount() + w.Pane(2)->LineCount(), 0);
        w.SetFileName(TSide::Right, QFile::encodeName(f.Write("r.txt", kDosWord)));
        w.LoadSide(2);
        QCOMPARE(f.PaneLines(2), QStringList{OemText(kDosWord)});
    }

    // The comparison takes the bytes as read, in either state of the switch:
    // lines that look alike on screen still differ.
    void lookAlikeLinesDiffer_data() {
        QTest::addColumn<bool>("switchOn");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void lookAlikeLinesDiffer() {
        QFETCH(bool, switchOn);
        TWindowFixture f;
        TFMain& w = f.Window();
        if (switchOn)
            w.nTranslClick();
        f.LoadBoth(f.Write("l.txt", "same\r\ncaf\xC3\xA9\r\na\tb\r\n"),
                   f.Write("r.txt", "same\r\ncaf\xE9\r\na        b\r\n"));
        // UTF-8 and a Western legacy page show the same letter.
        if (!switchOn && DecodeCodePageByte(SystemCodePagePair().Ansi, 0xE9) == U'\u00E9')
            QCOMPARE(f.PaneLines(1), f.PaneLines(2));
        QCOMPARE(f.PaneLines(1).value(2), f.PaneLines(2).value(2));
        f.Compare();
        QCOMPARE(f.PaneMarks(1), QList<int>({-1, 0, 0}));
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, 0, 0}));
    }

    // Find looks at what the panes show: the converted letters while the
    // switch is on, the bytes decoded as they are while it is off.
    void findSeesTheShownLetters() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "x\r\n"), f.Write("r.txt", "a " + kDosWord + " b\r\n"));
        w.nTranslClick();
        f.Focus(w.Pane(2));
        f.Dialogs().SearchAnswers = {{OemText(kDosWord), true, false}};
        w.nFindClick();
        QCOMPARE(w.Pane(2)->selectedText(), OemText(kDosWord));
        QVERIFY(f.Dialogs().Asked.isEmpty());

        w.nTranslClick();
        f.Focus(w.Pane(2));
        f.Dialogs().SearchAnswers = {{OemText(kDosWord), true, false}};
        w.nFindClick();
        QCOMPARE(f.Dialogs().Asked.size(), 1); // not found
    }

    // The comparison stays on screen: same rows, fillers and marks, also
    // after a synchronise, and the panes stay where they were.
    void comparisonKept() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QByteArray left, right;
        for (int i = 0; i < 60; ++i) {
            left += "line " + QByteArray::number(i) + "\r\n";
            right += "line " + QByteArray::number(i) + "\r\n";
            if (i == 40)
                right += kDosWord + "\r\n";
        }
        left += kDosWord + "\r\n";
        const QString leftPath = f.Write("l.txt", left);
        f.LoadBoth(leftPath, f.Write("r.txt", right));
        f.Compare();
        f.Focus(w.Pane(2));
        w.Pane(2)->setCursorPosition(41, 2);
        w.tbbSinRClick(); // the DOS line into the left filler row
        const QList<int> marks1 = f.PaneMarks(1), marks2 = f.PaneMarks(2);
        QCOMPARE(marks1.value(41), -1);
        QCOMPARE(marks1.value(61), 0);
        w.Pane(1)->SetTopLine(30);
        w.Pane(2)->SetTopLine(30);
        const QStringList shown = f.PaneLines(1);

        w.nTranslClick();
        QVERIFY(w.State().FCompared);
        QCOMPARE(f.PaneMarks(1), marks1);
        QCOMPARE(f.PaneMarks(2), marks2);
        QCOMPARE(f.PaneLines(1).value(41), OemText(kDosWord));
        QCOMPARE(f.PaneLines(1).value(61), OemText(kDosWord));
        QCOMPARE(f.PaneLines(2).value(41), OemText(kDosWord));
        QCOMPARE(w.Pane(1)->LineCount(), 62);
        QCOMPARE(w.Pane(1)->TopLine(), 30);
        QCOMPARE(w.Pane(2)->TopLine(), 30);
        QCOMPARE(w.Pane(2)->CaretLine(), 42);
        QCOMPARE(w.Pane(2)->CaretCol(), 3);
        QVERIFY(Enabled(w, "nNextdiff"));
        QVERIFY(Enabled(w, "tbbSinR")); // the right pane still has the focus

        // Saved as read, not as shown.
        w.nSave1Click();
        QByteArray expected = left;
        expected.insert(expected.indexOf("line 41\r\n"), kDosWord + "\r\n");
        QCOMPARE(TWindowFixture::Read(leftPath), expected);

        w.nTranslClick();
        QCOMPARE(f.PaneLines(1), shown);
        QCOMPARE(f.PaneMarks(1), marks1);
    }
};

QTEST_MAIN(TestWindowCoding)
#include "test_window_coding.moc"
