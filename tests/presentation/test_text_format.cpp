// How a side's file was written, as the tooltip of its file name tells it.
#include "TextFormat.h"

#include <QTest>

// A table-driven QTest class: encoding() runs once for each row that encoding_data() adds, while
// names() checks fixed inputs.
class TestTextFormat : public QObject {
    Q_OBJECT
private slots:
    void encoding_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("oem");
        QTest::addColumn<int>("encoding");
        // The enum travels through the table as an int, so the column type, this cast and the one
        // in encoding() must change together.
        const auto row = [](const char* name, const QByteArray& text, bool oem, TTextEncoding e) {
            QTest::newRow(name) << text << oem << int(e);
        };
        row("no line", "", false, TTextEncoding::None);
        row("ASCII only", "plain\r\ntext\r\n", false, TTextEncoding::None);
        row("UTF-8", "caf\xc3\xa9\n", false, TTextEncoding::Utf8);
        row("a 4-byte sequence", "\xf0\x9f\x98\x80\n", false, TTextEncoding::Utf8);
        row("Latin-1", "caf\xe9\n", false, TTextEncoding::CodePage);
        // \xc3 opens a two-byte sequence, but the line ends before its second byte. A sequence is
        // not carried on into the next line, so the text counts as code page text.
        row("a cut UTF-8 sequence at a line's end", "caf\xc3\nx\n", false, TTextEncoding::CodePage);
        row("both, on different lines", "caf\xc3\xa9\ncaf\xe9\n", false, TTextEncoding::Mixed);
        // The same bytes as in the UTF-8 row: with oem set, even valid UTF-8 is reported as
        // CodePage.
        row("UTF-8 with the coding switch on", "caf\xc3\xa9\n", true, TTextEncoding::CodePage);
        row("ASCII with the coding switch on", "plain\n", true, TTextEncoding::None);
    }
    void encoding() {
        QFETCH(QByteArray, text);
        QFETCH(bool, oem);
        QFETCH(int, encoding);
        QCOMPARE(int(ReadEncoding(SplitLines(text.toStdString()), oem)), encoding);
    }

    void names() {
        // Two different numbers, so that the names show which was picked: oem false takes 1251,
        // oem true takes 866.
        const TCodePagePair pair{866, 1251};
        QCOMPARE(LineBreakName(TLineBreak::CrLf), "CR LF");
        QCOMPARE(LineBreakName(TLineBreak::Lf), "LF");
        QCOMPARE(LineBreakName(TLineBreak::Cr), "CR");
        QCOMPARE(EncodingName(TTextEncoding::None, false, pair), "ASCII");
        QCOMPARE(EncodingName(TTextEncoding::Utf8, false, pair), "UTF-8");
        QCOMPARE(EncodingName(TTextEncoding::CodePage, false, pair), "code page 1251");
        QCOMPARE(EncodingName(TTextEncoding::CodePage, true, pair), "code page 866");
        QCOMPARE(EncodingName(TTextEncoding::Mixed, false, pair), "UTF-8 and code page 1251");
    }
};

QTEST_MAIN(TestTextFormat)
#include "test_text_format.moc"
