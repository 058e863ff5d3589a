// Where the settings file lives when the program folder cannot be written
// to, as for an install under /usr.
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

class TestWindowSettingsLocation : public QObject {
    Q_OBJECT
private slots:
    void writableFolderKeepsTheFileBesideTheProgram() {
        TWindowFixture f;
        QCOMPARE(f.Window().SettingsFile(), f.ProgramDir() + "teskar.ini");
        f.Restart();
        QVERIFY(QFile::exists(f.ProgramDir() + "teskar.ini"));
        QVERIFY(!QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ulvenmark/teskar.ini"));
    }

    void readOnlyFolderUsesTheUsersFolder() {
        if (geteuid() == 0)
            QSKIP("root writes to any folder; run as a user to see this");
        TWindowFixture f;
        const QString beside = f.ProgramDir() + "teskar.ini";
        const QString user = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ulvenmark/teskar.ini";
        {
            QFile file(beside);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[FileTypes]\nPascal=pas\n");
        }
        // The recent files are kept in the settings file only.
        f.Window().SetOpenFiles(QByteArrayList{"/data/a.txt"});
        f.Restart();
        QVERIFY(QFile::setPermissions(f.ProgramDir(), QFile::ReadOwner | QFile::ExeOwner));
        f.Restart(); // as an installed program that is started for the first time
        const QByteArray installed = TWindowFixture::Read(beside);
        QCOMPARE(f.Window().SettingsFile(), user);
        QVERIFY(!QFile::exists(user));
        QCOMPARE(f.Window().OpenFiles(), QByteArrayList{"/data/a.txt"}); // read from beside

        f.Window().SetOpenFiles(QByteArrayList{"/data/b.txt"});
        f.Window().SaveSettings();
        QVERIFY(f.Dialogs().Asked.isEmpty()); // no "Unable to write to"
        QCOMPARE(TWindowFixture::Read(beside), installed);
        QVERIFY(TWindowFixture::Read(user).contains("[FileTypes]\nPascal=pas\n"));
        f.Restart();
        QCOMPARE(f.Window().OpenFiles(), QByteArrayList{"/data/b.txt"});
        QVERIFY(QFile::setPermissions(f.ProgramDir(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
};

QTEST_MAIN(TestWindowSettingsLocation)
#include "test_window_settings_location.moc"
