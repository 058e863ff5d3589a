/*
 * Checks that TQtTranslation switches Qt's own button texts, using the translation of "&Yes" as
 * the probe. Apply loads a language by code and reports whether it was found, Language() tells
 * which code is in force, and the destructor takes the translation away again. The translator acts
 * on the whole application, so each test creates its own object and lets it go at the end of its
 * scope.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

// Qt's own texts switched by language code, starting from German each time:
// a language that cannot be had leaves English, never the one before.
class TestQtTranslation : public QObject {
    Q_OBJECT

    static QString Yes() { return QCoreApplication::translate("QPlatformTheme", "&Yes"); }

private slots:
    // A skip in initTestCase skips the whole class. Only the German file is looked for, as a sign
    // that the translation package is there.
    void initTestCase() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
            QSKIP("Qt's translations are not installed (qt6-translations-l10n, scripts/setup.sh)");
    }

    void apply_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("installed");
        QTest::newRow("the same again") << "de" << true << "&Ja"
                                        << "de";
        QTest::newRow("English by code") << "en" << true << "&Yes"
                                         << "";
        QTest::newRow("English by none") << "" << true << "&Yes"
                                         << "";
        // The text comes from plain German, yet Language() returns the code that was asked for,
        // "de_AT".
        QTest::newRow("a region falls back to its language") << "de_AT" << true << "&Ja"
                                                             << "de_AT";
        QTest::newRow("no such translation") << "xx" << false << "&Yes"
                                             << "";
        QTest::newRow("a path, not a code") << "../translations/qtbase_de" << false << "&Yes"
                                            << "";
    }

    void apply() {
        QFETCH(QString, language);
        TQtTranslation translation;
        // German goes in first, so a failed second Apply that left the old translator installed
        // would show "&Ja" instead of "&Yes".
        QVERIFY(translation.Apply("de"));
        QCOMPARE(Yes(), QString("&Ja"));
        QTEST(translation.Apply(language), "found");
        QTEST(Yes(), "yes");
        QTEST(translation.Language(), "installed");
    }

    void goneWithItsOwner() {
        {
            TQtTranslation translation;
            QVERIFY(translation.Apply("ru"));
            QVERIFY(Yes() != "&Yes");
        }
        QCOMPARE(Yes(), QString("&Yes"));
    }

    void otherFolder() {
        QTemporaryDir empty;
        // With a folder of its own the object looks there and not in Qt's folder, so even "de" is
        // not found.
        TQtTranslation translation(empty.path());
        QVERIFY(!translation.Apply("de"));
        QCOMPARE(Yes(), QString("&Yes"));
    }
};

QTEST_MAIN(TestQtTranslation)
#include "test_qt_translation.moc"
