#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

struct TSearchOptions {
    bool CaseSensitive = false;
    bool WholeWords = false;
};

// A forward search over a pane's displayed text. Positions are characters
// (UTF-16 units) of that text; lower-casing keeps every character's length,
// so positions in the lower-cased text are positions in the shown one.
class TTextSearch {
public:
    TTextSearch(const QString& pattern, TSearchOptions options);

    // The text looked for: lower-cased when the search ignores case. This is
    // also what a not-found message shows.
    const QString& Pattern() const { return FPattern; }

    // The start of the first accepted hit that begins at `from` or later;
    // -1 when there is none (always for an empty pattern). A whole-word
    // search skips hits touching a word character and goes on from the
    // character after each skipped hit's start, so overlapping hits count.
    qsizetype FindFrom(QStringView text, qsizetype from) const;

private:
    QString FPattern;
    TSearchOptions FOptions;
};

// Where a search from a caret on `caret` begins. Find from the dialog
// begins at the caret itself, so a hit right there is found. Find Next
// begins after the caret's character while the caret stands at the start of
// a selection (the hit shown last), so the next hit comes, also one that
// overlaps it; with nothing selected it begins at the caret, as Find does.
inline qsizetype SearchStart(qsizetype caret, bool findNext, bool caretStartsSelection) {
    return findNext && caretStartsSelection ? caret + 1 : caret;
}

// Lower case character by character; a character whose lower case would take
// another number of UTF-16 units stays as it is.
QString LowerKeepingLength(QStringView text);

// ASCII letters and digits, and every other letter, digit or combining mark.
bool IsWordCharacter(char32_t c);

// The search box's history after confirming `text`: newest first, the same
// text (compared exactly) never twice.
QStringList HistoryWith(QStringList history, const QString& text);
