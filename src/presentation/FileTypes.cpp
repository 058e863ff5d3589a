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

template <int From, int To> constexpr auto Styles() {
    std::array<int, To - From + 1> styles{};
    for (int i = 0; i < static_cast<int>(styles.size()); ++i)
        styles[static_cast<size_t>(i)] = From + i;
    return styles;
}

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
    std::array<int, 2 * N> both{};
    for (size_t i = 0; i < N; ++i) {
        both[i] = styles[i];
        both[N + i] = styles[i] + 64;
    }
    return both;
}

constexpr std::array<int, 0> noStyles{};

// ---- Pascal
using Pas = QsciLexerPascal;
constexpr auto pasComment =
    std::to_array<int>({Pas::Comment, Pas::CommentParenthesis, Pas::CommentLine, Pas::PreProcessor,
                        Pas::PreProcessorParenthesis});
constexpr auto pasKey = std::to_array<int>({Pas::Keyword});
constexpr auto pasNumber = std::to_array<int>({Pas::Number, Pas::HexNumber});
constexpr auto pasString =
    std::to_array<int>({Pas::SingleQuotedString, Pas::UnclosedString, Pas::Character});
constexpr auto pasAsm = std::to_array<int>({Pas::Asm});
constexpr auto pasIdentifier = std::to_array<int>({Pas::Identifier});
constexpr auto pasSpace = std::to_array<int>({Pas::Default});
constexpr auto pasSymbol = std::to_array<int>({Pas::Operator});
constexpr auto pasClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = pasComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "KeyAttri", .Styles = pasKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = pasNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = pasString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "AsmAttri", .Styles = pasAsm},
    {.Attribute = "IdentifierAttri", .Styles = pasIdentifier},
    {.Attribute = "SpaceAttri", .Styles = pasSpace},
    {.Attribute = "SymbolAttri", .Styles = pasSymbol},
});

// ---- C++
using Cpp = QsciLexerCPP;
constexpr auto cppComment = WithInactive(std::to_array<int>(
    {Cpp::Comment, Cpp::CommentLine, Cpp::CommentDoc, Cpp::CommentLineDoc, Cpp::CommentDocKeyword,
     Cpp::CommentDocKeywordError, Cpp::PreProcessorComment, Cpp::PreProcessorCommentLineDoc,
     Cpp::TaskMarker}));
constexpr auto cppDirec = WithInactive(std::to_array<int>({Cpp::PreProcessor}));
constexpr auto cppKey =
    WithInactive(std::to_array<int>({Cpp::Keyword, Cpp::KeywordSet2, Cpp::GlobalClass}));
constexpr auto cppNumber = WithInactive(std::to_array<int>({Cpp::Number, Cpp::UserLiteral}));
constexpr auto cppSpace = WithInactive(std::to_array<int>({Cpp::Default}));
constexpr auto cppString = WithInactive(std::to_array<int>(
    {Cpp::DoubleQuotedString, Cpp::SingleQuotedString, Cpp::UnclosedString, Cpp::VerbatimString,
     Cpp::Regex, Cpp::RawString, Cpp::TripleQuotedVerbatimString, Cpp::HashQuotedString,
     Cpp::EscapeSequence}));
constexpr auto cppIdentifier = WithInactive(std::to_array<int>({Cpp::Identifier, Cpp::UUID}));
constexpr auto cppSymbol = WithInactive(std::to_array<int>({Cpp::Operator}));
constexpr auto cppClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = cppComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "DirecAttri", .Styles = cppDirec, .Fore = R::Navy},
    {.Attribute = "KeyAttri", .Styles = cppKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = cppNumber, .Fore = R::Green, .Bold = true},
    // White space is drawn in the background colour.
    {.Attribute = "SpaceAttri", .Styles = cppSpace, .Fore = R::Window},
    {.Attribute = "StringAttri", .Styles = cppString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "AsmAttri", .Styles = noStyles},
    {.Attribute = "IdentifierAttri", .Styles = cppIdentifier},
    {.Attribute = "InvalidAttri", .Styles = noStyles},
    {.Attribute = "SymbolAttri", .Styles = cppSymbol},
});

// ---- HTML
using Html = QsciLexerHTML;
constexpr auto htmlAnd = std::to_array<int>({Html::Entity, Html::SGMLEntity});
// Server-side script blocks and their contents.
constexpr auto htmlAsp =
    Join(std::to_array<int>({Html::ASPAtStart, Html::ASPStart, Html::ASPXCComment}),
         Styles<Html::ASPJavaScriptStart, Html::ASPJavaScriptRegex>(),
         Styles<Html::ASPVBScriptStart, Html::ASPVBScriptUnclosedString>(),
         Styles<Html::ASPPythonStart, Html::ASPPythonIdentifier>());
constexpr auto htmlComment =
    std::to_array<int>({Html::HTMLComment, Html::SGMLComment, Html::SGMLParameterComment});
constexpr auto htmlIdentifier = std::to_array<int>({Html::Attribute, Html::UnknownAttribute});
constexpr auto htmlKey = std::to_array<int>({Html::Tag, Html::XMLTagEnd, Html::SGMLCommand});
constexpr auto htmlSymbol =
    std::to_array<int>({Html::OtherInTag, Html::XMLStart, Html::XMLEnd, Html::SGMLSpecial});
constexpr auto htmlUndefKey = std::to_array<int>({Html::UnknownTag, Html::SGMLError});
constexpr auto htmlValue = std::to_array<int>(
    {Html::HTMLNumber, Html::HTMLDoubleQuotedString, Html::HTMLSingleQuotedString, Html::HTMLValue,
     Html::SGMLDoubleQuotedString, Html::SGMLSingleQuotedString});
// Client-side scripts and PHP are text to this highlighter.
constexpr auto htmlText =
    Join(std::to_array<int>({Html::Default, Html::Script, Html::CDATA, Html::PHPStart,
                             Html::SGMLDefault, Html::SGMLParameter, Html::SGMLBlockDefault}),
         Styles<Html::JavaScriptStart, Html::JavaScriptRegex>(),
         Styles<Html::VBScriptStart, Html::VBScriptUnclosedString>(),
         Styles<Html::PythonStart, Html::PythonIdentifier>(),
         Styles<Html::PHPDefault, Html::PHPOperator>());
constexpr auto htmlClasses = std::to_array<TTokenClass>({
    {.Attribute = "AndAttri", .Styles = htmlAnd, .Fore = R::Black, .Bold = true},
    {.Attribute = "ASPAttri", .Styles = htmlAsp, .Fore = R::Black, .Back = R::Yellow},
    {.Attribute = "CommentAttri", .Styles = htmlComment, .Fore = R::Gray},
    {.Attribute = "IdentifierAttri", .Styles = htmlIdentifier, .Fore = R::Navy},
    {.Attribute = "KeyAttri", .Styles = htmlKey, .Fore = R::Teal},
    {.Attribute = "SymbolAttri", .Styles = htmlSymbol, .Bold = true},
    {.Attribute = "UndefKeyAttri", .Styles = htmlUndefKey, .Fore = R::Red, .Bold = true},
    {.Attribute = "ValueAttri", .Styles = htmlValue, .Fore = R::Blue},
    {.Attribute = "SpaceAttri", .Styles = noStyles},
    {.Attribute = "TextAttri", .Styles = htmlText},
});

// ---- SQL
using Sql = QsciLexerSQL;
constexpr auto sqlComment =
    std::to_array<int>({Sql::Comment, Sql::CommentLine, Sql::CommentDoc, Sql::PlusComment,
                        Sql::CommentLineHash, Sql::CommentDocKeyword, Sql::CommentDocKeywordError});
constexpr auto sqlDataType = std::to_array<int>({Sql::KeywordSet5});
constexpr auto sqlPackage = std::to_array<int>({TSqlLexer::DefaultPackage});
constexpr auto sqlFunction = std::to_array<int>({Sql::KeywordSet6});
constexpr auto sqlKey = std::to_array<int>({Sql::Keyword});
constexpr auto sqlPlSql = std::to_array<int>({Sql::KeywordSet7});
constexpr auto sqlPlus = std::to_array<int>({Sql::PlusKeyword, Sql::PlusPrompt});
constexpr auto sqlException = std::to_array<int>({Sql::KeywordSet8});
constexpr auto sqlNumber = std::to_array<int>({Sql::Number});
constexpr auto sqlString = std::to_array<int>({Sql::SingleQuotedString, Sql::DoubleQuotedString});
constexpr auto sqlIdentifier = std::to_array<int>({Sql::Identifier, Sql::QuotedIdentifier});
constexpr auto sqlSpace = std::to_array<int>({Sql::Default});
constexpr auto sqlSymbol = std::to_array<int>({Sql::Operator, Sql::QuotedOperator});
constexpr auto sqlClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = sqlComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "DataTypeAttri", .Styles = sqlDataType, .Bold = true},
    {.Attribute = "DefaultPackageAttri", .Styles = sqlPackage, .Bold = true},
    {.Attribute = "FunctionAttri", .Styles = sqlFunction, .Bold = true},
    {.Attribute = "KeyAttri", .Styles = sqlKey, .Bold = true},
    {.Attribute = "PLSQLAttri", .Styles = sqlPlSql, .Bold = true},
    {.Attribute = "SQLPlusAttri", .Styles = sqlPlus, .Bold = true},
    {.Attribute = "ExceptionAttri", .Styles = sqlException, .Italic = true},
    {.Attribute = "NumberAttri", .Styles = sqlNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = sqlString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "IdentifierAttri", .Styles = sqlIdentifier},
    {.Attribute = "SpaceAttri", .Styles = sqlSpace},
    {.Attribute = "SymbolAttri", .Styles = sqlSymbol},
    {.Attribute = "VariableAttri", .Styles = noStyles},
});

// ---- BAT, a lexer of our own
using Bat = TBatLexer;
constexpr auto batComment = std::to_array<int>({Bat::Comment});
constexpr auto batKey = std::to_array<int>({Bat::Key});
constexpr auto batNumber = std::to_array<int>({Bat::Number});
constexpr auto batVariable = std::to_array<int>({Bat::Variable});
constexpr auto batIdentifier = std::to_array<int>({Bat::Identifier});
constexpr auto batSpace = std::to_array<int>({Bat::Space});
constexpr auto batClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = batComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "KeyAttri", .Styles = batKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = batNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "VariableAttri", .Styles = batVariable, .Fore = R::Green},
    {.Attribute = "IdentifierAttri", .Styles = batIdentifier},
    {.Attribute = "SpaceAttri", .Styles = batSpace},
});

// ---- INI, a lexer of our own
using Ini = TIniLexer;
constexpr auto iniComment = std::to_array<int>({Ini::Comment});
constexpr auto iniSection = std::to_array<int>({Ini::Section});
constexpr auto iniNumber = std::to_array<int>({Ini::Number});
constexpr auto iniString = std::to_array<int>({Ini::String});
constexpr auto iniText = std::to_array<int>({Ini::Text});
constexpr auto iniKey = std::to_array<int>({Ini::Key});
constexpr auto iniSpace = std::to_array<int>({Ini::Space});
constexpr auto iniSymbol = std::to_array<int>({Ini::Symbol});
constexpr auto iniClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = iniComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "SectionAttri", .Styles = iniSection, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = iniNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = iniString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "TextAttri", .Styles = iniText},
    {.Attribute = "KeyAttri", .Styles = iniKey},
    {.Attribute = "SpaceAttri", .Styles = iniSpace},
    {.Attribute = "SymbolAttri", .Styles = iniSymbol},
});

// ---- Text and Assembly, lexers of our own
using Txt = TTextLexer;
constexpr auto txtComment = std::to_array<int>({Txt::Comment});
constexpr auto txtKey = std::to_array<int>({Txt::Key});
constexpr auto txtNumber = std::to_array<int>({Txt::Number});
constexpr auto txtString = std::to_array<int>({Txt::String});
constexpr auto txtIdentifier = std::to_array<int>({Txt::Identifier});
constexpr auto txtSpace = std::to_array<int>({Txt::Space});
constexpr auto txtSymbol = std::to_array<int>({Txt::Symbol});
constexpr auto txtClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = txtComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "KeyAttri", .Styles = txtKey, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = txtNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = txtString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "IdentifierAttri", .Styles = txtIdentifier},
    {.Attribute = "SpaceAttri", .Styles = txtSpace},
    {.Attribute = "SymbolAttri", .Styles = txtSymbol},
});

using Asm = TAsmLexer;
constexpr auto asmComment = std::to_array<int>({Asm::Comment});
constexpr auto asmIdentifier = std::to_array<int>({Asm::Identifier});
constexpr auto asmKey = std::to_array<int>({Asm::Key});
constexpr auto asmNumber = std::to_array<int>({Asm::Number});
constexpr auto asmString = std::to_array<int>({Asm::String});
constexpr auto asmSpace = std::to_array<int>({Asm::Space});
constexpr auto asmSymbol = std::to_array<int>({Asm::Symbol});
constexpr auto asmClasses = std::to_array<TTokenClass>({
    {.Attribute = "CommentAttri", .Styles = asmComment, .Fore = R::Navy, .Italic = true},
    {.Attribute = "IdentifierAttri", .Styles = asmIdentifier, .Bold = true},
    {.Attribute = "KeyAttri", .Styles = asmKey, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "NumberAttri", .Styles = asmNumber, .Fore = R::Green, .Bold = true},
    {.Attribute = "StringAttri", .Styles = asmString, .Fore = R::Maroon, .Bold = true},
    {.Attribute = "SpaceAttri", .Styles = asmSpace},
    {.Attribute = "SymbolAttri", .Styles = asmSymbol},
});

using L = TLexerKind;
constexpr auto fileTypes = std::to_array<TFileType>({
    {0, "(none)", "", "", L::None, {}, "All File", "*.*"},
    {1, "Pascal", "SynPas", "Pascal files (*.pas,*.inc)|*.PAS;*.INC;*.dpr", L::Pascal, pasClasses,
     "Pascal", "*.pas; *.dpr"},
    {2, "C++", "SynCpp", "C++ files (*.cpp,*.h,*.hpp)|*.CPP;*.H;*.HPP", L::Cpp, cppClasses, "C++",
     "*.cpp;*.c;*.h;*.hpp;*.bpr"},
    {3, "HTML", "SynHTML", "HTML Document (*.htm,*.html)|*.htm;*.html", L::Html, htmlClasses,
     "HTML", "*.htm;*.html"},
    {4, "SQL", "SynSQL", "SQL files (*.sql)|*.sql", L::Sql, sqlClasses, "SQL", "*.sql"},
    {5, "BAT", "SynBat", "MS-DOS Batch Files (*.bat)|*.bat", L::Batch, batClasses, "BAT", "*.bat"},
    {6, "INI", "SynIni", "INI Files (*.ini)|*.ini", L::Ini, iniClasses, "INI", "*.ini"},
    {7, "Text", "SynText", "Text files (*.txt)|*.txt", L::Text, txtClasses, "Text", "*.txt"},
    {8, "Assembly", "SynAsm", "x86 Assembly Files (*.asm)|*.ASM", L::Assembly, asmClasses, "", ""},
});

// The order in which the main form creates its highlighters.
constexpr auto matchingOrder = std::to_array<int>({1, 7, 6, 5, 8, 2, 3, 4});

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
    case L::None:
        break;
    }
    return nullptr;
}

QFont StyledFont(const QFont& base, bool bold, bool italic) {
    QFont font = base;
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(false);
    return font;
}

} // namespace

namespace FileTypes {

std::span<const TFileType> All() {
    return fileTypes;
}

const TFileType& Type(int index) {
    if (index < 0 || index >= static_cast<int>(fileTypes.size()))
        return fileTypes[None];
    return fileTypes[static_cast<size_t>(index)];
}

std::span<const int> MatchingOrder() {
    return matchingOrder;
}

QString Extension(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf('/');
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > slash ? fileName.mid(dot) : QString();
}

int TypeForFileName(const QString& fileName) {
    QString ext = Extension(fileName);
    if (ext.isEmpty())
        return None;
    for (QChar& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() - 'A' + 'a');
    for (int index : matchingOrder)
        if (QString::fromLatin1(Type(index).Filter).contains(ext, Qt::CaseSensitive))
            return index;
    return None;
}

QString OpenDialogFilter() {
    QStringList filters;
    for (const TFileType& type : fileTypes) {
        if (type.OpenCaption.empty())
            continue;
        QString patterns = QString::fromLatin1(type.OpenPatterns);
        patterns.replace(';', ' ');
        // "*.*" means every file there; here it would hide names without a dot.
        if (patterns.trimmed() == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(type.OpenCaption),
                                                 patterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}

QColor Colour(TColourRole role, const QPalette& palette) {
    switch (role) {
    case R::Window:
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
    return {};
}

QsciLexer* MakeLexer(int index, const QPalette& palette, QObject* parent) {
    const TFileType& type = Type(index);
    QsciLexer* lexer = NewLexer(type.Lexer, parent);
    if (!lexer)
        return nullptr;
    const QColor window = Colour(R::Window, palette);
    const QColor text = Colour(R::WindowText, palette);
    const QFont plain = StyledFont(lexer->defaultFont(), false, false);
    lexer->setDefaultColor(text);
    lexer->setDefaultPaper(window);
    lexer->setDefaultFont(plain);
    // Everything the table does not name is plain text.
    for (int style = 0; style < 256; ++style) {
        if (lexer->description(style).isEmpty())
            continue;
        lexer->setColor(text, style);
        lexer->setPaper(window, style);
        lexer->setFont(plain, style);
        lexer->setEolFill(false, style);
    }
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
    if (index <= FileTypes::None || index >= static_cast<int>(FLexers.size()))
        return nullptr;
    static_assert(std::tuple_size_v<decltype(FLexers)> == fileTypes.size());
    QsciLexer*& lexer = FLexers[static_cast<size_t>(index)];
    const auto* widget = qobject_cast<const QWidget*>(FOwner);
    const QPalette palette = widget ? widget->palette() : QGuiApplication::palette();
    if (!lexer)
        lexer = FileTypes::MakeLexer(index, palette, FOwner);
    return lexer;
}
