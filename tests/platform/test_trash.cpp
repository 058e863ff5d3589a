#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ShellOpen.h"
#include "Trash.h"

class TestTrash : public QObject {
    Q_OBJECT
private slots:
    void fileLeavesItsFolder();
    void missingFileFails();
    void folderIsNeverDeleted();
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

void TestTrash::emptyAddressIsRefused() {
    QVERIFY(!OpenAddress(QString()));
    QVERIFY(!OpenAddress("   "));
}

QTEST_GUILESS_MAIN(TestTrash)
#include "test_trash.moc"
