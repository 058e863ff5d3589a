/*
 * Holds the table of file types and builds the syntax highlighter for each. A file name leads
 * through its extension and the matching order to a type index, and the index leads to a row of
 * kFileTypes with its lexer kind and token classes. MakeLexer first gives every style the plain
 * look and then lays the colours and fonts of the token classes over it. TPaneHighlighters keeps
 * the lexers made for one owner, so each is built once, when first asked for. The index ties it
 * all together: it is the row's position in the table and the slot in the lexer cache.
 */
#include "FileTypes.h"

#include "CustomLexers.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerpascal.h>
#include <array>

namespace {

using R = TColourRole;

// Lists every style number from From to To, both included: Styles<3, 6>() gives 3, 4, 5 and 6. It
// fits only ranges in which each number belongs to the same token class, since the numbers between
// the two ends are taken in without being named.
template <int From, int To> constexpr auto Styles() {
    std::array<int, To - From + 1> styles{};
    for (int i = 0; i < static_cast<int>(styles.size()); ++i)
        styles[static_cast<size_t>(i)] = From + i;
    return styles;
}

// Puts the arrays one after the other, at being where the next one starts: parts of three and two
// entries are copied to 0 and 3 and fill an array of five. The comma fold runs from left to right,
// so at has moved on before the next part is copied.
template <size_t... N> constexpr auto Join(const std::array<int, N>&... parts) {
    std::array<int, (N + ...)> joined{};
    size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), joined.begin() + static_cast<ptrdiff_t>(at)),
      at += parts.size()),
     ...);
    return joined;
}

// Scintilla's C++ lexer gives code in inactive preprocessor branches the
// style plus 64; it looks the same as active code here.
template <size_t N> constexpr auto WithInactive(const std::array<int, N>& styles) {
    // The first half holds the styles as given and the second half their inactive twins: {1, 2}
    // becomes {1, 2, 65, 66}. A C++ style listed without this would keep the plain look in
    // inactive branches.
    std::array<int, 2 * N> both{};
    for (size_t i = 0; i < N; ++i) {
        both[i] = styles[i];
        both[N + i] = styles[i] + 64;
    }
    return both;
}

// For token classes that no style of the lexer stands for. Their table entries stay, and
// MakeLexer's loop over the styles does nothing for them.
constexpr std::array<int, 0> kNoStyles{};

// ---- Pascal
using Pas = QsciLexerPascal;
// Compiler directives are grouped with the comments, so both come out navy and italic, unlike C++,
// where directives have a class of their own.
constexpr auto kPasComment =
    std::to_array<int>({Pas::Comment, Pas::CommentParenthesis, Pas::CommentLine, Pas::PreProcessor,
                        Pas::PreProcessorParenthesis});
constexpr auto kPasKey = std::to_array<int>({Pas::Keyword});
constexpr auto kPasNumber = std::to_array<int>({Pas::Number, Pas::HexNumber});
constexpr auto kPasString =
    std::to_array<int>({Pas::SingleQuotedString, Pas::UnclosedString, Pas::Character});
// Inline assembler gets one class without a colour or font of its own, so it looks like ordinary
// code.
constexpr auto kPasAsm = std::to_array<int>({Pas::Asm});
constexpr auto kPasIdentifier = std::to_array<int>({Pas::Identifier});
constexpr auto kPasSpace = std::to_array<int>({Pas::Default});
constexpr auto kPasSymbol = std::to_array<int>({Pas::Operator});
// A field left out of an entry takes the default of TTokenClass. A style should stand in one class
// only: MakeLexer applies the entries in order, so the last one naming it would win.
constexpr auto kPasClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = kPasComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "KeyAttri", .Styles = kPasKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = kPasNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = kPasString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "AsmAttri", .Styles = kPasAsm},
    {.Attribute = "IdentifierAttri", .Styles = kPasIdentifier},
    {.Attribute = "SpaceAttri", .Styles = kPasSpace},
    {.Attribute = "SymbolAttri", .Styles = kPasSymbol},
});

// ---- C++
using Cpp = QsciLexerCPP;
// Documentation keywords and task markers are listed with the comments around them, so they do not
// stand out inside a comment.
constexpr auto kCppComment = WithInactive(std::to_array<int>(
    {Cpp::Comment, Cpp::CommentLine, Cpp::CommentDoc, Cpp::CommentLineDoc, Cpp::CommentDocKeyword,
     Cpp::CommentDocKeywordError, Cpp::PreProcessorComment, Cpp::PreProcessorCommentLineDoc,
     Cpp::TaskMarker}));
constexpr auto kCppDirec = WithInactive(std::to_array<int>({Cpp::PreProcessor}));
// The second keyword set and global classes share the look of the language's keywords; nothing in
// the pane tells the three apart.
constexpr auto kCppKey =
    WithInactive(std::to_array<int>({Cpp::Keyword, Cpp::KeywordSet2, Cpp::GlobalClass}));
constexpr auto kCppNumber = WithInactive(std::to_array<int>({Cpp::Number, Cpp::UserLiteral}));
constexpr auto kCppSpace = WithInactive(std::to_array<int>({Cpp::Default}));
// Escape sequences and regular expressions count as strings, so a literal keeps one look from
// quote to quote.
constexpr auto kCppString = WithInactive(std::to_array<int>(
    {Cpp::DoubleQuotedString, Cpp::SingleQuotedString, Cpp::UnclosedString, Cpp::VerbatimString,
     Cpp::Regex, Cpp::RawString, Cpp::TripleQuotedVerbatimString, Cpp::HashQuotedString,
     Cpp::EscapeSequence}));
constexpr auto kCppIdentifier = WithInactive(std::to_array<int>({Cpp::Identifier, Cpp::UUID}));
constexpr auto kCppSymbol = WithInactive(std::to_array<int>({Cpp::Operator}));
// The names in Attribute are the same across the lexers where the meaning is the same, but the
// looks are set per table: a change to KeyAttri here leaves the Pascal or SQL keywords as they
// are.
constexpr auto kCppClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = kCppComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "DirecAttri", .Styles = kCppDirec, .Fore = R::Navy},
    {.Attribute = "KeyAttri", .Styles = kCppKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = kCppNumber, .Fore = R::Green, .Bold = true},
    // White space is drawn in the background colour.
    {.Attribute = "SpaceAttri", .Styles = kCppSpace, .Fore = R::Window},
    {.Attribute = "StringAttri", .Styles = kCppString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "AsmAttri", .Styles = kNoStyles},
    {.Attribute = "IdentifierAttri", .Styles = kCppIdentifier},
    {.Attribute = "InvalidAttri", .Styles = kNoStyles},
    {.Attribute = "SymbolAttri", .Styles = kCppSymbol},
});

// ---- HTML
using Html = QsciLexerHTML;
// Entities of HTML and of SGML blocks share one look.
constexpr auto kHtmlAnd = std::to_array<int>({Html::Entity, Html::SGMLEntity});
// Server-side script blocks and their contents.
constexpr auto kHtmlAsp =
    Join(std::to_array<int>({Html::ASPAtStart, Html::ASPStart, Html::ASPXCComment}),
         Styles<Html::ASPJavaScriptStart, Html::ASPJavaScriptRegex>(),
         Styles<Html::ASPVBScriptStart, Html::ASPVBScriptUnclosedString>(),
         Styles<Html::ASPPythonStart, Html::ASPPythonIdentifier>());
constexpr auto kHtmlComment =
    std::to_array<int>({Html::HTMLComment, Html::SGMLComment, Html::SGMLParameterComment});
// Known and unknown attributes look alike, whereas unknown tags have a class of their own in
// kHtmlUndefKey.
constexpr auto kHtmlIdentifier = std::to_array<int>({Html::Attribute, Html::UnknownAttribute});
constexpr auto kHtmlKey = std::to_array<int>({Html::Tag, Html::XMLTagEnd, Html::SGMLCommand});
constexpr auto kHtmlSymbol =
    std::to_array<int>({Html::OtherInTag, Html::XMLStart, Html::XMLEnd, Html::SGMLSpecial});
// Errors in SGML blocks share the red, bold look of unknown tags.
constexpr auto kHtmlUndefKey = std::to_array<int>({Html::UnknownTag, Html::SGMLError});
constexpr auto kHtmlValue = std::to_array<int>(
    {Html::HTMLNumber, Html::HTMLDoubleQuotedString, Html::HTMLSingleQuotedString, Html::HTMLValue,
     Html::SGMLDoubleQuotedString, Html::SGMLSingleQuotedString});
// Client-side scripts and PHP are text to this highlighter.
constexpr auto kHtmlText =
    Join(std::to_array<int>({Html::Default, Html::Script, Html::CDATA, Html::PHPStart,
                             Html::SGMLDefault, Html::SGMLParameter, Html::SGMLBlockDefault}),
         Styles<Html::JavaScriptStart, Html::JavaScriptRegex>(),
         Styles<Html::VBScriptStart, Html::VBScriptUnclosedString>(),
         Styles<Html::PythonStart, Html::PythonIdentifier>(),
         Styles<Html::PHPDefault, Html::PHPOperator>());
// ASPAttri is the one class in these tables that sets Back. Its black on yellow is fixed on both
// sides, so it stays the same whatever the palette's text and window colours are.
constexpr auto kHtmlClasses = std::to_array<TTokenClass>({
    {.Attribute = "AndAttri", .Styles = kHtmlAnd, .Fore = R::Black, .Bold = true},
    {.Attribute = "ASPAttri", .Styles = kHtmlAsp, .Fore = R::Black, .Back = R::Yellow},
    {.Attribute = "CommentAttri", .Styles = kHtmlComment, .Fore = R::Gray},
    {.Attribute = "IdentifierAttri", .Styles = kHtmlIdentifier, .Fore = R::Navy},
    {.Attribute = "KeyAttri", .Styles = kHtmlKey, .Fore = R::Teal},
    {.Attribute = "SymbolAttri", .Styles = kHtmlSymbol, .Bold = true},
    {.Attribute = "UndefKeyAttri", .Styles = kHtmlUndefKey, .Fore = R::Red, .Bold = true},
    {.Attribute = "ValueAttri", .Styles = kHtmlValue, .Fore = R::Blue},
    {.Attribute = "SpaceAttri", .Styles = kNoStyles},
    {.Attribute = "TextAttri", .Styles = kHtmlText},
});

// ---- SQL
using Sql = QsciLexerSQL;
constexpr auto kSqlComment =
    std::to_array<int>({Sql::Comment, Sql::CommentLine, Sql::CommentDoc, Sql::PlusComment,
                        Sql::CommentLineHash, Sql::CommentDocKeyword, Sql::CommentDocKeywordError});
// The numbered keyword sets carry no meaning in their names. Which words get this style depends on
// the list TSqlLexer::keywords returns for the set, so the lists and the arrays for sets 5 to 8
// must be changed together.
constexpr auto kSqlDataType = std::to_array<int>({Sql::KeywordSet5});
// Uses the constant from TSqlLexer because QsciLexerSQL has no name for this style.
constexpr auto kSqlPackage = std::to_array<int>({TSqlLexer::kDefaultPackage});
constexpr auto kSqlFunction = std::to_array<int>({Sql::KeywordSet6});
constexpr auto kSqlKey = std::to_array<int>({Sql::Keyword});
constexpr auto kSqlPlSql = std::to_array<int>({Sql::KeywordSet7});
constexpr auto kSqlPlus = std::to_array<int>({Sql::PlusKeyword, Sql::PlusPrompt});
constexpr auto kSqlException = std::to_array<int>({Sql::KeywordSet8});
constexpr auto kSqlNumber = std::to_array<int>({Sql::Number});
// Double-quoted text is drawn as a string here, while the lexer's separate quoted identifier style
// goes with the identifiers below.
constexpr auto kSqlString = std::to_array<int>({Sql::SingleQuotedString, Sql::DoubleQuotedString});
constexpr auto kSqlIdentifier = std::to_array<int>({Sql::Identifier, Sql::QuotedIdentifier});
constexpr auto kSqlSpace = std::to_array<int>({Sql::Default});
constexpr auto kSqlSymbol = std::to_array<int>({Sql::Operator, Sql::QuotedOperator});
// Data types, packages, functions, keywords, PL/SQL and SQL*Plus words are all bold without a
// colour, so they look the same in a pane. They are kept apart so that each can be given its own
// look; only exceptions differ, being italic.
constexpr auto kSqlClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = kSqlComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "DataTypeAttri", .Styles = kSqlDataType, .Bold = true},
    {.Attribute = "DefaultPackageAttri", .Styles = kSqlPackage, .Bold = true},
    {.Attribute = "FunctionAttri", .Styles = kSqlFunction, .Bold = true},
    {.Attribute = "KeyAttri", .Styles = kSqlKey, .Bold = true},
    {.Attribute = "PLSQLAttri", .Styles = kSqlPlSql, .Bold = true},
    {.Attribute = "SQLPlusAttri", .Styles = kSqlPlus, .Bold = true},
    {.Attribute = "ExceptionAttri", .Styles = kSqlException, .Italic = true},
    {.Attribute = "NumberAttri", .Styles = kSqlNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = kSqlString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "IdentifierAttri", .Styles = kSqlIdentifier},
    {.Attribute = "SpaceAttri", .Styles = kSqlSpace},
    {.Attribute = "SymbolAttri", .Styles = kSqlSymbol},
    {.Attribute = "VariableAttri", .Styles = kNoStyles},
});

// ---- BAT, a lexer of our own
using Bat = TBatLexer;
constexpr auto kBatComment = std::to_array<int>({Bat::Comment});
constexpr auto kBatKey = std::to_array<int>({Bat::Key});
constexpr auto kBatNumber = std::to_array<int>({Bat::Number});
constexpr auto kBatVariable = std::to_array<int>({Bat::Variable});
constexpr auto kBatIdentifier = std::to_array<int>({Bat::Identifier});
constexpr auto kBatSpace = std::to_array<int>({Bat::Space});
// Covers all six styles of TBatLexer. Batch has no entry for strings or symbols because that lexer
// has no such styles.
constexpr auto kBatClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = kBatComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "KeyAttri", .Styles = kBatKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = kBatNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "VariableAttri", .Styles = kBatVariable, .Fore = R::Green},
    {.Attribute = "IdentifierAttri", .Styles = kBatIdentifier},
    {.Attribute = "SpaceAttri", .Styles = kBatSpace},
});

// ---- INI, a lexer of our own
using Ini = TIniLexer;
constexpr auto kIniComment = std::to_array<int>({Ini::Comment});
constexpr auto kIniSection = std::to_array<int>({Ini::Section});
constexpr auto kIniNumber = std::to_array<int>({Ini::Number});
constexpr auto kIniString = std::to_array<int>({Ini::String});
constexpr auto kIniText = std::to_array<int>({Ini::Text});
constexpr auto kIniKey = std::to_array<int>({Ini::Key});
constexpr auto kIniSpace = std::to_array<int>({Ini::Space});
constexpr auto kIniSymbol = std::to_array<int>({Ini::Symbol});
// All eight styles of TIniLexer have an entry. A style added to the lexer would still be drawn,
// but as plain text until it is listed here.
constexpr auto kIniClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = kIniComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "SectionAttri", .Styles = kIniSection, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = kIniNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = kIniString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "TextAttri", .Styles = kIniText},
    {.Attribute = "KeyAttri", .Styles = kIniKey},
    {.Attribute = "SpaceAttri", .Styles = kIniSpace},
    {.Attribute = "SymbolAttri", .Styles = kIniSymbol},
});

// ---- Text and Assembly, lexers of our own
using Txt = TTextLexer;
constexpr auto kTxtComment = std::to_array<int>({Txt::Comment});
constexpr auto kTxtKey = std::to_array<int>({Txt::Key});
constexpr auto kTxtNumber = std::to_array<int>({Txt::Number});
constexpr auto kTxtString = std::to_array<int>({Txt::String});
constexpr auto kTxtIdentifier = std::to_array<int>({Txt::Identifier});
constexpr auto kTxtSpace = std::to_array<int>({Txt::Space});
constexpr auto kTxtSymbol = std::to_array<int>({Txt::Symbol});
// TTextLexer and TAsmLexer number their styles alike, yet each has its own arrays and table, as
// their looks differ.
constexpr auto kTxtClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = kTxtComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "KeyAttri", .Styles = kTxtKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = kTxtNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = kTxtString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "IdentifierAttri", .Styles = kTxtIdentifier},
    {.Attribute = "SpaceAttri", .Styles = kTxtSpace},
    {.Attribute = "SymbolAttri", .Styles = kTxtSymbol},
});

using Asm = TAsmLexer;
constexpr auto kAsmComment = std::to_array<int>({Asm::Comment});
constexpr auto kAsmIdentifier = std::to_array<int>({Asm::Identifier});
constexpr auto kAsmKey = std::to_array<int>({Asm::Key});
constexpr auto kAsmNumber = std::to_array<int>({Asm::Number});
constexpr auto kAsmString = std::to_array<int>({Asm::String});
constexpr auto kAsmSpace = std::to_array<int>({Asm::Space});
constexpr auto kAsmSymbol = std::to_array<int>({Asm::Symbol});
// Here identifiers are bold as well, so keywords are set apart by their maroon colour, which they
// share with strings.
constexpr auto kAsmClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = kAsmComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "IdentifierAttri", .Styles = kAsmIdentifier, .Bold = true},
    {.Attribute = "KeyAttri", .Styles = kAsmKey, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = kAsmNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = kAsmString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "SpaceAttri", .Styles = kAsmSpace},
    {.Attribute = "SymbolAttri", .Styles = kAsmSymbol},
});

using L = TLexerKind;
// A row's position must equal its leading number, since Type picks rows by position. The
// lower-case patterns in the filter text matter: TypeForFileName lower-cases the extension and
// then compares exactly, so ".pas" is found in "(*.pas,*.inc)" but not in "*.PAS". The last two
// strings serve the open dialog alone; Assembly leaves them empty and so is recognised by name
// without being offered there. A new row also needs a place in kMatchingOrder and a slot in
// FLexers.
constexpr auto kFileTypes = std::to_array<TFileType>({
    {0, "(none)", "", "", L::None, {}, "All File", "*.*"},
    {1, "Pascal", "SynPas", "Pascal files (*.pas,*.inc)|*.PAS;*.INC;*.dpr", L::Pascal, kPasClasses,
     "Pascal", "*.pas; *.dpr"},
    {2, "C++", "SynCpp", "C++ files (*.cpp,*.h,*.hpp)|*.CPP;*.H;*.HPP", L::Cpp, kCppClasses, "C++",
     "*.cpp;*.c;*.h;*.hpp;*.bpr"},
    {3, "HTML", "SynHTML", "HTML Document (*.htm,*.html)|*.htm;*.html", L::Html, kHtmlClasses,
     "HTML", "*.htm;*.html"},
    {4, "SQL", "SynSQL", "SQL files (*.sql)|*.sql", L::Sql, kSqlClasses, "SQL", "*.sql"},
    {5, "BAT", "SynBat", "MS-DOS Batch Files (*.bat)|*.bat", L::Batch, kBatClasses, "BAT", "*.bat"},
    {6, "INI", "SynIni", "INI Files (*.ini)|*.ini", L::Ini, kIniClasses, "INI", "*.ini"},
    {7, "Text", "SynText", "Text files (*.txt)|*.txt", L::Text, kTxtClasses, "Text", "*.txt"},
    {8, "Assembly", "SynAsm", "x86 Assembly Files (*.asm)|*.ASM", L::Assembly, kAsmClasses, "", ""},
});

// The order in which the main form creates its highlighters.
constexpr auto kMatchingOrder = std::to_array<int>({1, 7, 6, 5, 8, 2, 3, 4});

// The parent owns the new lexer. The switch has no default, so a compiler can warn when a new kind
// is not handled.
QsciLexer* NewLexer(TLexerKind kind, QObject* parent) {
    switch (kind) {
    case L::Pascal:
        return new QsciLexerPascal(parent);
    case L::Cpp:
        return new QsciLexerCPP(parent);
    case L::Html:
        return new QsciLexerHTML(parent);
    case L::Sql:
        return new TSqlLexer(parent);
    case L::Batch:
        return new TBatLexer(parent);
    case L::Ini:
        return new TIniLexer(parent);
    case L::Text:
        return new TTextLexer(parent);
    case L::Assembly:
        return new TAsmLexer(parent);
    // No lexer means no highlighting; MakeLexer hands the null pointer on to its caller.
    case L::None:
        break;
    }
    return nullptr;
}

// Family and size come from base. All three properties are set outright, so a bold or underlined
// base font does not show through.
QFont StyledFont(const QFont& base, bool bold, bool italic) {
    QFont font = base;
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(false);
    return font;
}

} // namespace

namespace FileTypes {

// The span refers to a table that lasts as long as the program, so callers may keep it.
std::span<const TFileType> All() {
    return kFileTypes;
}

const TFileType& Type(int index) {
    // An index out of range gets the "(none)" row, so the reference returned is valid for any
    // number, including a negative one.
    if (index < 0 || index >= static_cast<int>(kFileTypes.size()))
        return kFileTypes[kNone];
    return kFileTypes[static_cast<size_t>(index)];
}

std::span<const int> MatchingOrder() {
    return kMatchingOrder;
}

QString Extension(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf('/');
    const qsizetype dot = fileName.lastIndexOf('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension, "a.b/c.txt" has
    // ".txt". With neither character both positions are -1 and the result is empty. Only the last
    // dot counts, so "x.tar.gz" gives ".gz".
    return dot > slash ? fileName.mid(dot) : QString();
}

int TypeForFileName(const QString& fileName) {
    QString ext = Extension(fileName);
    if (ext.isEmpty())
        return kNone;
    // Folds only A to Z, which keeps the result independent of the locale: ".PAS" becomes ".pas".
    for (QChar& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() - 'A' + 'a');
    // The extension may match anywhere in the filter text, so the beginning of a listed one is
    // enough: ".c" is found in "*.cpp". That makes the order matter: ".h" also occurs in "*.htm",
    // but C++ is tried before HTML and wins.
    for (int index : kMatchingOrder)
        if (QString::fromLatin1(Type(index).Filter).contains(ext, Qt::CaseSensitive))
            return index;
    return kNone;
}

QString OpenDialogFilter() {
    QStringList filters;
    for (const TFileType& type : kFileTypes) {
        if (type.OpenCaption.empty())
            continue;
        QString patterns = QString::fromLatin1(type.OpenPatterns);
        // Qt separates patterns by spaces. "*.pas; *.dpr" is left with two spaces here, which
        // simplified() below reduces to one, giving "Pascal (*.pas *.dpr)".
        patterns.replace(';', ' ');
        // "*.*" means every file there; here it would hide names without a dot.
        if (patterns.trimmed() == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(type.OpenCaption),
                                                 patterns.simplified());
    }
    // Qt expects two semicolons between the filters of a dialog.
    return filters.join(QStringLiteral(";;"));
}

QColor Colour(TColourRole role, const QPalette& palette) {
    switch (role) {
    case R::Window:
        // The Active group is named so that a pane keeps its colours when its window loses the
        // focus. Only this role and WindowText follow the palette; the others are fixed.
        return palette.color(QPalette::Active, QPalette::Base);
    case R::WindowText:
        return palette.color(QPalette::Active, QPalette::Text);
    case R::Navy:
        return QColor(0x00, 0x00, 0x80);
    case R::Green:
        return QColor(0x00, 0x80, 0x00);
    case R::Maroon:
        return QColor(0x80, 0x00, 0x00);
    case R::Teal:
        return QColor(0x00, 0x80, 0x80);
    case R::Gray:
        return QColor(0x80, 0x80, 0x80);
    case R::Red:
        return QColor(0xFF, 0x00, 0x00);
    case R::Blue:
        return QColor(0x00, 0x00, 0xFF);
    case R::Yellow:
        return QColor(0xFF, 0xFF, 0x00);
    case R::Black:
        return QColor(0x00, 0x00, 0x00);
    }
    // Reached only by a value that is no enumerator; the colour returned is invalid.
    return {};
}

QsciLexer* MakeLexer(int index, const QPalette& palette, QObject* parent) {
    const TFileType& type = Type(index);
    // An index out of range ends here as well, as Type turns it into the row without a lexer.
    QsciLexer* lexer = NewLexer(type.Lexer, parent);
    if (!lexer)
        return nullptr;
    const QColor window = Colour(R::Window, palette);
    const QColor text = Colour(R::WindowText, palette);
    // Taken from the lexer's own default font before that is replaced; every font set below
    // derives from it.
    const QFont plain = StyledFont(lexer->defaultFont(), false, false);
    lexer->setDefaultColor(text);
    lexer->setDefaultPaper(window);
    lexer->setDefaultFont(plain);
    // Everything the table does not name is plain text.
    for (int style = 0; style < 256; ++style) {
        // An empty description is how a lexer says it has no style of that number.
        if (lexer->description(style).isEmpty())
            continue;
        lexer->setColor(text, style);
        lexer->setPaper(window, style);
        lexer->setFont(plain, style);
        // Keeps a style's background from running on past the end of the line to the pane's edge.
        lexer->setEolFill(false, style);
    }
    // Must follow the loop above, which would otherwise reset these styles to plain text. Bold and
    // italic are applied to plain, so every token keeps the same family and size.
    for (const TTokenClass& token : type.Classes)
        for (int style : token.Styles) {
            lexer->setColor(Colour(token.Fore, palette), style);
            lexer->setPaper(Colour(token.Back, palette), style);
            lexer->setFont(StyledFont(plain, token.Bold, token.Italic), style);
        }
    return lexer;
}

} // namespace FileTypes

QsciLexer* TPaneHighlighters::Lexer(int index) {
    // A null pointer stands for no highlighting, as for files of no known type.
    if (index <= FileTypes::kNone || index >= static_cast<int>(FLexers.size()))
        return nullptr;
    // The cache is indexed by type, so adding a row to kFileTypes without widening FLexers stops
    // the build here.
    static_assert(std::tuple_size_v<decltype(FLexers)> == kFileTypes.size());
    // A reference to the slot, so the assignment below fills the cache itself.
    QsciLexer*& lexer = FLexers[static_cast<size_t>(index)];
    const auto* widget = qobject_cast<const QWidget*>(FOwner);
    const QPalette palette = widget ? widget->palette() : QGuiApplication::palette();
    // The palette counts only when the lexer is made; one already in the cache keeps the colours
    // it was given. FOwner becomes the lexer's parent and deletes it.
    if (!lexer)
        lexer = FileTypes::MakeLexer(index, palette, FOwner);
    return lexer;
}
