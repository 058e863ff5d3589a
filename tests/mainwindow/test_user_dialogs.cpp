// The real dialogs behind TUserDialogs, as they first show.
#include "UserDialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QTest>
#include <QTimer>

class TestUserDialogs : public QObject {
    Q_OBJECT
private slots:
    // The font dialog lists fixed-pitch faces only; whatever face it
    // proposes for a preset, it proposes its upright, normal weight.
    void fontDialogProposesTheRegularFace_data() {
        QTest::addColumn<QFont>("preset");
        QTest::newRow("window font, not fixed pitch") << QFont("MS Sans Serif", 8);
        QTest::newRow("fixed pitch, Book face") << QFont("DejaVu Sans Mono", 11);
        QTest::newRow("fixed pitch, Regular face") << QFont("Liberation Mono", 10);
    }
    void fontDialogProposesTheRegularFace() {
        QFETCH(QFont, preset);
        QFont proposed;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            proposed = dialog->currentFont();
            dialog->reject();
        });
        TUserDialogs dialogs;
        QFont font = preset;
        QVERIFY(!dialogs.ChooseFont(nullptr, font));
        QVERIFY(!proposed.italic());
        QCOMPARE(proposed.weight(), QFont::Normal);
        QCOMPARE(proposed.pointSize(), preset.pointSize());
        QVERIFY(QFontDatabase::isFixedPitch(proposed.family()));
        QCOMPARE(font, preset); // cancelled: unchanged
    }
};

QTEST_MAIN(TestUserDialogs)
#include "test_user_dialogs.moc"
