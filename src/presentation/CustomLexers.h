#pragma once

#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexersql.h>
#include <string_view>
#include <utility>
#include <vector>

// A lexer that styles the bytes Scintilla asks for, line by line, carrying a
// state from one line to the next in the line state, so only the part of the
// text that is shown (and what lies above it) is ever styled.
//
// A jump far down the text would style everything above what it shows. Those
// lines are only followed for the state they end in, which costs a fraction,
// and styled when they are shown (the pane asks, StyleSkippedLines).
class TLineLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    using QsciLexerCustom::QsciLexerCustom;
    void styleText(int start, int end) override;
    // Styles the lines among first..last (0-based) that a jump passed over.
    void StyleSkippedLines(long first, long last);
    // For a document shown anew, styled again from its start.
    void ForgetSkipped() { FSkipped.clear(); }

protected:
    // Styles one line (without its break) into `styles`, one byte per byte,
    // from the state the line above ended in; returns the state at its end.
    virtual int StyleLine(std::string_view line, int state, char* styles) const = 0;
    // What StyleLine returns for the line, without styling it.
    virtual int LineEndState(std::string_view line, int state) const;

private:
    void StyleRange(long start, long end);
    void SkipLines(long start, long end);
    void ForgetSkippedFrom(long line);

    // Lines passed over, [first, end) ranges in ascending order, all below
    // where the editor's styling has reached.
    std::vector<std::pair<long, long>> FSkipped;
};

// Plain text: Pascal and C comments, numbers, double-quoted strings and the
// program's own names as keywords.
class TTextLexer : public TLineLexer {
    Q_OBJECT
public:
    enum { Space, Comment, Identifier, Key, Number, String, Symbol };
    using TLineLexer::TLineLexer;
    const char* language() const override { return "Text"; }
    QString description(int style) const override;
    static bool IsKeyword(std::string_view word);

protected:
    int StyleLine(std::string_view line, int state, char* styles) const override;
    int LineEndState(std::string_view line, int state) const override;
};

// x86 assembly: ";" comments, identifiers, mnemonics and directives as
// keywords (in any case), numbers and quoted strings.
class TAsmLexer : public TLineLexer {
    Q_OBJECT
public:
    enum { Space, Comment, Identifier, Key, Number, String, Symbol };
    using TLineLexer::TLineLexer;
    const char* language() const override { return "Assembly"; }
    QString description(int style) const override;
    static bool IsKeyword(std::string_view word);

protected:
    int StyleLine(std::string_view line, int state, char* styles) const override;
    int LineEndState(std::string_view, int) const override { return 0; }
};

// Batch files: "rem" and "::" comment lines, the commands and words of the
// command interpreter as keywords (in any case), variables, and numbers.
class TBatLexer : public TLineLexer {
    Q_OBJECT
public:
    enum { Space, Comment, Key, Identifier, Number, Variable };
    using TLineLexer::TLineLexer;
    const char* language() const override { return "Batch"; }
    QString description(int style) const override;
    static bool IsKeyword(std::string_view word);

protected:
    int StyleLine(std::string_view line, int state, char* styles) const override;
    int LineEndState(std::string_view, int) const override { return 0; }
};

// INI files: ";" and "#" comment lines, section headers, keys, and values
// whose numbers and quoted strings stand out from the rest of the text.
class TIniLexer : public TLineLexer {
    Q_OBJECT
public:
    enum { Space, Comment, Section, Key, Symbol, Text, Number, String };
    using TLineLexer::TLineLexer;
    const char* language() const override { return "INI"; }
    QString description(int style) const override;

protected:
    int StyleLine(std::string_view line, int state, char* styles) const override;
    int LineEndState(std::string_view, int) const override { return 0; }
};

// SQL with word lists of its own for data types, functions, PL/SQL words,
// exceptions and the standard packages, each in a style of its own.
class TSqlLexer : public QsciLexerSQL {
    Q_OBJECT
public:
    // The second word list's style, which the base class leaves unnamed.
    static constexpr int kDefaultPackage = 16;
    using QsciLexerSQL::QsciLexerSQL;
    const char* keywords(int set) const override;
    QString description(int style) const override;
};
