#pragma once

#include <QString>
#include <array>
#include <span>
#include <string_view>

class QObject;
class QPalette;
class QColor;
class QsciLexer;

// The file types of the panes as one table: the type box, the open dialog's
// filters, the choice of a type by file name and the lexers all read it.

enum class TColourRole {
    Window,
    WindowText,
    Navy,
    Green,
    Maroon,
    Teal,
    Gray,
    Red,
    Blue,
    Yellow,
    Black
};

enum class TLexerKind { None, Pascal, Cpp, Html, Sql, Batch, Ini, Text, Assembly };

// One token class of a highlighter and the lexer styles that stand for it.
struct TTokenClass {
    std::string_view Attribute;
    std::span<const int> Styles;
    TColourRole Fore = TColourRole::WindowText;
    TColourRole Back = TColourRole::Window;
    bool Bold = false;
    bool Italic = false;
};

struct TFileType {
    int Index;                    // item index in the type box
    std::string_view ItemText;    // its text there
    std::string_view Highlighter; // empty for "(none)"
    std::string_view Filter;      // what the extension is looked for in
    TLexerKind Lexer;
    std::span<const TTokenClass> Classes;
    // The open dialog's entry; an empty caption means the type has none.
    std::string_view OpenCaption;
    std::string_view OpenPatterns;
};

namespace FileTypes {

inline constexpr int kNone = 0;

std::span<const TFileType> All();
// The row of a type index; "(none)" for an index outside the table.
const TFileType& Type(int index);
// The type indexes in the order the extension matching tries them.
std::span<const int> MatchingOrder();

// The text from the last dot of the last path component on, dot included;
// empty when that component has no dot.
QString Extension(const QString& fileName);
// The type a file name gives: the first type in matching order whose filter
// text holds the ASCII-lower-cased extension; None when none does.
int TypeForFileName(const QString& fileName);

// The open dialog's filter list in Qt's form ("Caption (*.a *.b);;...").
QString OpenDialogFilter();

QColor Colour(TColourRole role, const QPalette& palette);

// A new lexer for the type, coloured from the table; nullptr for "(none)".
// A lexer serves one pane only.
QsciLexer* MakeLexer(int index, const QPalette& palette, QObject* parent);

} // namespace FileTypes

// The lexers of one pane, made on first use and owned by the pane.
class TPaneHighlighters {
public:
    explicit TPaneHighlighters(QObject* owner) : FOwner(owner) {}
    // nullptr for "(none)" and for an index outside the table.
    QsciLexer* Lexer(int index);

private:
    QObject* FOwner;
    std::array<QsciLexer*, 9> FLexers{};
};
