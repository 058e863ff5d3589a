/*
 * Finds a pattern in displayed text and maintains the list of earlier search texts. The
 * constructor lower-cases the pattern once, and FindFrom puts the text through the same function,
 * so one exact indexOf serves both kinds of search. Whole-word checks go back to the untouched
 * text and judge full code points, joining surrogate pairs first.
 */
#include "TextSearch.h"

#include <QChar>

namespace {

// The character ending just before `at`, or U+0000 at the start.
char32_t CharacterBefore(QStringView text, qsizetype at) {
    if (at <= 0)
        return 0;
    const QChar low = text[at - 1];
    if (low.isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], low);
    return low.unicode();
}

// The character starting at `at`, or U+0000 at the end.
char32_t CharacterAt(QStringView text, qsizetype at) {
    if (at >= text.size())
        return 0;
    const QChar high = text[at];
    if (high.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(high, text[at + 1]);
    return high.unicode();
}

} // namespace

QString LowerKeepingLength(QStringView text) {
    QString lower;
    lower.resize(text.size());
    QChar* out = lower.data();
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = CharacterAt(text, i);
        const char32_t l = QChar::toLower(c);
        // An unpaired surrogate arrives here as its own code, counts as one unit and is copied
        // through.
        const qsizetype units = QChar::requiresSurrogates(c) ? 2 : 1;
        if (units == 2 && QChar::requiresSurrogates(l)) {
            out[i] = QChar::highSurrogate(l);
            out[i + 1] = QChar::lowSurrogate(l);
        } else if (units == 1 && !QChar::requiresSurrogates(l)) {
            out[i] = QChar(static_cast<char16_t>(l));
        } else {
            for (qsizetype k = 0; k < units; ++k)
                out[i + k] = text[i + k];
        }
        i += units;
    }
    return lower;
}

// U+0000, which the two helpers return at the edges of the text, is no word character, so a hit at
// the very start or end can be a whole word.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return QChar::isLetter(c) || QChar::isDigit(c) || QChar::isMark(c);
}

TTextSearch::TTextSearch(const QString& pattern, TSearchOptions options)
    : FPattern(options.CaseSensitive ? pattern : LowerKeepingLength(pattern)), FOptions(options) {}

qsizetype TTextSearch::FindFrom(QStringView text, qsizetype from) const {
    if (FPattern.isEmpty() || from < 0 || from >= text.size())
        return -1;
    // Lower-case only the stretch searched; its positions are the text's.
    QString lowered;
    // After lower-casing, this view points into `lowered`, which must therefore outlive the loop.
    QStringView stretch = text.mid(from);
    if (!FOptions.CaseSensitive) {
        lowered = LowerKeepingLength(stretch);
        stretch = lowered;
    }
    // Whole words, "cat" in "concat cat" from 0: the hit at 3 follows "n" and is skipped, the
    // search resumes at 4, and the hit at 7 is returned.
    for (qsizetype at = 0;; ++at) {
        at = stretch.indexOf(FPattern, at, Qt::CaseSensitive);
        if (at < 0)
            return -1;
        const qsizetype hit = from + at;
        if (!FOptions.WholeWords)
            return hit;
        // The neighbours are judged in the text as shown, also before `from`.
        if (!IsWordCharacter(CharacterBefore(text, hit)) &&
            !IsWordCharacter(CharacterAt(text, hit + FPattern.size())))
            return hit;
    }
}

QStringList HistoryWith(QStringList history, const QString& text) {
    // Removing one occurrence is enough as long as the list came in without duplicates: a, b, c
    // with b gives b, a, c.
    const qsizetype found = history.indexOf(text);
    if (found >= 0)
        history.removeAt(found);
    history.prepend(text);
    return history;
}
