#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include "ShellOpen.h"
#include "Trash.h"

class TestTrash : public QObject {
    Q_OBJECT
private slots:
    void fileLeavesItsFolder();
    void missingFileFails();
    void folderIsNeverDeleted();
    void nameBytesPickTheFile_data();
    void nameBytesPickTheFile();
    void emptyAddressIsRefused();

private:
    // Under the test's own home, so the trash used is the test's as well.
    QTemporaryDir m_dir{QDir::homePath() + "/trash-XXXXXX"};
};

void TestTrash::fileLeavesItsFolder() {
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        QSKIP("needs the private data folder that CTest provides");
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath("a.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const TDeleteResult result = DeleteFileEntry(path);
    QVERIFY(result == TDeleteResult::Trashed || result == TDeleteResult::Deleted);
    QVERIFY(!QFile::exists(path));
}

void TestTrash::missingFileFails() {
    QCOMPARE(DeleteFileEntry(m_dir.filePath("none.txt")), TDeleteResult::Failed);
    QCOMPARE(DeleteFileEntry(QString()), TDeleteResult::Failed);
}

void TestTrash::folderIsNeverDeleted() {
    QVERIFY(QDir(m_dir.path()).mkdir("sub"));
    QCOMPARE(DeleteFileEntry(m_dir.filePath("sub")), TDeleteResult::Failed);
    QVERIFY(QFileInfo(m_dir.filePath("sub")).isDir());
}

void TestTrash::nameBytesPickTheFile_data() {
    // Each name lies beside the file whose name holds U+FFFD in place of the
    // byte that is not UTF-8, which is what the bytes read as text.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("lookAlike");
    QTest::newRow("latin-1") << QByteArray("caf\xe9.txt") << QByteArray("caf\xef\xbf\xbd.txt");
    QTest::newRow("lone continuation byte")
        << QByteArray("\x80z.txt") << QByteArray("\xef\xbf\xbdz.txt");
}

void TestTrash::nameBytesPickTheFile() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, lookAlike);
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        QSKIP("needs the private data folder that CTest provides");
    const QByteArray folder = QFile::encodeName(m_dir.path()) + '/';
    for (const QByteArray& n : {name, lookAlike}) {
        const int fd = ::open((folder + n).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const TDeleteResult result = DeleteFileEntry(folder + name);
    QVERIFY(result == TDeleteResult::Trashed || result == TDeleteResult::Deleted);
    QVERIFY(::access((folder + name).constData(), F_OK) != 0);
    QVERIFY(::access((folder + lookAlike).constData(), F_OK) == 0);
}

void TestTrash::emptyAddressIsRefused() {
    QVERIFY(!OpenAddress(QString()));
    QVERIFY(!OpenAddress("   "));
}

QTEST_GUILESS_MAIN(TestTrash)
#include "test_trash.moc"
