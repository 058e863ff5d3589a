/*
 * Checks the filling of message patterns at two levels. FormatMessage is the lenient one: it works
 * on a bare text and leaves in place what it has no argument for. TMessages is the strict one:
 * Format first holds the text set for a message against that message's own placeholders and the
 * number of arguments, and gives no result when they disagree. The mismatch tests therefore go
 * through SetText and then Format, while the format rows call FormatMessage directly.
 */
#include "Messages.h"

#include <QTest>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void format_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("string") << "Delete file \"%s\"?" << QVariantList{"a.txt"}
                                << "Delete file \"a.txt\"?";
        QTest::newRow("number") << "Delete %d files?" << QVariantList{4} << "Delete 4 files?";
        QTest::newRow("argument holding a placeholder is not expanded again")
            << "Search string \"%s\" not found" << QVariantList{"%d%s"}
            << "Search string \"%d%s\" not found";
        // Too few arguments are no error at this level: the first %s takes "x" and the second
        // stays in the text. TMessages::Format refuses the same situation, see
        // wrongArgumentCountIsRefused.
        QTest::newRow("missing argument leaves the placeholder")
            << "%s and %s" << QVariantList{"x"} << "x and %s";
        QTest::newRow("percent sign") << "100%% of %d" << QVariantList{7} << "100% of 7";
        QTest::newRow("trailing percent") << "50%" << QVariantList{} << "50%";
    }
    void format() {
        QFETCH(QString, text);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        QCOMPARE(FormatMessage(text, args), expected);
    }

    void defaults() {
        const TMessages messages;
        QCOMPARE(*messages.Format(TMsg::MsgDeleteFiles, {3}), QString("Delete 3 files?"));
        QCOMPARE(messages.Text(TMsg::MsgCompareProgress), QString("Process: Comparison of Files"));
        QCOMPARE(*messages.Format(TMsg::MsgSaveChanges, {"/tmp/a"}),
                 QString("Save changes to \"/tmp/a\"?"));
        // Pins the number of table rows, so adding or removing a message means changing this
        // number too.
        QCOMPARE(MessageTable().size(), std::size_t(31));
    }

    void fittingReplacement_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        // The id travels through the data table as an int and is turned back with TMsg(id) in the
        // test function.
        QTest::newRow("number") << int(TMsg::MsgDeleteFiles) << "%d Dateien löschen?"
                                << QVariantList{2} << "2 Dateien löschen?";
        QTest::newRow("text, with a percent sign")
            << int(TMsg::MsgSearchNotFound) << "100%% sure: \"%s\" is not there"
            << QVariantList{"x"} << "100% sure: \"x\" is not there";
        // A text that takes no arguments is shown as written, "%" and all.
        QTest::newRow("no arguments, no pattern")
            << int(TMsg::MsgNoFolderDelete) << "50% %d %n" << QVariantList{} << "50% %d %n";
    }
    void fittingReplacement() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        TMessages messages;
        messages.SetText(TMsg(id), text);
        // SetText stores the text as given; whether it fits is judged by Format, which is why a
        // bad text in placeholderMismatch can be set without complaint.
        QCOMPARE(messages.Text(TMsg(id)), text);
        QCOMPARE(messages.Format(TMsg(id), args), std::optional<QString>(expected));
    }

    // A language file's text must never be used as a pattern it does not fit:
    // each of these is refused with a reason, and nothing is filled.
    void placeholderMismatch_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("args");
        const QVariantList name{"a.txt"};
        QTest::newRow("%d for %s") << int(TMsg::MsgSearchNotFound) << "\"%d\" not found" << name;
        QTest::newRow("%s for %d")
            << int(TMsg::MsgDeleteFiles) << "Delete %s files?" << QVariantList{2};
        QTest::newRow("%s%s") << int(TMsg::MsgDeleteFile) << "Delete %s%s?" << name;
        QTest::newRow("%n") << int(TMsg::MsgDeleteFile) << "Delete %s?%n" << name;
        // The %s fits here and the row still fails, because of the single percent sign at the end.
        // FormatMessage lets "50%" through unchanged, but a replacement text that takes arguments
        // has to write it as %%.
        QTest::newRow("lone %") << int(TMsg::MsgCannotDelete) << "Cannot delete %s at 100%" << name;
        QTest::newRow("%99999s") << int(TMsg::MsgCannotDelete) << "Cannot delete %99999s" << name;
        QTest::newRow("no placeholder") << int(TMsg::MsgSearchNotFound) << "not found" << name;
        QTest::newRow("%S is not %s") << int(TMsg::MsgSearchNotFound) << "%S not found" << name;
    }
    void placeholderMismatch() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QVariantList, args);
        TMessages messages;
        messages.SetText(TMsg(id), text);
        QString error;
        QCOMPARE(messages.Format(TMsg(id), args, &error), std::nullopt);
        // The reason has to quote the refused text and the message's key, so that whoever edits
        // the language file can find the entry.
        QVERIFY(error.contains(text));
        QVERIFY(error.contains(QLatin1String(MessageDef(TMsg(id)).Key)));
    }

    void wrongArgumentCountIsRefused() {
        const TMessages messages;
        // The built-in text of this message has one %s, so both zero and two arguments are
        // refused, even though the text itself was not replaced.
        QCOMPARE(messages.Format(TMsg::MsgDeleteFile, {}), std::nullopt);
        QCOMPARE(messages.Format(TMsg::MsgDeleteFile, {"a", "b"}), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestMessages)
#include "test_messages.moc"
