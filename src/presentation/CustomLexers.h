#pragma once

#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexersql.h>
#include <string_view>

// A lexer that styles the bytes Scintilla asks for, line by line, carrying a
// state from one line to the next in the line state, so only the part of the
// text that is shown (and what lies above it) is ever styled.
class TLineLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    using QsciLexerCustom::QsciLexerCustom;
    void styleText(int start, int end) override;

protected:
    // Styles one line (without its break) into `styles`, one byte per byte,
    // from the state the line above ended in; returns the state at its end.
    virtual int StyleLine(std::string_view line, int state, char* styles) const = 0;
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
