/*
 * Checks which type number a file name gets and how the lexer of each type makes text look in a
 * pane. A look test puts a sample into a TTextPane, attaches a lexer from a TPaneHighlighters,
 * forces Scintilla to style the text and reads the styles back by byte position. The other pane
 * tests compare whole runs of style bytes: text styled in pieces, after jumps or after being
 * written anew must match text styled in one pass. The same type numbers, 1 to 8, run through the
 * name table, the samples and the lexer tests, and 0 stands for no type and no lexer.
 */
#include "CustomLexers.h"
#include "FileTypes.h"
#include "TextPane.h"

#include <QApplication>
#include <QTest>
#include <Qsci/qscilexerhtml.h>
#include <random>
#include <set>

namespace {

using R = TColourRole;

// The style Scintilla gave the first character of `token` in `text`.
int StyleAt(TTextPane& pane, const QByteArray& text, const QByteArray& token) {
    // The first occurrence counts, so a token often carries the characters after it to reach the
    // right place: "2 goto" finds the 2 of ERRORLEVEL. Offsets in the byte array serve as
    // Scintilla positions, since both count bytes.
    const qsizetype at = text.indexOf(token);
    // A missing token is a mistake in the table, so the run stops here; otherwise -1 would be cast
    // to a huge unsigned position.
    if (at < 0)
        qFatal("token %s not in the sample", token.constData());
    return static_cast<int>(
        pane.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
}

// One style byte for each byte of text, so an index into the result is a document position.
// Reading does not style anything: a caller must have had the text colourised or painted before.
QByteArray Styles(TTextPane& pane) {
    QByteArray styles;
    const long length = pane.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (long i = 0; i < length; ++i)
        styles += char(
            pane.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
    return styles;
}

// The lexer's line steps, open to the test.
struct TOpenTextLexer : TTextLexer {
    using TTextLexer::LineEndState;
    using TTextLexer::StyleLine;
    using TTextLexer::TTextLexer;
};

// The styles `of` has on the lines `pane` shows.
QByteArray ShownStyles(TTextPane& pane, TTextPane& of) {
    // TopLine counts from one, Scintilla counts lines from zero.
    const long top = pane.TopLine() - 1;
    const long from = pane.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                         static_cast<unsigned long>(top));
    // The range ends where the first line below the screen starts. The tops used in the jump test
    // leave about a thousand lines or more below them, so that line exists.
    const long to = pane.SendScintilla(
        QsciScintillaBase::SCI_POSITIONFROMLINE,
        static_cast<unsigned long>(top + pane.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)));
    // The positions come from one pane and the styles from the other, so both must hold the same
    // text.
    return Styles(of).mid(from, to - from);
}

} // namespace

// Qt Test runs the private slots in turn. A slot whose name ends in _data fills a table first, and
// the slot of the same name without the ending then runs once for each row, reading its columns
// with QFETCH.
class TestFileTypes : public QObject {
    Q_OBJECT
private slots:
    void typeForFileName_data();
    void typeForFileName();
    void openDialogFilter();
    void tokenLook_data();
    void tokenLook();
    void untouchedStylesArePlain();
    void textLexerStyledInPieces();
    void textLexerStateWithoutStyles();
    void textLexerJumpStylesWhatItShows();
    void rowsWrittenAnewKeepTheHighlighting_data();
    void rowsWrittenAnewKeepTheHighlighting();
    void eachPaneHasItsOwnLexers();
};

void TestFileTypes::typeForFileName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("type");
    QTest::newRow("upper-case PAS") << "/src/UNIT1.PAS" << 1;
    QTest::newRow("dpr") << "/p/project.dpr" << 1;
    QTest::newRow("inc") << "defs.inc" << 1;
    // An extension matches when it occurs inside the pattern text of a type, and the types are
    // tried in order. Both ".inc" and ".ini" contain ".i", and type 1 comes before type 6.
    QTest::newRow(".i inside the Pascal text first") << "x.i" << 1;
    QTest::newRow("c inside cpp") << "main.c" << 2;
    QTest::newRow("cpp") << "main.cpp" << 2;
    // ".h" also occurs in ".htm", so this row depends on type 2 being tried before type 3.
    QTest::newRow("h is C++, not HTML") << "defs.h" << 2;
    QTest::newRow("HPP lower-cased") << "defs.HPP" << 2;
    QTest::newRow("htm") << "page.htm" << 3;
    QTest::newRow("html") << "page.html" << 3;
    // ".ht" occurs in no pattern of type 2, so the search goes on to type 3.
    QTest::newRow("partial ht") << "page.ht" << 3;
    QTest::newRow("sql") << "query.sql" << 4;
    QTest::newRow("s inside (*.sql)") << "code.s" << 4;
    QTest::newRow("bat") << "run.bat" << 5;
    QTest::newRow("ini") << "win.ini" << 6;
    QTest::newRow("txt") << "notes.txt" << 7;
    QTest::newRow("asm") << "boot.asm" << 8;
    QTest::newRow("ASM lower-cased") << "BOOT.ASM" << 8;
    // The filter of the open dialog lists *.bpr under C++, yet the name gets no type: the two
    // lists differ here and must not be merged into one.
    QTest::newRow("bpr in the open dialog only") << "project.bpr" << 0;
    QTest::newRow("no extension") << "/home/u/readme" << 0;
    // The dot belongs to the folder; the file name itself has no extension.
    QTest::newRow("dot in a folder only") << "/a.b/readme" << 0;
    QTest::newRow("unknown") << "data.xyz" << 0;
    // Only ".bak" is looked up; the ".pas" before it has no say.
    QTest::newRow("last dot counts") << "unit.pas.bak" << 0;
    // The extension is a bare ".", which every pattern text contains, so the first type wins.
    QTest::newRow("lone dot occurs everywhere") << "name." << 1;
    // A name that is nothing but an extension is looked up like any other.
    QTest::newRow("hidden file") << "/home/u/.ini" << 6;
    // The last letter stays part of the extension, and no pattern contains it, so the Pascal match
    // of "PAS" is lost.
    QTest::newRow("non-ASCII not lower-cased") << QString::fromUtf8("x.PAS\u0130") << 0;
}

void TestFileTypes::typeForFileName() {
    QFETCH(QString, fileName);
    QFETCH(int, type);
    QCOMPARE(FileTypes::TypeForFileName(fileName), type);
}

// The string is compared whole, which fixes the order of the entries too. Qt splits the filters at
// ";;".
void TestFileTypes::openDialogFilter() {
    // Assembly has no entry; "*.*" would hide names without a dot.
    QCOMPARE(FileTypes::OpenDialogFilter(),
             QStringLiteral("All File (*);;Pascal (*.pas *.dpr);;C++ (*.cpp *.c *.h *.hpp *.bpr);;"
                            "HTML (*.htm *.html);;SQL (*.sql);;BAT (*.bat);;INI (*.ini);;"
                            "Text (*.txt)"));
}

// Each row names a sample, a token in it and the look its first character must have. Rows of one
// type share a sample, so a token must be chosen with the whole sample in mind.
void TestFileTypes::tokenLook_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("fore");
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // The colour roles are stored as int and cast back in tokenLook, where the palette of the pane
    // turns them into colours.
    auto row = [](const char* name, int type, const char* text, const char* token, R fore, R back,
                  bool bold, bool italic) {
        QTest::newRow(name) << type << QByteArray(text) << QByteArray(token) << int(fore)
                            << int(back) << bold << italic;
    };
    const char* pas = "{ note } (* old *)\nbegin x := $1F + 12; s := 'abc'; end. // tail";
    row("pas brace comment", 1, pas, "note", R::Navy, R::Window, false, true);
    row("pas paren comment", 1, pas, "old", R::Navy, R::Window, false, true);
    row("pas line comment", 1, pas, "tail", R::Navy, R::Window, false, true);
    row("pas keyword", 1, pas, "begin", R::WindowText, R::Window, true, false);
    row("pas hex number", 1, pas, "$1F", R::Green, R::Window, true, false);
    row("pas number", 1, pas, "12", R::Green, R::Window, true, false);
    row("pas string", 1, pas, "'abc'", R::Maroon, R::Window, true, false);
    row("pas identifier", 1, pas, "x :=", R::WindowText, R::Window, false, false);

    const char* cpp = "#include <x>\nint main() { return 42; } // c\nconst char* s = \"str\";";
    row("cpp directive", 2, cpp, "#include", R::Navy, R::Window, false, false);
    row("cpp keyword", 2, cpp, "int", R::WindowText, R::Window, true, false);
    // The token starts with the blank, so it is the style of the blank that is checked: its text
    // colour equals its background.
    row("cpp space in window colour", 2, cpp, " main", R::Window, R::Window, false, false);
    row("cpp number", 2, cpp, "42", R::Green, R::Window, true, false);
    row("cpp comment", 2, cpp, "// c", R::Navy, R::Window, false, true);
    row("cpp string", 2, cpp, "\"str\"", R::Maroon, R::Window, true, false);
    row("cpp identifier", 2, cpp, "main", R::WindowText, R::Window, false, false);
    row("cpp symbol", 2, cpp, "()", R::WindowText, R::Window, false, false);

    const char* html = "<html><body bgcolor=\"red\">&amp; <!-- c --> <foo> <% x %></body></html>";
    row("html tag", 3, html, "body", R::Teal, R::Window, false, false);
    // A tag name the lexer does not know stands out in bold red, while "body" is plain teal.
    row("html unknown tag", 3, html, "foo", R::Red, R::Window, true, false);
    row("html attribute", 3, html, "bgcolor", R::Navy, R::Window, false, false);
    row("html value", 3, html, "\"red\"", R::Blue, R::Window, false, false);
    row("html entity", 3, html, "&amp;", R::Black, R::Window, true, false);
    row("html comment", 3, html, "<!--", R::Gray, R::Window, false, false);
    // The one look in this table whose background is not the window colour;
    // untouchedStylesArePlain makes an exception for the same yellow.
    row("html asp", 3, html, "<%", R::Black, R::Yellow, false, false);
    row("html symbol", 3, html, "=", R::WindowText, R::Window, true, false);

    const char* sql = "select count(*) from t where n = 12 and s = 'x'; -- c\n"
                      "/* c2 */ varchar2 no_data_found dbms_output";
    row("sql keyword", 4, sql, "select", R::WindowText, R::Window, true, false);
    row("sql function", 4, sql, "count", R::WindowText, R::Window, true, false);
    row("sql number", 4, sql, "12", R::Green, R::Window, true, false);
    row("sql string", 4, sql, "'x'", R::Maroon, R::Window, true, false);
    row("sql line comment", 4, sql, "-- c", R::Navy, R::Window, false, true);
    row("sql block comment", 4, sql, "/* c2", R::Navy, R::Window, false, true);
    row("sql data type", 4, sql, "varchar2", R::WindowText, R::Window, true, false);
    row("sql exception", 4, sql, "no_data_found", R::WindowText, R::Window, false, true);
    row("sql package", 4, sql, "dbms_output", R::WindowText, R::Window, true, false);
    // A bare "t" would be found first at the end of "select" and check the keyword instead.
    row("sql identifier", 4, sql, "t where", R::WindowText, R::Window, false, false);

    // The sample has "if" twice: in lower case among the words echo prints, where it is plain
    // text, and in upper case at the start of a command, where it is a keyword.
    const char* bat = "rem note\n@echo off %1 if\nset x=%path%\n:: also\n:loop\n"
                      "IF ERRORLEVEL 2 goto loop\nfor %%f in (*.txt) do copy %%f x1\n"
                      "exit /b 10\n";
    row("bat comment", 5, bat, "rem", R::Navy, R::Window, false, true);
    row("bat colon comment", 5, bat, ":: also", R::Navy, R::Window, false, true);
    row("bat keyword", 5, bat, "echo", R::WindowText, R::Window, true, false);
    row("bat keyword in upper case", 5, bat, "IF", R::WindowText, R::Window, true, false);
    // The line break makes the token match the end of the echo line.
    row("bat what echo prints", 5, bat, "if\n", R::WindowText, R::Window, false, false);
    row("bat variable", 5, bat, "%path%", R::Green, R::Window, false, false);
    row("bat argument", 5, bat, "%1", R::Green, R::Window, false, false);
    row("bat loop variable", 5, bat, "%%f", R::Green, R::Window, false, false);
    row("bat label", 5, bat, ":loop", R::WindowText, R::Window, false, false);
    row("bat number", 5, bat, "2 goto", R::Green, R::Window, true, false);
    row("bat exit code", 5, bat, "10", R::Green, R::Window, true, false);
    // This is the 1 of "x1", found through the line break and the next command. A digit that
    // continues a word must not take the number style.
    row("bat digit in a word", 5, bat, "1\nexit", R::WindowText, R::Window, false, false);
    row("bat identifier", 5, bat, "x=", R::WindowText, R::Window, false, false);

    const char* ini = "; c\n[Section]\nkey=value\nsize = 12\nbounds=0,-5,2.5,$1F\n"
                      "name=\"Courier New\" v2\n# hash\n";
    row("ini comment", 6, ini, "; c", R::Navy, R::Window, false, true);
    row("ini hash comment", 6, ini, "# hash", R::Navy, R::Window, false, true);
    row("ini section", 6, ini, "Section", R::WindowText, R::Window, true, false);
    row("ini key", 6, ini, "key", R::WindowText, R::Window, false, false);
    row("ini symbol", 6, ini, "=", R::WindowText, R::Window, false, false);
    row("ini value", 6, ini, "value", R::WindowText, R::Window, false, false);
    row("ini number", 6, ini, "12", R::Green, R::Window, true, false);
    // The style is read at the minus sign, so the sign has to be part of the number.
    row("ini negative number", 6, ini, "-5", R::Green, R::Window, true, false);
    row("ini decimal number", 6, ini, "2.5", R::Green, R::Window, true, false);
    row("ini hex number", 6, ini, "$1F", R::Green, R::Window, true, false);
    row("ini string", 6, ini, "\"Courier New\"", R::Maroon, R::Window, true, false);
    // The digit of "v2" is meant. "12" is also followed by a line break, but not by "#", so the
    // token cannot match there.
    row("ini digit in a word", 6, ini, "2\n#", R::WindowText, R::Window, false, false);

    // The brace comment opens on the first line after the keywords and closes on the next, so
    // "still" and "after" check that the state is carried over a line break and then dropped.
    const char* text = "TESKAR { c } (* d *) /* e */ \"s\" 12.5 word_1 teskar // f\n"
                       "{ open\nstill } after ULVENMARK,QUORVANE";
    row("text keyword", 7, text, "TESKAR", R::WindowText, R::Window, true, false);
    row("text brace comment", 7, text, "{ c }", R::Navy, R::Window, false, true);
    row("text paren comment", 7, text, "(* d *)", R::Navy, R::Window, false, true);
    row("text C comment", 7, text, "/* e */", R::Navy, R::Window, false, true);
    row("text line comment", 7, text, "// f", R::Navy, R::Window, false, true);
    row("text string", 7, text, "\"s\"", R::Maroon, R::Window, true, false);
    row("text number", 7, text, "12.5", R::Green, R::Window, true, false);
    // The digit comes after "word_", so the underscore has to count as part of the word.
    row("text digit in a word", 7, text, "1 teskar", R::WindowText, R::Window, false, false);
    // Same letters as the keyword above: here case decides, unlike in the batch and assembly
    // samples.
    row("text keywords in upper case only", 7, text, "teskar", R::WindowText, R::Window, false,
        false);
    row("text comment over lines", 7, text, "still", R::Navy, R::Window, false, true);
    row("text after the comment", 7, text, "after", R::WindowText, R::Window, false, false);
    // A comma directly before the keyword must end the previous word, or the two names would be
    // read as one.
    row("text keyword after a symbol", 7, text, "QUORVANE", R::WindowText, R::Window, true, false);

    const char* assembly = "start: mov ax, 0x10 ; c\n  DB 'str', 0Fh\n  .MODEL small\n";
    row("asm mnemonic", 8, assembly, "mov", R::Maroon, R::Window, true, false);
    // The sample mixes "mov" and "DB", and both must get the same look, so case does not matter to
    // this lexer.
    row("asm directive in upper case", 8, assembly, "DB", R::Maroon, R::Window, true, false);
    row("asm dotted directive", 8, assembly, ".MODEL", R::Maroon, R::Window, true, false);
    // Names are bold here, where the other languages leave them plain.
    row("asm identifier", 8, assembly, "ax", R::WindowText, R::Window, true, false);
    row("asm label", 8, assembly, "start", R::WindowText, R::Window, true, false);
    row("asm hex number", 8, assembly, "0x10", R::Green, R::Window, true, false);
    row("asm suffixed number", 8, assembly, "0Fh", R::Green, R::Window, true, false);
    row("asm comment", 8, assembly, "; c", R::Navy, R::Window, false, true);
    row("asm string", 8, assembly, "'str'", R::Maroon, R::Window, true, false);
    row("asm symbol", 8, assembly, ":", R::WindowText, R::Window, false, false);
}

void TestFileTypes::tokenLook() {
    QFETCH(int, type);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, token);
    QFETCH(int, fore);
    QFETCH(int, back);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // The pane is declared before its highlighters and so destroyed after them; the lexers are
    // children of the pane.
    TTextPane pane;
    TPaneHighlighters highlighters(&pane);
    QsciLexer* lexer = highlighters.Lexer(type);
    QVERIFY(lexer);
    pane.SetDisplayText(text);
    pane.SetHighlighter(lexer);
    // Styles the text from the start to the end at once. Scintilla otherwise styles while
    // painting, and this pane is never shown, so the styles read below would still be zero.
    pane.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const int style = StyleAt(pane, text, token);
    const QPalette palette = pane.palette();
    // Expected colours are looked up in the palette of the pane, so the test holds under whatever
    // theme the desktop gives it.
    QCOMPARE(lexer->color(style), FileTypes::Colour(R(fore), palette));
    QCOMPARE(lexer->paper(style), FileTypes::Colour(R(back), palette));
    QCOMPARE(lexer->font(style).bold(), bold);
    QCOMPARE(lexer->font(style).italic(), italic);
    // What the pane draws with, not only what the lexer holds (QScintilla
    // hands Scintilla the Qt weight, negated).
    const auto styleNumber = static_cast<unsigned long>(style);
    // Both sides are negative: a weight that reached Scintilla as a positive number would fail
    // here even if the font of the lexer were right.
    QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, styleNumber),
             -long(bold ? QFont::Bold : QFont::Normal));
    QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, styleNumber), long(italic));
}

void TestFileTypes::untouchedStylesArePlain() {
    // Colours that no lexer has as its default, so a style that was left alone shows up as a wrong
    // colour.
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    palette.setColor(QPalette::Text, QColor(200, 210, 220));
    // The HTML lexer's own defaults colour scripts; here they are plain text.
    std::unique_ptr<QsciLexer> lexer(FileTypes::MakeLexer(3, palette, nullptr));
    // A style without a description is not used by the lexer and is skipped.
    for (int style = 0; style < 128; ++style) {
        if (lexer->description(style).isEmpty())
            continue;
        // Yellow paper marks the ASP styles, which keep a background of their own; everything else
        // must have the base colour of the palette.
        const bool asp = lexer->paper(style) == QColor(Qt::yellow);
        QVERIFY2(asp || lexer->paper(style) == QColor(10, 20, 30),
                 qPrintable(lexer->description(style)));
        QVERIFY(!lexer->font(style).underline());
    }
    QCOMPARE(lexer->color(QsciLexerHTML::JavaScriptKeyword), QColor(200, 210, 220));
    QVERIFY(!lexer->font(QsciLexerHTML::JavaScriptKeyword).bold());
    QCOMPARE(lexer->defaultPaper(), QColor(10, 20, 30));
    // Type 0 yields a null pointer, which callers have to expect.
    QVERIFY(!FileTypes::MakeLexer(0, palette, nullptr));
}

// Scintilla asks for styling in pieces that may end inside a line; a
// comment open across lines must come out the same as in one pass.
void TestFileTypes::textLexerStyledInPieces() {
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += i % 7 == 0 ? "{ open\n" : i % 7 == 3 ? "shut } 12 \"s\" (* x\n" : "word *) 7\n";
    TTextPane whole;
    TPaneHighlighters one(&whole);
    whole.SetDisplayText(text);
    whole.SetHighlighter(one.Lexer(7));
    whole.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);

    TTextPane pieces;
    TPaneHighlighters other(&pieces);
    pieces.SetDisplayText(text);
    pieces.SetHighlighter(other.Lexer(7));
    // The lines are 7, 10 or 19 bytes long, so steps of 13 end inside lines: the first piece stops
    // at byte 13, six bytes into the second line, which starts at 7 and lies in the open comment.
    for (long from = 0; from < text.size(); from += 13)
        pieces.SendScintilla(QsciScintillaBase::SCI_COLOURISE, static_cast<unsigned long>(from),
                             from + 13);
    QCOMPARE(Styles(pieces), Styles(whole));
    // Two panes left without styles would be equal as well; these two checks rule that out.
    QVERIFY(Styles(whole).contains(char(TTextLexer::Comment)));
    QVERIFY(Styles(whole).contains(char(TTextLexer::Number)));
}

// Lines passed over are followed for their state alone: it must be the one
// styling them ends in, from every state, on lines made of the bytes that
// open and close comments and strings.
void TestFileTypes::textLexerStateWithoutStyles() {
    // Made without a pane: the two steps work on the line and state they are given.
    const TOpenTextLexer lexer;
    // A fixed seed gives the same lines on every run, so a failure can be repeated. The standard
    // defines the output of mt19937 exactly, and plain remainders keep it the same on every
    // library, which a distribution would not.
    std::mt19937 random(7);
    const std::string bytes = "{}()*/\"a1 ";
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 11, so empty lines occur too and must pass a state on.
        std::string line(random() % 12, ' ');
        for (char& c : line)
            c = bytes[random() % bytes.size()];
        // The states a line can start in are 0 to 3.
        const int state = int(random() % 4);
        // StyleLine writes its styles here, so the buffer must be as long as the line. Only the
        // end state it returns is compared.
        std::string styles(line.size(), '\0');
        QCOMPARE(lexer.LineEndState(line, state), lexer.StyleLine(line, state, styles.data()));
    }
}

// A jump far down styles what it shows as styling the whole text would,
// comments opened far above included; so does going back up into the lines
// it passed over.
void TestFileTypes::textLexerJumpStylesWhatItShows() {
    // The same cycle of seven as in textLexerStyledInPieces, with longer lines and enough of them
    // that a jump passes over tens of thousands.
    QByteArray text;
    for (int i = 0; i < 60000; ++i)
        text += i % 7 == 0   ? "{ open the comment and go on for a while\n"
                : i % 7 == 3 ? "shut } 12 \"s\" (* x and more words here\n"
                             : "word *) 7 plain words, a number 42\n";
    TTextPane whole;
    TPaneHighlighters one(&whole);
    whole.SetDisplayText(text);
    whole.SetHighlighter(one.Lexer(7));
    whole.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);

    TTextPane jumped;
    TPaneHighlighters other(&jumped);
    // A small window keeps the number of lines on screen low, so most of the text stays unstyled
    // between jumps.
    jumped.resize(300, 200);
    jumped.SetDisplayText(text);
    jumped.SetHighlighter(other.Lexer(7));
    jumped.show();
    // Styling follows painting here, and a window that is not exposed does not paint.
    QVERIFY(QTest::qWaitForWindowExposed(&jumped));
    for (const int top : {59000, 30001, 30003, 12, 45000}) {
        jumped.SetTopLine(top);
        whole.SetTopLine(top);
        // Paints at once instead of waiting for the event loop, so the styles are in place when
        // they are read.
        jumped.viewport()->repaint();
        const QByteArray shown = ShownStyles(jumped, jumped);
        QVERIFY(shown.contains(char(TTextLexer::Comment)));
        QCOMPARE(shown, ShownStyles(jumped, whole));
    }
}

// Filler rows put in by writing the text anew: the pane keeps its lexer, and
// the text is styled as the same text given whole.
void TestFileTypes::rowsWrittenAnewKeepTheHighlighting_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("C++, the editor's own lexer") << 2;
    QTest::newRow("Text, a lexer of the program's") << 7;
}
void TestFileTypes::rowsWrittenAnewKeepTheHighlighting() {
    QFETCH(int, type);
    // The first line of every five opens a comment and the next one closes it, so some filler rows
    // land inside a comment and must not break its state.
    QByteArray plain, aligned;
    std::vector<int32_t> rows;
    for (int i = 0; i < 600; ++i) {
        const QByteArray line = i % 5 == 0 ? "/* int x = 12; { \"s\"" : "*/ int y = 7; }";
        // The last line gets no line break, so the text does not end in an extra empty line.
        plain += (i ? "\n" : "") + line;
        aligned += (i ? "\n\n" : "\n") + line;
        rows.push_back(2 * i);
    }
    TTextPane rewritten, whole;
    TPaneHighlighters one(&rewritten), other(&whole);
    rewritten.SetDisplayText(plain);
    rewritten.SetHighlighter(one.Lexer(type));
    // The way of editing is asked for by name, so the test does not depend on which one the pane
    // would choose for this many rows.
    rewritten.InsertEmptyRows(rows, {}, TTextPane::TRowEdit::Rewrite);
    QCOMPARE(rewritten.Highlighter(), one.Lexer(type));
    QCOMPARE(rewritten.text().toUtf8(), aligned);
    whole.SetDisplayText(aligned);
    whole.SetHighlighter(other.Lexer(type));
    // Both panes are styled in full, since neither is shown.
    for (TTextPane* pane : {&rewritten, &whole})
        pane->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    QCOMPARE(Styles(rewritten), Styles(whole));
    const QByteArray styles = Styles(whole);
    // Guards against a comparison of two texts that got hardly any styles.
    QVERIFY(std::set<char>(styles.begin(), styles.end()).size() > 2);
}

void TestFileTypes::eachPaneHasItsOwnLexers() {
    // Plain widgets will do: the lexers are made for a parent widget, with no text involved. The
    // widgets come first so that they outlive the highlighters.
    QWidget left, right;
    TPaneHighlighters a(&left), b(&right);
    QVERIFY(!a.Lexer(0));
    // 9 is the first number past the last type and yields null, as 0 does.
    QVERIFY(!a.Lexer(9));
    QVERIFY(a.Lexer(2));
    // The second call returns the same object, so asking again for a lexer is no reason to attach
    // it anew.
    QCOMPARE(a.Lexer(2), a.Lexer(2));
    // A lexer takes its colours from its own pane, so two panes must not share one.
    QVERIFY(a.Lexer(2) != b.Lexer(2));
    QCOMPARE(a.Lexer(2)->parent(), &left);
    QCOMPARE(QString::fromLatin1(a.Lexer(8)->language()), QStringLiteral("Assembly"));
}

QTEST_MAIN(TestFileTypes)
#include "test_file_types.moc"
