/*
 * Colours text, assembly, batch, INI and SQL in a QScintilla pane. For the first four, styleText
 * cuts the requested range into lines and hands each to StyleLine with the state the line before
 * ended in; the new state is kept in the editor. When a jump leaves much text above the shown
 * part, only the states are worked out there, and FSkipped remembers those lines until
 * StyleSkippedLines colours them. States must therefore be filled in from the top down. The SQL
 * lexer only supplies word lists and a style name to QScintilla's own lexer.
 */
#include "CustomLexers.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// Compares with ASCII directly, so the answer does not change with the locale as that of
// std::isdigit may.
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes of a UTF-8 sequence count as letters, so a national word is one
// identifier and every byte of a character gets the same style.
bool IsWordByte(unsigned char c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c >= 0x80;
}

// A line feed is missing here because ForEachLine has already cut it off. The carriage return of a
// CRLF break is still on the line and has to count as space, or it would be styled as a symbol.
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The search halves the list, so it finds words only while the list is in byte order: dots before
// digits, digits before letters, a word before its longer forms (".data" before ".data?"). Nothing
// checks the order, and a word put in the wrong place may simply not be found.
template <size_t N>
bool InSortedList(const std::array<std::string_view, N>& list, std::string_view w) {
    return std::binary_search(list.begin(), list.end(), w);
}

// The program's names: its own, its maker's and its settings file's.
constexpr auto kTextKeywords = std::to_array<std::string_view>({"QUORVANE", "TESKAR", "ULVENMARK"});

// Lower case, sorted for binary search.
constexpr auto kAsmKeywords = std::to_array<std::string_view>({
    ".186",    ".286",   ".386",   ".486",   ".586",   ".686",    ".code",   ".const",   ".data",
    ".data?",  ".else",  ".endif", ".exit",  ".if",    ".model",  ".stack",  ".startup", "aaa",
    "aad",     "aam",    "aas",    "adc",    "add",    "align",   "and",     "arpl",     "assume",
    "bits",    "bound",  "bsf",    "bsr",    "bswap",  "bt",      "btc",     "btr",      "bts",
    "byte",    "call",   "cbw",    "cdq",    "clc",    "cld",     "cli",     "clts",     "cmc",
    "cmova",   "cmovae", "cmovb",  "cmovbe", "cmove",  "cmovg",   "cmovge",  "cmovl",    "cmovle",
    "cmovne",  "cmp",    "cmps",   "cmpsb",  "cmpsd",  "cmpsw",   "cmpxchg", "cpuid",    "cwd",
    "cwde",    "daa",    "das",    "db",     "dd",     "dec",     "df",      "div",      "dq",
    "dt",      "dup",    "dw",     "dword",  "else",   "end",     "endif",   "endm",     "endp",
    "ends",    "enter",  "equ",    "extern", "extrn",  "f2xm1",   "fabs",    "fadd",     "faddp",
    "far",     "fchs",   "fcom",   "fcomp",  "fcompp", "fcos",    "fdiv",    "fdivp",    "fdivr",
    "fdivrp",  "fild",   "fimul",  "finit",  "fist",   "fistp",   "fld",     "fld1",     "fldcw",
    "fldpi",   "fldz",   "fmul",   "fmulp",  "fninit", "fnstcw",  "fnstsw",  "fprem",    "fptan",
    "frndint", "fscale", "fsin",   "fsqrt",  "fst",    "fstcw",   "fstp",    "fstsw",    "fsub",
    "fsubp",   "fsubr",  "fsubrp", "ftst",   "fwait",  "fword",   "fxch",    "fyl2x",    "global",
    "group",   "hlt",    "idiv",   "if",     "imul",   "in",      "inc",     "incbin",   "include",
    "ins",     "insb",   "insd",   "insw",   "int",    "into",    "invd",    "invlpg",   "iret",
    "iretd",   "ja",     "jae",    "jb",     "jbe",    "jc",      "jcxz",    "je",       "jecxz",
    "jg",      "jge",    "jl",     "jle",    "jmp",    "jna",     "jnae",    "jnb",      "jnbe",
    "jnc",     "jne",    "jng",    "jnge",   "jnl",    "jnle",    "jno",     "jnp",      "jns",
    "jnz",     "jo",     "jp",     "jpe",    "jpo",    "js",      "jz",      "label",    "lahf",
    "lar",     "lds",    "lea",    "leave",  "les",    "lfs",     "lgdt",    "lgs",      "lidt",
    "lldt",    "lmsw",   "local",  "lock",   "lods",   "lodsb",   "lodsd",   "lodsw",    "loop",
    "loope",   "loopne", "loopnz", "loopz",  "lsl",    "lss",     "ltr",     "macro",    "mov",
    "movs",    "movsb",  "movsd",  "movsw",  "movsx",  "movzx",   "mul",     "near",     "neg",
    "nop",     "not",    "offset", "or",     "org",    "out",     "outs",    "outsb",    "outsd",
    "outsw",   "pop",    "popa",   "popad",  "popf",   "popfd",   "proc",    "ptr",      "public",
    "push",    "pusha",  "pushad", "pushf",  "pushfd", "qword",   "rcl",     "rcr",      "rdmsr",
    "rdtsc",   "rep",    "repe",   "repne",  "repnz",  "repz",    "resb",    "resd",     "resq",
    "resw",    "ret",    "retf",   "retn",   "rol",    "ror",     "sahf",    "sal",      "sar",
    "sbb",     "scas",   "scasb",  "scasd",  "scasw",  "section", "segment", "seta",     "setae",
    "setb",    "setbe",  "setc",   "sete",   "setg",   "setge",   "setl",    "setle",    "setna",
    "setnae",  "setnb",  "setnbe", "setnc",  "setne",  "setng",   "setnge",  "setnl",    "setnle",
    "setno",   "setnp",  "setns",  "setnz",  "seto",   "setp",    "setpe",   "setpo",    "sets",
    "setz",    "sgdt",   "shl",    "shld",   "shr",    "shrd",    "sidt",    "sldt",     "smsw",
    "stc",     "std",    "sti",    "stos",   "stosb",  "stosd",   "stosw",   "str",      "struc",
    "sub",     "tbyte",  "test",   "times",  "verr",   "verw",    "wait",    "wbinvd",   "word",
    "wrmsr",   "xadd",   "xchg",   "xlat",   "xlatb",  "xor",
});

// Scans a quoted string from `i` (on the opening quote); returns the index
// after it, or the line's end for a string left open.
size_t QuotedEnd(std::string_view line, size_t i) {
    // Whatever quote stands at `i` is the one looked for, so the other kind may stand inside. For
    // "ab" with its quotes at 0 and 3 the result is 4. There are no escapes: a doubled quote ends
    // one string and starts the next.
    const char quote = line[i];
    const size_t close = line.find(quote, i + 1);
    return close == std::string_view::npos ? line.size() : close + 1;
}

// The index of the first byte from `i` on that `inSpan` does not take; the
// line's end when it takes them all.
template <typename P> size_t SpanEnd(std::string_view line, size_t i, P inSpan) {
    while (i < line.size() && inSpan(static_cast<unsigned char>(line[i])))
        ++i;
    return i;
}

// True for an empty text as well, so a caller that needs at least one byte has to test for that
// itself, as IsIniNumber does.
template <typename P> bool AllBytes(std::string_view text, P inSpan) {
    return SpanEnd(text, 0, inSpan) == text.size();
}

// The range is half open, so `to` is left untouched and equal ends write nothing. Callers rely on
// this for empty keys and lines without indentation.
void Fill(char* styles, size_t from, size_t to, int style) {
    std::fill(styles + from, styles + to, static_cast<char>(style));
}

// The name of a style from the names in style order; empty past the last.
QString StyleName(int style, std::initializer_list<const char*> names) {
    // QScintilla takes an empty description as the sign that a lexer has no such style, so a
    // number outside the list must not get a made-up name.
    return style >= 0 && static_cast<size_t>(style) < names.size()
               ? QString::fromLatin1(names.begin()[style])
               : QString();
}

} // namespace

namespace {

// Styling a jump passes over less than this is styled whole.
constexpr long kSkipAtLeast = long(1) << 20;

// Settles the argument types, so the overload of SendScintilla that takes numbers is picked. A
// message that passes a buffer calls the pane directly instead.
long Send(QsciScintilla* pane, unsigned int message, unsigned long w = 0, long l = 0) {
    return pane->SendScintilla(message, w, l);
}

// The text from start to end in place: a copy of what a jump far down asks
// for would cost as much again as styling it.
std::string_view TextAt(QsciScintilla* pane, long start, long end) {
    // The editor answers with the address as a number; no other message gives it.
    const long address = Send(pane, QsciScintillaBase::SCI_GETRANGEPOINTER,
                              static_cast<unsigned long>(start), end - start);
    // The view owns nothing and is good only until the text changes, so each caller uses it up
    // before it returns.
    return {reinterpret_cast<const char*>(address), // NOLINT(performance-no-int-to-ptr)
            static_cast<size_t>(end - start)};
}

// Calls each(line) for every line of the text that starts at `start`; the
// last one may end without its break. Returns the lines it ended.
template <typename TEach> long ForEachLine(std::string_view text, TEach each) {
    // For "ab\ncd" the calls are ("ab", true) and ("cd", false), and the result is 1. A text that
    // ends in a break gets no further call for the empty rest, and an empty text gets no call at
    // all.
    size_t from = 0;
    long ended = 0;
    while (from < text.size()) {
        const void* found = std::memchr(text.data() + from, '\n', text.size() - from);
        const size_t to = found ? static_cast<size_t>(static_cast<const char*>(found) - text.data())
                                : text.size();
        each(text.substr(from, to - from), found != nullptr);
        if (!found)
            break;
        ++ended;
        from = to + 1;
    }
    return ended;
}

} // namespace

// Runs the full StyleLine into a buffer that is thrown away. A lexer with a cheaper way may
// replace this, but its result must equal StyleLine's for every line, or the text below a skipped
// stretch starts in the wrong state.
int TLineLexer::LineEndState(std::string_view line, int state) const {
    std::string scratch(line.size(), '\0');
    return StyleLine(line, state, scratch.data());
}

// `start` has to be the beginning of a line, because the starting state is read from the line
// before it and no state is kept for a position inside a line.
void TLineLexer::styleText(int start, int end) {
    QsciScintilla* pane = editor();
    if (!pane)
        return;
    // The range may reach past the text, and the pointer asked for in TextAt must not cover bytes
    // beyond the document.
    end = std::min(end, static_cast<int>(Send(pane, QsciScintillaBase::SCI_GETLENGTH)));
    if (end <= start)
        return;
    const long startLine =
        Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    // Whatever this call styles or passes over is done anew.
    ForgetSkippedFrom(startLine);
    // With folded or wrapped lines the count of lines on screen differs from that of the document,
    // so the first visible line is translated before its position is looked up.
    const long top =
        Send(pane, QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
             static_cast<unsigned long>(Send(pane, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)));
    const long endLineStart =
        Send(pane, QsciScintillaBase::SCI_POSITIONFROMLINE,
             static_cast<unsigned long>(Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION,
                                             static_cast<unsigned long>(end))));
    const long topStart =
        Send(pane, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(top));
    // What is shown, or at least the line asked about, is styled.
    const long shown = topStart >= start && topStart <= end ? topStart : endLineStart;
    // The limit is 1048576 bytes. For start 0, end 5000000 and a first shown line at 4990000, the
    // first 4990000 bytes only get their states and the last 10000 are styled. With the first
    // shown line at 500000 the whole range is styled at once.
    if (shown - start < kSkipAtLeast) {
        StyleRange(start, end);
        return;
    }
    // This has to come first: StyleRange begins with the state of the line before `shown`, which
    // SkipLines has just stored. Styling up to `end` then makes the editor count the skipped lines
    // as styled too, so it will not ask for them again; FSkipped is the only record that they
    // still lack styles.
    SkipLines(start, shown);
    StyleRange(shown, end);
}

// Walks the lines as StyleRange does but stores only their end states. `end` is the beginning of a
// line, so the last line passed over has its break and its state is stored as well.
void TLineLexer::SkipLines(long start, long end) {
    QsciScintilla* pane = editor();
    long line =
        Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    // The first line of the document has none before it and starts with 0, which is Normal for the
    // Text lexer.
    int state = line > 0 ? static_cast<int>(Send(pane, QsciScintillaBase::SCI_GETLINESTATE,
                                                 static_cast<unsigned long>(line - 1)))
                         : 0;
    const long first = line;
    ForEachLine(TextAt(pane, start, end), [&](std::string_view text, bool ended) {
        state = LineEndState(text, state);
        if (ended)
            Send(pane, QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line++),
                 state);
    });
    // Without a finished line there is nothing to remember, and an empty range must not get into
    // FSkipped.
    if (line <= first)
        return;
    // A stretch that begins where the last one ended is joined to it: [0, 1000) followed by [1000,
    // 3000) becomes [0, 3000). Ranges hold document lines with the end left out. They stay sorted
    // and apart because styleText has dropped everything from its first line on before a new range
    // is added at the back.
    if (!FSkipped.empty() && FSkipped.back().second == first)
        FSkipped.back().second = line;
    else
        FSkipped.emplace_back(first, line);
}

void TLineLexer::ForgetSkippedFrom(long line) {
    while (!FSkipped.empty() && FSkipped.back().first >= line)
        FSkipped.pop_back();
    if (!FSkipped.empty())
        FSkipped.back().second = std::min(FSkipped.back().second, line);
}

// Gives the skipped lines among `first` to `last`, both included, their styles. It does nothing
// when none of them was skipped, so it can be called again for the same lines.
void TLineLexer::StyleSkippedLines(long first, long last) {
    QsciScintilla* pane = editor();
    if (!pane || FSkipped.empty())
        return;
    // Only what the editor counts as styled; beyond that it asks itself.
    const long styledLines =
        Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION,
             static_cast<unsigned long>(Send(pane, QsciScintillaBase::SCI_GETENDSTYLED)));
    ForgetSkippedFrom(styledLines);
    long from = -1, to = -1;
    for (const auto& [begin, end] : FSkipped) {
        const long a = std::max(begin, first), b = std::min(end, last + 1);
        if (a >= b)
            continue;
        if (from < 0)
            from = a;
        // The ranges are sorted, so the latest piece always ends furthest down and no maximum is
        // needed.
        to = b;
    }
    if (from < 0)
        return;
    // The editor's styling goes back to where this ends; what follows is
    // styled again when it is asked for.
    ForgetSkippedFrom(from);
    // The state of the line before `from` was stored when that line was skipped or styled, so a
    // span that begins inside a comment is coloured as comment from its first byte.
    StyleRange(
        Send(pane, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(from)),
        Send(pane, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(to)));
}

// Styles whole lines in a buffer of its own, one style byte for each byte of text, and hands it
// over in one message rather than one for each word.
void TLineLexer::StyleRange(long start, long end) {
    QsciScintilla* pane = editor();
    const std::string_view text = TextAt(pane, start, end);
    std::string styles(text.size(), '\0');
    long line =
        Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    int state = line > 0 ? static_cast<int>(Send(pane, QsciScintillaBase::SCI_GETLINESTATE,
                                                 static_cast<unsigned long>(line - 1)))
                         : 0;
    ForEachLine(text, [&](std::string_view part, bool ended) {
        // The distance of the line from the beginning of the text is also its place in the style
        // buffer, so StyleLine can count from 0 within its line.
        state = StyleLine(part, state, styles.data() + (part.data() - text.data()));
        // The line break keeps style 0, the space of every lexer here; the
        // state of a line without its break comes with the next request.
        if (ended)
            Send(pane, QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line++),
                 state);
    });
    // Sets where the next styles go, so it must come right before them. The message after it moves
    // the end of the styled text to start plus the size of the buffer, which is what
    // StyleSkippedLines later reads back.
    Send(pane, QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(start));
    pane->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX,
                        static_cast<unsigned long>(text.size()), styles.data());
}

// ---- Text

bool TTextLexer::IsKeyword(std::string_view word) {
    // Most words are none of the few: told apart by length and first letter
    // before any comparison.
    constexpr auto kShortest = std::ranges::min(kTextKeywords, {}, &std::string_view::size).size();
    constexpr auto kLongest = std::ranges::max(kTextKeywords, {}, &std::string_view::size).size();
    // The present words are 6 to 9 bytes long. The length test must stay first, as it also keeps
    // an empty word away from word[0].
    if (word.size() < kShortest || word.size() > kLongest ||
        std::ranges::none_of(kTextKeywords, [&](std::string_view k) { return k[0] == word[0]; }))
        return false;
    // Compared as written: a word in another case is an identifier, unlike in the assembly and
    // batch lexers, which lower the word first.
    return InSortedList(kTextKeywords, word);
}

// A name's place in the list is its style number, so the list must keep the order of the lexer's
// style constants. The same holds for the other lists given to StyleName.
QString TTextLexer::description(int style) const {
    return StyleName(style,
                     {"Space", "Comment", "Identifier", "Keyword", "Number", "String", "Symbol"});
}

namespace {

// Comment states carried from line to line.
enum { Normal, InBrace, InParenStar, InSlashStar };

// Where the comment of `state` that is open at `i` closes (index after its
// end), or npos when it runs past the line.
size_t CommentClose(std::string_view line, size_t i, int state) {
    // Only the mark that belongs to the opener closes a comment, so a "}" inside "(* *)" is plain
    // comment text and comments do not nest. In "a *) b" searched from 0 the mark is at 2 and the
    // result is 4.
    const std::string_view end = state == InBrace ? "}" : state == InParenStar ? "*)" : "*/";
    const size_t at = line.find(end, i);
    return at == std::string_view::npos ? std::string_view::npos : at + end.size();
}

} // namespace

namespace {

// Where the next byte that may open a comment or a string of the Text lexer
// stands, from `from` on; the line's end when there is none. Searched for
// each of them alone, which the library does many bytes at a time, and only
// again once passed.
class TOpenerFinder {
public:
    explicit TOpenerFinder(std::string_view line) : FLine(line) {}
    // `from` must not go backwards between calls: a remembered place is reused while it is not
    // behind `from`, so an opener before it would be missed. In `a (b) "c"` Next(0) finds "(" at 2
    // and the quote at 6 and gives 2; Next(3) searches again only for "(" and gives 6.
    size_t Next(size_t from) {
        size_t next = FLine.size();
        for (size_t k = 0; k < kOpeners.size(); ++k) {
            if (FAt[k] == kUnknown || FAt[k] < from) {
                const void* found =
                    from < FLine.size()
                        ? std::memchr(FLine.data() + from, kOpeners[k], FLine.size() - from)
                        : nullptr;
                // An opener that is not there is put at the line's end, which `from` never passes,
                // so the rest of the line is not searched for it a second time.
                FAt[k] =
                    found ? size_t(static_cast<const char*>(found) - FLine.data()) : FLine.size();
            }
            next = std::min(next, FAt[k]);
        }
        return next;
    }

private:
    static constexpr std::array<char, 4> kOpeners{'{', '(', '/', '"'};
    static constexpr size_t kUnknown = std::string_view::npos;
    std::string_view FLine;
    // Each one's next place at or after where it was last looked for.
    std::array<size_t, 4> FAt{kUnknown, kUnknown, kUnknown, kUnknown};
};

} // namespace

// StyleLine's states without its styles: words, numbers and symbols hold none
// of the bytes that open a comment or a string, so they are stepped over.
int TTextLexer::LineEndState(std::string_view line, int state) const {
    // Every branch here has its match in StyleLine, and a change to what opens or closes a comment
    // or string has to be made in both.
    size_t i = 0;
    const size_t n = line.size();
    TOpenerFinder openers(line);
    while (i < n) {
        if (state != Normal) {
            const size_t close = CommentClose(line, i, state);
            // An unclosed comment covers the rest of the line, and the next line starts in the
            // same state.
            if (close == std::string_view::npos)
                return state;
            i = close;
            state = Normal;
            continue;
        }
        i = openers.Next(i);
        if (i == n)
            break;
        const char c = line[i];
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (c == '{' || (c == '(' && next == '*') || (c == '/' && next == '*')) {
            state = c == '{' ? InBrace : c == '(' ? InParenStar : InSlashStar;
            i += c == '{' ? 1 : 2;
        } else if (c == '/' && next == '/') {
            // The rest is a comment that ends with the line, so openers in it do not count. The
            // state is Normal at this point.
            return state;
        } else if (c == '"') {
            // The string is stepped over whole, so that "{" in quotes does not open a comment that
            // would run on through the lines below.
            i = QuotedEnd(line, i);
        } else {
            // A "(" or "/" that opens nothing; going one byte further keeps the finder from giving
            // the same place again.
            ++i;
        }
    }
    return state;
}

// An empty line returns the state it was given, so a comment goes on across blank lines. For "x
// {a" the result is InBrace; in the next line "b} 12" the first two bytes are Comment, then come a
// space and a number.
int TTextLexer::StyleLine(std::string_view line, int state, char* styles) const {
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        if (state != Normal) {
            const size_t close = CommentClose(line, i, state);
            const size_t to = close == std::string_view::npos ? n : close;
            Fill(styles, i, to, Comment);
            i = to;
            if (close != std::string_view::npos)
                state = Normal;
            continue;
        }
        const auto c = static_cast<unsigned char>(line[i]);
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (c == '{' || (c == '(' && next == '*') || (c == '/' && next == '*')) {
            state = c == '{' ? InBrace : c == '(' ? InParenStar : InSlashStar;
            const size_t opener = c == '{' ? 1 : 2;
            // The opener is styled and passed before the closing mark is searched for, so in "(*)"
            // the star is not used twice and the comment stays open.
            Fill(styles, i, i + opener, Comment);
            i += opener;
        } else if (c == '/' && next == '/') {
            Fill(styles, i, n, Comment);
            i = n;
        } else if (c == '"') {
            const size_t to = QuotedEnd(line, i);
            Fill(styles, i, to, String);
            i = to;
        } else if (IsDigit(c)) {
            size_t to = SpanEnd(line, i, IsDigit);
            // The dot belongs to the number only when a digit follows: "3.14" is one number,
            // "1..5" is 1, two symbols and 5, and in "1.2.3" the second dot is a symbol again. The
            // test of to + 1 keeps the look ahead within the line.
            if (to + 1 < n && line[to] == '.' && IsDigit(static_cast<unsigned char>(line[to + 1])))
                to = SpanEnd(line, to + 1, IsDigit);
            Fill(styles, i, to, Number);
            i = to;
        } else if (IsWordByte(c)) {
            // Digits were taken by the branch above, so a word cannot start with one but may
            // contain them: "a12" is one identifier, "12a" a number and an identifier.
            const size_t to = SpanEnd(line, i, IsWordByte);
            Fill(styles, i, to, IsKeyword(line.substr(i, to - i)) ? Key : Identifier);
            i = to;
        } else {
            styles[i] = static_cast<char>(IsSpace(c) ? Space : Symbol);
            ++i;
        }
    }
    return state;
}

// ---- Assembly

namespace {

bool IsAsmWordStart(unsigned char c) {
    return IsAsciiLetter(c) || c == '_' || c == '.' || c == '@' || c == '$' || c == '?' ||
           c >= 0x80;
}

// A digit may continue a word but not start one, which leaves "1Fh" to the number branch, while
// ".386" starts with its dot and is looked up whole.
bool IsAsmWordByte(unsigned char c) {
    return IsAsmWordStart(c) || IsDigit(c);
}

} // namespace

bool TAsmLexer::IsKeyword(std::string_view word) {
    // No word in the list is this long, so long names are turned away before a copy is made.
    if (word.size() > 16)
        return false;
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return InSortedList(kAsmKeywords, lower);
}

QString TAsmLexer::description(int style) const {
    return StyleName(style,
                     {"Space", "Comment", "Identifier", "Keyword", "Number", "String", "Symbol"});
}

// No comment or string reaches past its line here, so the incoming state is ignored and the result
// is always 0.
int TAsmLexer::StyleLine(std::string_view line, int, char* styles) const {
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == ';') {
            Fill(styles, i, n, Comment);
            i = n;
        } else if (c == '"' || c == '\'') {
            // Taking the string whole keeps a semicolon inside it from starting a comment: in `db
            // "a;b" ; c` only the second one does.
            const size_t to = QuotedEnd(line, i);
            Fill(styles, i, to, String);
            i = to;
        } else if (IsDigit(c)) {
            // 12, 0x1F, 1Fh, 1010b: digits with letters of any base or suffix.
            const size_t to =
                SpanEnd(line, i, [](unsigned char b) { return IsDigit(b) || IsAsciiLetter(b); });
            Fill(styles, i, to, Number);
            i = to;
        } else if (IsAsmWordStart(c)) {
            const size_t to = SpanEnd(line, i, IsAsmWordByte);
            // Registers are not in the list, so in "MOV eax, 1" the first word is a keyword in any
            // case and "eax" an identifier.
            Fill(styles, i, to, IsKeyword(line.substr(i, to - i)) ? Key : Identifier);
            i = to;
        } else {
            styles[i] = static_cast<char>(IsSpace(c) ? Space : Symbol);
            ++i;
        }
    }
    return 0;
}

// ---- Batch

namespace {

// Lower case, sorted for binary search.
constexpr auto kBatKeywords = std::to_array<std::string_view>({
    "assoc",      "break", "call",   "cd",     "chdir", "cls",      "color",    "copy",  "date",
    "defined",    "del",   "dir",    "do",     "echo",  "else",     "endlocal", "equ",   "erase",
    "errorlevel", "exist", "exit",   "for",    "ftype", "geq",      "goto",     "gtr",   "if",
    "in",         "leq",   "lss",    "md",     "mkdir", "mklink",   "move",     "neq",   "not",
    "nul",        "off",   "on",     "path",   "pause", "popd",     "prompt",   "pushd", "rd",
    "rem",        "ren",   "rename", "rmdir",  "set",   "setlocal", "shift",    "start", "time",
    "title",      "type",  "ver",    "verify", "vol",
});

// Changes only A to Z, so the bytes of a UTF-8 character stay whole.
std::string AsciiLower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Where a variable that starts at `i` ("%" or "!") ends: %1, %*, %%i,
// %~dp0, %name%, !name!; `i` itself when none starts there.
size_t VariableEnd(std::string_view line, size_t i) {
    const size_t n = line.size();
    const char mark = line[i];
    if (mark == '%' && i + 1 < n) {
        const auto next = static_cast<unsigned char>(line[i + 1]);
        if (IsDigit(next) || next == '*')
            return i + 2;
        // Two percent signs start a loop variable only before a word byte, and just that one byte
        // is taken: "%%i" ends at 3.
        if (next == '%')
            return i + 2 < n && IsWordByte(static_cast<unsigned char>(line[i + 2])) ? i + 3 : i;
        if (next == '~') {
            // The letters between "~" and the digit may be missing: "%~dp0" passes over "dp" to
            // the 0 at 4 and ends at 5, "%~1" ends at 3. Without the digit nothing starts here.
            const size_t to = SpanEnd(line, i + 2, IsAsciiLetter);
            return to < n && IsDigit(static_cast<unsigned char>(line[to])) ? to + 1 : i;
        }
    }
    const size_t close = line.find(mark, i + 1);
    if (close == std::string_view::npos || close == i + 1)
        return i;
    const std::string_view name = line.substr(i + 1, close - i - 1);
    // A blank between the marks means they are no pair: in "50% of 60%" the first sign is left as
    // a plain character, while "%date:~0,4%" is one variable.
    return name.find_first_of(" \t") == std::string_view::npos ? close + 1 : i;
}

// These extra bytes keep a path or file name in one piece, so "C:\copy\a.bat" is looked up whole
// and does not show "copy" as a keyword.
bool IsBatWordByte(unsigned char c) {
    return IsWordByte(c) || c == '.' || c == '-' || c == '\\' || c == ':';
}

} // namespace

bool TBatLexer::IsKeyword(std::string_view word) {
    return word.size() <= 16 && InSortedList(kBatKeywords, AsciiLower(word));
}

QString TBatLexer::description(int style) const {
    return StyleName(style, {"Space", "Comment", "Keyword", "Identifier", "Number", "Variable"});
}

// Looks at the beginning of the line first, since comments and labels are told by it alone, and
// then goes word by word. Nothing is carried to the next line.
int TBatLexer::StyleLine(std::string_view line, int, char* styles) const {
    const size_t n = line.size();
    size_t i = SpanEnd(line, 0, IsSpace);
    Fill(styles, 0, i, Space);
    // Has to be tested before the single colon, which would take this comment for a label. `i` is
    // at most n, so the substring is valid and merely empty on a blank line.
    if (line.substr(i, 2) == "::") {
        Fill(styles, i, n, Comment);
        return 0;
    }
    if (i < n && line[i] == ':') { // a label
        Fill(styles, i, n, Identifier);
        return 0;
    }
    // The sign is passed without clearing `first`, so "@rem" is still seen as a comment.
    if (i < n && line[i] == '@')
        styles[i++] = static_cast<char>(Identifier);
    bool echoed = false; // what echo prints is text, apart from its variables
    bool first = true;
    while (i < n) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '%' || c == '!') {
            // When no variable starts here the mark goes on to the last branch, as it is no word
            // byte, and is styled alone. That step of one byte keeps the loop moving.
            if (const size_t to = VariableEnd(line, i); to > i) {
                Fill(styles, i, to, Variable);
                i = to;
                continue;
            }
        }
        if (IsBatWordByte(c) && c != ':') {
            const size_t to = SpanEnd(line, i, IsBatWordByte);
            const std::string_view word = line.substr(i, to - i);
            const bool digits = AllBytes(word, IsDigit);
            // Only the first word can turn the line into a comment, and only as a whole: "remark"
            // does not, and a "rem" further on is just a keyword.
            if (first && AsciiLower(word) == "rem" &&
                (to == n || IsSpace(static_cast<unsigned char>(line[to])))) {
                Fill(styles, i, n, Comment);
                return 0;
            }
            // The order matters: after echo even digits and keywords are text. In "echo copy 12
            // %x%" only "echo" is a keyword, "copy" and "12" are identifiers, and "%x%" is still a
            // variable because it is tested before any word.
            const int style = echoed            ? Identifier
                              : digits          ? Number
                              : IsKeyword(word) ? Key
                                                : Identifier;
            Fill(styles, i, to, style);
            // Set after the word has got its own style, so echo itself is still shown as a
            // keyword.
            echoed = echoed || (style == Key && AsciiLower(word) == "echo");
            first = false;
            i = to;
        } else {
            styles[i++] = static_cast<char>(IsSpace(c) ? Space : Identifier);
            if (!IsSpace(c))
                first = false;
        }
    }
    return 0;
}

// ---- INI

QString TIniLexer::description(int style) const {
    return StyleName(style,
                     {"Space", "Comment", "Section", "Key", "Symbol", "Text", "Number", "String"});
}

namespace {

bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// 12, -3, 2.5, 0x1F, $1F: a whole number as a settings value spells one.
bool IsIniNumber(std::string_view word) {
    // One sign is dropped before the prefix is looked for, so "-0x1F" comes down to the hex digits
    // "1F". The length tests below need a byte after the prefix: "0x" and "$" alone are no
    // numbers.
    if (!word.empty() && (word.front() == '-' || word.front() == '+'))
        word.remove_prefix(1);
    bool hex = false;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        hex = true;
    } else if (word.size() > 1 && word[0] == '$') {
        word.remove_prefix(1);
        hex = true;
    }
    if (word.empty())
        return false;
    if (hex)
        return AllBytes(word, IsHexDigit);
    // Both sides of the dot need digits, so "5." and ".5" are text. In "1.2.3" the part after the
    // first dot is "2.3", which is not all digits, so a version stays text.
    const size_t dot = word.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && AllBytes(part, IsDigit);
    };
    return dot == std::string_view::npos
               ? digits(word)
               : digits(word.substr(0, dot)) && digits(word.substr(dot + 1));
}

// Styles a value: quoted strings, numbers as whole words, the rest as text.
void StyleIniValue(std::string_view line, size_t i, char* styles) {
    const size_t n = line.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (IsSpace(c)) {
            styles[i++] = static_cast<char>(TIniLexer::Space);
        } else if (c == '"' || c == '\'') {
            const size_t to = QuotedEnd(line, i);
            Fill(styles, i, to, TIniLexer::String);
            i = to;
        } else {
            // The whole piece is measured before it is judged, so "12px" is text and not a number
            // with a tail. In "1, 2;x" the pieces are 1, the comma, 2, the semicolon and x, with
            // both separators styled as text.
            size_t to = SpanEnd(line, i, [](unsigned char b) {
                return !IsSpace(b) && b != '"' && b != '\'' && b != ',' && b != ';';
            });
            // Spaces and quotes are handled above, so only a comma or semicolon gets here; without
            // the step the loop would stay on it for ever.
            if (to == i)
                ++to; // a separator on its own
            Fill(styles, i, to,
                 IsIniNumber(line.substr(i, to - i)) ? TIniLexer::Number : TIniLexer::Text);
            i = to;
        }
    }
}

} // namespace

int TIniLexer::StyleLine(std::string_view line, int, char* styles) const {
    const size_t n = line.size();
    size_t i = SpanEnd(line, 0, IsSpace);
    Fill(styles, 0, i, Space);
    // A blank line ends here, which also makes reading line[i] below valid.
    if (i == n)
        return 0;
    // These marks start a comment only as the first byte after the indentation; later in the line
    // they belong to the key or value.
    if (line[i] == ';' || line[i] == '#') {
        Fill(styles, i, n, Comment);
    } else if (line[i] == '[') {
        const size_t close = line.find(']', i);
        const size_t to = close == std::string_view::npos ? n : close + 1;
        Fill(styles, i, to, Section);
        // What follows the bracket is styled like a value. For a section left open `to` is the
        // line's end and this does nothing.
        StyleIniValue(line, to, styles);
    } else if (const size_t equals = line.find('=', i); equals != std::string_view::npos) {
        // The first equals sign divides the line and later ones are part of the value: in "a=b=c"
        // the key is "a" and the value "b=c".
        size_t keyEnd = equals;
        while (keyEnd > i && IsSpace(static_cast<unsigned char>(line[keyEnd - 1])))
            --keyEnd;
        // For "name = 5" the key covers 0 to 3, the blank before the sign is space, the sign is at
        // 5 and the value starts at 6. In "=5" the key is empty and nothing is filled.
        Fill(styles, i, keyEnd, Key);
        Fill(styles, keyEnd, equals, Space);
        styles[equals] = static_cast<char>(Symbol);
        StyleIniValue(line, equals + 1, styles);
    } else {
        StyleIniValue(line, i, styles);
    }
    return 0;
}

// ---- SQL

namespace {

// Word lists in lower case, as the SQL lexer compares them.
constexpr const char* kSqlDataTypes =
    "bfile binary_integer blob boolean char character clob date dec decimal double float int "
    "integer interval long mlslabel natural naturaln nchar nclob number numeric nvarchar2 "
    "pls_integer positive positiven raw real rowid smallint timestamp urowid varchar varchar2";
// The pieces of each list are joined into one string, so every piece but the last must end in a
// blank, or two words would run together into one that matches nothing.
constexpr const char* kSqlFunctions =
    "abs acos add_months ascii asin atan atan2 avg bitand ceil chartorowid chr coalesce concat "
    "cos cosh count decode dump exp floor greatest hextoraw initcap instr last_day least length "
    "ln log lower lpad ltrim max min mod months_between new_time next_day nls_initcap nls_lower "
    "nls_upper nullif nvl nvl2 power rawtohex replace round rowidtochar rpad rtrim sign sin "
    "sinh soundex sqrt stddev substr sum sysdate tan tanh to_char to_date to_number translate "
    "trim trunc uid upper user userenv variance vsize";
constexpr const char* kSqlPlSql =
    "autonomous_transaction bulk_rowcount close cursor elsif exception_init exit fetch forall "
    "found isopen loop notfound open pragma raise raise_application_error record ref return "
    "reverse rowcount rowtype serially_reusable sqlcode sqlerrm type while";
constexpr const char* kSqlExceptions =
    "access_into_null case_not_found collection_is_null cursor_already_open dup_val_on_index "
    "invalid_cursor invalid_number login_denied no_data_found not_logged_on program_error "
    "rowtype_mismatch self_is_null storage_error subscript_beyond_count "
    "subscript_outside_limit sys_invalid_rowid timeout_on_resource too_many_rows value_error "
    "zero_divide";
constexpr const char* kSqlPackages =
    "dbms_alert dbms_application_info dbms_ddl dbms_job dbms_lob dbms_lock dbms_output "
    "dbms_pipe dbms_random dbms_rowid dbms_session dbms_sql dbms_transaction dbms_utility "
    "standard utl_file utl_http";

} // namespace

// The answers are string constants, so the pointers stay good for the whole run. A set without a
// list of its own here comes from QScintilla's lexer.
const char* TSqlLexer::keywords(int set) const {
    switch (set) {
    case 2:
        return kSqlPackages;
    case 5:
        return kSqlDataTypes;
    case 6:
        return kSqlFunctions;
    case 7:
        return kSqlPlSql;
    case 8:
        return kSqlExceptions;
    default:
        return QsciLexerSQL::keywords(set);
    }
}

QString TSqlLexer::description(int style) const {
    // Only the package style gets its name here; every other number, valid or not, is answered by
    // the base class.
    if (style == kDefaultPackage)
        return QStringLiteral("Default package");
    return QsciLexerSQL::description(style);
}
