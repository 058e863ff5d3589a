// The file type of both panes in the real main window: from the loaded
// file's name, from the type box, and nothing of it kept across a restart.
#include "Commands.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QTest>
#include <Qsci/qscilexer.h>

namespace {

// The language of each pane's lexer, "" for none, then the box's text.
QString Shown(TFMain& w) {
    QStringList parts;
    for (int side : {1, 2}) {
        QsciLexer* lexer = w.Pane(side)->Highlighter();
        parts << (lexer ? QString::fromLatin1(lexer->language()) : QString());
    }
    parts << w.Commands().TypeFileCombo()->currentText();
    return parts.join('|');
}

void Pick(TFMain& w, int index) {
    QComboBox* box = w.Commands().TypeFileCombo();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

class TestWindowTypes : public QObject {
    Q_OBJECT
private slots:
    void startsWithoutAType() {
        TWindowFixture f;
        QCOMPARE(f.Window().Commands().TypeFileCombo()->currentIndex(), -1);
        QCOMPARE(Shown(f.Window()), QStringLiteral("||"));
        QVERIFY(f.Window().Commands().TypeFileCombo()->isEnabled());
        f.Window().SetFileName(TSide::Left,
                               QFile::encodeName(f.Write("UNIT1.PAS", "begin end.\r\n")));
        f.Window().LoadSide(1);
        f.Restart();
        QCOMPARE(f.Window().Commands().TypeFileCombo()->currentIndex(), -1);
        QCOMPARE(Shown(f.Window()), QStringLiteral("||"));
    }

    void theLastLoadedFileSetsBothPanes() {
        TWindowFixture f;
        TFMain& w = f.Window();
        w.SetFileName(TSide::Left, QFile::encodeName(f.Write("UNIT1.PAS", "begin end.\r\n")));
        w.LoadSide(1);
        QCOMPARE(Shown(w), QStringLiteral("Pascal|Pascal|Pascal"));
        QVERIFY(w.Pane(1)->Highlighter() != w.Pane(2)->Highlighter());
        w.SetFileName(TSide::Right, QFile::encodeName(f.Write("notes.txt", "TESKAR\r\n")));
        w.LoadSide(2);
        QCOMPARE(Shown(w), QStringLiteral("Text|Text|Text"));
        w.SetFileName(TSide::Right, QFile::encodeName(f.Write("code.s", "x\r\n")));
        w.LoadSide(2);
        QCOMPARE(Shown(w), QStringLiteral("SQL|SQL|SQL"));
        w.SetFileName(TSide::Left, QFile::encodeName(f.Write("readme", "x\r\n")));
        w.LoadSide(1);
        QCOMPARE(Shown(w), QStringLiteral("||(none)"));
    }

    void thePickedTypeHoldsForBothPanes() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("a.cpp", "int a;\r\n"), f.Write("b.cpp", "int b;\r\n"));
        Pick(w, 3);
        QCOMPARE(Shown(w), QStringLiteral("HTML|HTML|HTML"));
        Pick(w, 0);
        QCOMPARE(Shown(w), QStringLiteral("||(none)"));
        Pick(w, 8);
        QCOMPARE(Shown(w), QStringLiteral("Assembly|Assembly|Assembly"));
        // Comparing keeps the type; the aligned texts are highlighted too.
        f.Compare();
        QCOMPARE(Shown(w), QStringLiteral("Assembly|Assembly|Assembly"));
    }

    // A type gives colours and styles only: the rows keep the height the
    // pane's font gives them, whatever type is picked and in what order.
    void aTypeKeepsTheRowHeight_data() {
        QTest::addColumn<QList<int>>("picks");
        QTest::newRow("(none)") << QList<int>{0};
        for (int index = 1; index <= 8; ++index)
            QTest::addRow("type %d", index) << QList<int>{index};
        QTest::newRow("a type, then (none)") << QList<int>{2, 0};
        QTest::newRow("every type in turn") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 0};
    }
    void aTypeKeepsTheRowHeight() {
        QFETCH(QList<int>, picks);
        TWindowFixture f;
        TFMain& w = f.Window();
        // Bold, italic and plain tokens of every type.
        const QByteArray text = "begin { x } 'str' 12 <b>SELECT</b> [sec] rem %v% ; mov ax, 1\r\n";
        f.LoadBoth(f.Write("a", text), f.Write("b", text));
        const auto heights = [&] {
            return QList<long>{w.Pane(1)->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L),
                               w.Pane(2)->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L)};
        };
        const QList<long> loaded = heights();
        QVERIFY(loaded[0] > 0);
        QCOMPARE(loaded[1], loaded[0]);
        for (int index : picks) {
            Pick(w, index);
            QCOMPARE(heights(), loaded);
        }
        // A new font still sets the height, with or without a type.
        Pick(w, 2);
        w.ApplyPaneFont(QFont(QStringLiteral("Liberation Mono"), 20));
        const QList<long> large = heights();
        QVERIFY(large[0] > loaded[0]);
        for (int index : {0, 3, 6}) {
            Pick(w, index);
            QCOMPARE(heights(), large);
        }
    }
};

QTEST_MAIN(TestWindowTypes)
#include "test_window_types.moc"
