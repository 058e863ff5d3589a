// The application object built from the command line sees none of Qt's own
// options: the program takes no arguments.
#include "ProgramArgs.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

class TestProgramArgs : public QObject {
    Q_OBJECT
private slots:
    void qtOptionsHaveNoEffect() {
        char name[] = "/opt/quorvane/quorvane";
        char reverse[] = "-reverse";
        char style[] = "-style";
        char windows[] = "Windows";
        char platform[] = "-platform";
        char minimal[] = "minimal";
        char title[] = "-qwindowtitle";
        char other[] = "Other";
        char file[] = "a.txt";
        char* argv[] = {name,    reverse, style, windows, platform,
                        minimal, title,   other, file,    nullptr};
        const QString styleBefore = qEnvironmentVariable("QT_STYLE_OVERRIDE");

        TProgramArgs args(9, argv);
        QApplication app(args.Count(), args.Values());
        QCOMPARE(QApplication::arguments(), QStringList{"/opt/quorvane/quorvane"});
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
        if (styleBefore.isEmpty())
            QVERIFY(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0);
        // The command line itself is left as it was.
        QCOMPARE(QByteArray(argv[1]), QByteArray("-reverse"));
    }

    void noArgumentsAtAll() {
        TProgramArgs args(0, nullptr);
        QCOMPARE(args.Count(), 1);
        QCOMPARE(QByteArray(args.Values()[0]), QByteArray("quorvane"));
        QCOMPARE(args.Values()[1], nullptr);
    }
};

QTEST_APPLESS_MAIN(TestProgramArgs)
#include "test_program_args.moc"
