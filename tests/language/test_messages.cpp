#include "Messages.h"

#include <QTest>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetMessages(); }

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
        QCOMPARE(Msg(TMsg::MsgDeleteFiles, 3), QString("Delete 3 files?"));
        QCOMPARE(Msg(TMsg::MsgCompareProgress), QString("Process: Comparison of Files"));
        QCOMPARE(Msg(TMsg::MsgSaveChanges, "/tmp/a"), QString("Save changes to \"/tmp/a\"?"));
    }

    void replacementMustKeepPlaceholders() {
        QVERIFY(SetMessage("Messages", "0006", "%d Dateien löschen?"));
        QCOMPARE(Msg(TMsg::MsgDeleteFiles, 2), QString("2 Dateien löschen?"));
        // A text placeholder where a number goes would misformat: refused, old text kept.
        QVERIFY(!SetMessage("Messages", "0006", "Delete %s files?"));
        QCOMPARE(Msg(TMsg::MsgDeleteFiles, 2), QString("2 Dateien löschen?"));
        QVERIFY(!SetMessage("Messages", "0001", "not found"));
        QVERIFY(SetMessage("messages", "0002", "Info"));
        QCOMPARE(Msg(TMsg::MsgInformation), QString("Info"));
        QVERIFY(!SetMessage("Messages", "0099", "x"));
    }
};

QTEST_APPLESS_MAIN(TestMessages)
#include "test_messages.moc"
