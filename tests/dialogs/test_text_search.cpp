/*
 * Checks a text search in three parts: finding a pattern from a position, choosing where the next
 * search starts, and keeping the list of earlier patterns. A search is built from the pattern and
 * two options, case sensitive and whole words, and FindFrom then gives the index of the first hit
 * at or after a position, or -1. Indexes count UTF-16 units of the original text, so ignoring case
 * must not shift them. Walking through a text means feeding each hit back through SearchStart into
 * FindFrom.
 */
#include "TextSearch.h"

#include <QTest>

class TestTextSearch : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void patternShownLowerCased();
    void findNextWalksAndStops_data();
    void findNextWalksAndStops();
    void lowerCaseKeepsPositions();
    void history();
};

void TestTextSearch::find_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("hit");
    // Decodes the literals as UTF-8, so hit is an index into the QString and not a byte offset; -1
    // stands for no hit.
    auto row = [](const char* name, const char* text, const char* pattern, bool caseSensitive,
                  bool wholeWords, int from, int hit) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(pattern)
                            << caseSensitive << wholeWords << from << hit;
    };
    row("any case finds upper", "say HELLO", "Hello", false, false, 0, 4);
    row("any case finds lower", "hello", "HeLLo", false, false, 0, 0);
    row("case sensitive misses", "hello", "Hello", true, false, 0, -1);
    row("case sensitive finds", "hello Hello", "Hello", true, false, 0, 6);
    row("national letters any case", "ПРИВЕТ мир", "привет", false, false, 0, 0);
    // The hit at 0 lies before the start 1, so the next one at 3 is expected.
    row("starts at from", "ab ab", "ab", false, false, 1, 3);
    row("hit right at from", "ab ab", "ab", false, false, 3, 3);
    row("from at the end", "abc", "c", false, false, 3, -1);
    // An empty pattern matches nothing, rather than matching at every position.
    row("empty pattern", "abc", "", false, false, 0, -1);
    row("empty text", "", "a", false, false, 0, -1);
    row("word inside a word", "concatenate", "cat", false, true, 0, -1);
    row("word with a suffix", "cats", "cat", false, true, 0, -1);
    row("word before a full stop", "a cat.", "cat", false, true, 0, 2);
    row("word in parentheses", "(cat)", "cat", false, true, 0, 1);
    row("word at the start", "cat x", "cat", false, true, 0, 0);
    row("word at the end", "x cat", "cat", false, true, 0, 2);
    // An underscore separates words here, unlike in many regular expressions, while a digit
    // belongs to the word, as the row after next shows.
    row("underscore before", "my_cat", "cat", false, true, 0, 3);
    row("underscore after", "cat_1", "cat", false, true, 0, 0);
    row("digit is a word character", "x1", "x", false, true, 0, -1);
    // The candidates at 0 and 1 each touch a third a. A rejected candidate must move the search on
    // by one character until 4, which has a blank before it and the end after it.
    row("overlapping hits skipped", "aaa aa", "aa", false, true, 0, 4);
    // The Cyrillic letter makes the first cat part of a longer word. It takes one unit, so the
    // second cat is at 5.
    row("Cyrillic letter before", "жcat cat", "cat", false, true, 0, 5);
    row("Cyrillic letter after", "catж", "cat", false, true, 0, -1);
    row("non-ASCII punctuation", "«cat»", "cat", false, true, 0, 1);
    // The accent joins the t before it, so the word goes on and is not "cat".
    row("combining mark after", "cat\u0301 x", "cat", false, true, 0, -1);
    row("line break between", "dog\ncat\n", "cat", false, true, 0, 4);
    // The character before the start still counts: the candidate at 1 has an x at 0 and is
    // rejected, though the search begins after that x.
    row("neighbour before from", "xcat cat", "cat", false, true, 1, 5);
    row("whole word any case", "the Cat sat", "CAT", false, true, 0, 4);
}

void TestTextSearch::find() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(int, from);
    QFETCH(int, hit);
    const TTextSearch search(pattern, {caseSensitive, wholeWords});
    // Both sides of QCOMPARE must have the same type, hence the cast.
    QCOMPARE(search.FindFrom(text, from), qsizetype(hit));
}

void TestTextSearch::patternShownLowerCased() {
    // Ignoring case works by lower-casing, and the stored pattern shows it; a case-sensitive
    // search keeps the pattern as typed.
    QCOMPARE(TTextSearch("Hello", {false, false}).Pattern(), QStringLiteral("hello"));
    QCOMPARE(TTextSearch("Hello", {true, false}).Pattern(), QStringLiteral("Hello"));
}

// Find begins at the caret, so a hit at the very start is found; Find Next
// from a shown hit goes on after its first character, so overlapping hits
// come one by one; after the last hit nothing more is found, whatever lies
// above the caret.
void TestTextSearch::findNextWalksAndStops_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<QList<qsizetype>>("hits");
    QTest::newRow("hit at the caret") << "cat one cat\ntwo cat three"
                                      << "cat" << qsizetype(0) << QList<qsizetype>{0, 8, 16};
    QTest::newRow("caret inside a hit") << "cat one cat"
                                        << "cat" << qsizetype(1) << QList<qsizetype>{8};
    // The starts are 0, 1, 2 and 3; from 3 a single a is left, so the walk ends after three hits.
    QTest::newRow("overlapping hits") << "aaaa"
                                      << "aa" << qsizetype(0) << QList<qsizetype>{0, 1, 2};
    // From 5 just "at" is left, and the search does not wrap round to the hits above.
    QTest::newRow("caret past the last hit") << "cat cat"
                                             << "cat" << qsizetype(5) << QList<qsizetype>{};
}

void TestTextSearch::findNextWalksAndStops() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(qsizetype, caret);
    QFETCH(QList<qsizetype>, hits);
    const TTextSearch search(pattern, {});
    QList<qsizetype> found;
    bool onHit = false;
    // The first pass is Find and the later ones are Find Next. Each of those starts one past the
    // last hit, so the loop moves forward and ends at the first miss.
    for (bool findNext = false;; findNext = true) {
        const qsizetype hit = search.FindFrom(text, SearchStart(caret, findNext, onHit));
        if (hit < 0)
            break;
        found << hit;
        caret = hit;
        onHit = true;
    }
    QCOMPARE(found, hits);
    // Find Next with nothing selected starts at the caret, as Find does.
    QCOMPARE(SearchStart(4, true, false), qsizetype(4));
    // Find starts at the caret even while a hit is shown; the step forward needs both Find Next
    // and a shown hit.
    QCOMPARE(SearchStart(4, false, true), qsizetype(4));
}

// Hits are found in the lower-cased text but used as positions in the original, so both must have
// the same length. Full lower-casing can break that: U+0130 becomes an i and a combining dot.
void TestTextSearch::lowerCaseKeepsPositions() {
    // U+10400 lower-cases to U+10428, two units each.
    const QString text = QString::fromUtf8("\u00C4x \U00010400y");
    QCOMPARE(LowerKeepingLength(text), QString::fromUtf8("\u00E4x \U00010428y"));
    // The units before the y are one for the umlaut, one for x, one for the blank and two for
    // U+10400, which puts it at 5.
    QCOMPARE(TTextSearch(QStringLiteral("Y"), {}).FindFrom(text, 0), qsizetype(5));
    QCOMPARE(TTextSearch(QString::fromUtf8("\U00010428"), {false, true}).FindFrom(text, 0),
             qsizetype(-1)); // "y" follows it
}

void TestTextSearch::history() {
    QStringList items;
    // The second "abc" moves to the front instead of being listed twice: abc, then xyz abc, then
    // abc xyz.
    for (const char* text : {"abc", "xyz", "abc"})
        items = HistoryWith(items, QString::fromLatin1(text));
    QCOMPARE(items, QStringList({"abc", "xyz"}));
    // Entries are compared with case, so "ABC" is a new one beside "abc".
    items = HistoryWith(items, QStringLiteral("ABC"));
    QCOMPARE(items, QStringList({"ABC", "abc", "xyz"}));
    // An empty text is kept as an entry like any other.
    items = HistoryWith(items, QString());
    QCOMPARE(items, QStringList({"", "ABC", "abc", "xyz"}));
}

QTEST_MAIN(TestTextSearch)
#include "test_text_search.moc"
