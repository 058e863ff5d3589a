/*
 * Checks that deleting a file moves exactly that file to the right trash, with a record that leads
 * back to it, and that nothing is deleted for good unless asked. Simple cases call MoveToTrash and
 * DeleteForGood in the test process, on files in a temporary folder under the home folder. Cases
 * that depend on the environment go through TTrashRun, which builds a private folder tree, starts
 * a probe program on one path and returns the word it prints. The test then reads the trash folder
 * directly: the file under files/ and its record under info/. Names are handled as bytes, since a
 * file name need not be valid UTF-8.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "FileFaults.h"
#include "ShellOpen.h"
#include "Trash.h"

namespace {

// Hidden and System are needed for a full list: without them dot files, and broken links, which Qt
// counts as system entries, would be left out and a stray file could go unseen. An empty folder
// gives an empty list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Uses lstat, which looks at the link itself, so a broken or looping link still counts as present.
// Any error counts as absent.
bool Exists(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

} // namespace

// Runs the delete in a process of its own, since the data folder is read
// from the environment once per process. Everything lives in one temporary
// folder: home, data folders, working folder, the files.
class TTrashRun {
public:
    // Must stay the first member: the folders below are computed from it in declaration order. It
    // is also destroyed after them, so its path is still valid in the destructor's body.
    QTemporaryDir Root;
    QString Home = Root.filePath("home");
    QString Work = Root.filePath("work");
    QString Cwd = Root.filePath("cwd");
    // A copy that only the probe receives. Tests change it before calling Delete, and the test
    // process keeps its own environment.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    bool AsNobody = false;

    TTrashRun() {
        QDir().mkpath(Home);
        QDir().mkpath(Work);
        QDir().mkpath(Cwd);
        Env.insert("HOME", Home);
        // Puts the expected trash at data/Trash inside Root. Tests that change or remove this
        // variable must work out the new place themselves.
        Env.insert("XDG_DATA_HOME", Root.filePath("data"));
        QDir().mkpath(Root.filePath("data"));
    }
    // Qt cannot remove names that are not UTF-8; the bytes can.
    ~TTrashRun() {
        // A test may have made this folder read-only, and entries cannot be removed from a folder
        // without write permission, so the rights come back before the tree is removed.
        QFile::setPermissions(Cwd, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::error_code ignored;
        // The overload with an error code reports failure through it instead of throwing, as an
        // exception leaving a destructor would end the program.
        std::filesystem::remove_all(QFile::encodeName(Root.path()).toStdString(), ignored);
    }

    // Made through the bytes of its name, which need not be text.
    QByteArray WorkFile(const QByteArray& name, const QByteArray& bytes = "content\n") const {
        const QByteArray path = QFile::encodeName(Work) + '/' + name;
        // O_EXCL makes an existing name an error, so a fixture cannot silently replace another
        // file.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        // A short write counts as failure too. The file is closed before qFatal ends the run, so a
        // test never goes on with half a fixture.
        const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) ==
                                            ssize_t(bytes.size());
        if (fd >= 0)
            ::close(fd);
        if (!written)
            qFatal("cannot write a fixture");
        return path;
    }

    // "trashed", "no trash", "failed", or what went wrong with the run.
    QString Delete(const QByteArray& path) const {
        QProcess probe;
        probe.setProcessEnvironment(Env);
        probe.setWorkingDirectory(Cwd);
        if (AsNobody)
            probe.setChildProcessModifier([] {
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(3);
            });
        probe.start(QUORVANE_TRASH_PROBE, {QString::fromLatin1(path.toHex())});
        // Generous: this only tells a hang from an answer.
        if (!probe.waitForFinished(60000)) {
            probe.kill();
            // Waits again after the kill, so the process has ended before its QProcess object is
            // destroyed.
            probe.waitForFinished();
            return "hung";
        }
        // The probe exits with 0 for each of the three outcomes, a failed move included. Any other
        // code therefore means that the run itself broke, such as 2 for a wrong number of
        // arguments.
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            return "exit " + QString::number(probe.exitCode());
        // The probe ends its word with a newline, which has to go before the tests can compare it
        // with "trashed".
        return QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
    }
};

// Reads the record as raw bytes. A null result means that it could not be opened, while an empty
// file gives an empty array that is not null; RecordedPath relies on that difference.
QByteArray RecordBytes(const QString& trash, const QByteArray& name) {
    const QByteArray path = QFile::encodeName(trash) + "/info/" + name + ".trashinfo";
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return {};
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    // The buffer starts uninitialized, so it must be cut to the bytes really read; a failed read
    // leaves none.
    bytes.truncate(got < 0 ? 0 : qsizetype(got));
    return bytes;
}

// The Path of a trash record, decoded; "<none>" without a record.
QByteArray RecordedPath(const QString& trash, const QByteArray& name) {
    const QByteArray record = RecordBytes(trash, name);
    if (record.isNull())
        return "<none>";
    const QList<QByteArray> lines = record.split('\n');
    if (lines.value(0) != "[Trash Info]")
        return "<no header>";
    // The first Path line counts. Its value is percent-decoded after the five characters of
    // "Path=": "100%2541" gives "100%41", whereas a name stored without encoding as "100%41" would
    // come out as "100A" and fail the comparison.
    for (const QByteArray& line : lines)
        if (line.startsWith("Path="))
            return QByteArray::fromPercentEncoding(line.mid(5));
    return "<no path>";
}

class TestTrash : public QObject {
    Q_OBJECT
private slots:
    void fileLeavesItsFolder();
    void missingFileFails();
    void folderIsNeverDeleted();
    void nameBytesPickTheFile_data();
    void nameBytesPickTheFile();
    void emptyAddressIsRefused();
    void dataFolderAndWorkingFolder_data();
    void dataFolderAndWorkingFolder();
    void namesAreRecordedExactly_data();
    void namesAreRecordedExactly();
    void linksAreTrashedThemselves_data();
    void linksAreTrashedThemselves();
    void secondVolumeUsesItsOwnTrash();
    void noTrashOnASystemVolume();

private:
    // Under the test's own home, so the trash used is the test's as well.
    QTemporaryDir FDir{QDir::homePath() + "/trash-XXXXXX"};
};

void TestTrash::fileLeavesItsFolder() {
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        QSKIP("needs the private data folder that CTest provides");
    QVERIFY(FDir.isValid());
    const QString path = FDir.filePath("a.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Both outcomes are accepted because the file system under the home folder may offer no trash.
    // In that case DeleteForGood must succeed, so the file is gone either way.
    const TTrashResult result = MoveToTrash(path);
    QVERIFY(result == TTrashResult::Trashed ||
            (result == TTrashResult::NoTrash && DeleteForGood(QFile::encodeName(path))));
    QVERIFY(!QFile::exists(path));
}

void TestTrash::missingFileFails() {
    QCOMPARE(MoveToTrash(FDir.filePath("none.txt")), TTrashResult::Failed);
    // An empty path has to fail as a missing file does, and must not be taken for the current
    // folder.
    QCOMPARE(MoveToTrash(QString()), TTrashResult::Failed);
    QVERIFY(!DeleteForGood(QFile::encodeName(FDir.filePath("none.txt"))));
    QVERIFY(!DeleteForGood(QByteArray()));
}

void TestTrash::folderIsNeverDeleted() {
    QVERIFY(QDir(FDir.path()).mkdir("sub"));
    // Both functions take files only. The folder is empty here, so a plain removal would succeed
    // if nothing checked the type first.
    QCOMPARE(MoveToTrash(FDir.filePath("sub")), TTrashResult::Failed);
    QVERIFY(!DeleteForGood(QFile::encodeName(FDir.filePath("sub"))));
    QVERIFY(QFileInfo(FDir.filePath("sub")).isDir());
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
    const QByteArray folder = QFile::encodeName(FDir.path()) + '/';
    for (const QByteArray& n : {name, lookAlike}) {
        const int fd = ::open((folder + n).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const TTrashResult result = MoveToTrash(folder + name);
    QVERIFY(result == TTrashResult::Trashed ||
            (result == TTrashResult::NoTrash && DeleteForGood(folder + name)));
    // Both checks are needed. If the bytes were turned into text on the way, the call could still
    // report success, having taken the look-alike and left the named file behind.
    QVERIFY(::access((folder + name).constData(), F_OK) != 0);
    QVERIFY(::access((folder + lookAlike).constData(), F_OK) == 0);
}

void TestTrash::emptyAddressIsRefused() {
    QVERIFY(!OpenAddress(QString()));
    QVERIFY(!OpenAddress("   "));
}

// A fresh account has no data folder yet; the trash must still be the
// user's own, never the working folder, and nothing may be lost or hang.
void TestTrash::dataFolderAndWorkingFolder_data() {
    QTest::addColumn<QString>("dataHome"); // "set", "unset" or "missing"
    QTest::addColumn<QString>("cwd");      // "plain", "read-only" or "read-only trash-like"
    QTest::newRow("data folder there") << "set"
                                       << "plain";
    QTest::newRow("XDG_DATA_HOME unset, no ~/.local/share") << "unset"
                                                            << "plain";
    QTest::newRow("XDG_DATA_HOME names a missing folder") << "missing"
                                                          << "plain";
    QTest::newRow("missing data folder, read-only working folder") << "missing"
                                                                   << "read-only";
    QTest::newRow("missing data folder, read-only working folder with files/ and info/")
        << "missing"
        << "read-only trash-like";
    QTest::newRow("unset, read-only working folder") << "unset"
                                                     << "read-only";
}

void TestTrash::dataFolderAndWorkingFolder() {
    QFETCH(QString, dataHome);
    QFETCH(QString, cwd);
    TTrashRun run;
    // Holds the place where the trash must appear. Without XDG_DATA_HOME that is .local/share
    // under the home folder, and in the "missing" case neither "fresh" nor "share" exists yet, so
    // both have to be created.
    QString trash = run.Root.filePath("data/Trash");
    if (dataHome == "unset") {
        run.Env.remove("XDG_DATA_HOME");
        trash = run.Home + "/.local/share/Trash";
    } else if (dataHome == "missing") {
        run.Env.insert("XDG_DATA_HOME", run.Root.filePath("fresh/share"));
        trash = run.Root.filePath("fresh/share/Trash");
    }
    // These folders must be made before the rights are taken away below. They make the working
    // folder look like a trash, so a wrong fallback to it would find a place to put the file.
    if (cwd == "read-only trash-like") {
        QVERIFY(QDir(run.Cwd).mkdir("files"));
        QVERIFY(QDir(run.Cwd).mkdir("info"));
    }
    if (cwd != "plain")
        QVERIFY(QFile::setPermissions(run.Cwd, QFile::ReadOwner | QFile::ExeOwner));
    // Taken after the setup and before the delete, so a later difference can only come from the
    // run.
    const QStringList cwdBefore = Entries(run.Cwd);
    const QByteArray path = run.WorkFile("a.txt", "keep me\n");

    QCOMPARE(run.Delete(path), QString("trashed"));
    QVERIFY(!Exists(path));
    QCOMPARE(FileBytes(trash + "/files/a.txt"), QByteArray("keep me\n"));
    QCOMPARE(RecordedPath(trash, "a.txt"), path);
    QCOMPARE(Entries(run.Cwd), cwdBefore);
    if (cwd == "read-only trash-like") {
        // The comparison above sees only the top level of the working folder, so the two
        // subfolders are checked for themselves.
        QCOMPARE(Entries(run.Cwd + "/files"), QStringList());
        QCOMPARE(Entries(run.Cwd + "/info"), QStringList());
    }
}

void TestTrash::namesAreRecordedExactly_data() {
    QTest::addColumn<QByteArray>("name");
    // Tells whether "%" itself is encoded: written as it stands, this name would decode to "100A
    // %.txt".
    QTest::newRow("percent sequences") << QByteArray("100%41 %25.txt");
    QTest::newRow("blanks") << QByteArray("  two  blanks .txt");
    QTest::newRow("newline") << QByteArray("line\nbreak.txt");
    QTest::newRow("non-ASCII letters") << QByteArray("Grüße, Ŝ ж.txt");
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.txt");
    QTest::newRow("lone continuation byte") << QByteArray("a\x80z.txt");
    QTest::newRow("reserved URI characters") << QByteArray("a#b?c&d=e+f;g.txt");
}

void TestTrash::namesAreRecordedExactly() {
    QFETCH(QByteArray, name);
    TTrashRun run;
    const QByteArray path = run.WorkFile(name);
    QCOMPARE(run.Delete(path), QString("trashed"));
    QVERIFY(!Exists(path));
    const QString trash = run.Root.filePath("data/Trash");
    QCOMPARE(RecordedPath(trash, name), path);
    QVERIFY(Exists(QFile::encodeName(trash) + "/files/" + name));
    // One record of three lines: a newline in the name must not break it.
    QCOMPARE(RecordBytes(trash, name).trimmed().split('\n').size(), 3);
}

void TestTrash::linksAreTrashedThemselves_data() {
    QTest::addColumn<QString>("kind");
    // For a broken link, and for the loop below, any call that follows the link fails, so a check
    // for existence through the target would wrongly report a missing file.
    QTest::newRow("broken link") << "broken";
    QTest::newRow("link to itself") << "loop";
    // Here following the link would work but take the wrong file, so the test also reads the
    // target afterwards.
    QTest::newRow("link to a file") << "file";
}

void TestTrash::linksAreTrashedThemselves() {
    QFETCH(QString, kind);
    TTrashRun run;
    const QByteArray target = run.WorkFile("target.txt", "target\n");
    const QByteArray link = QFile::encodeName(run.Work) + "/link";
    // These targets are relative to the link's own folder, so "link" points back at itself.
    const QByteArray points = kind == "broken" ? QByteArray("nowhere.txt")
                              : kind == "loop" ? QByteArray("link")
                                               : QByteArray("target.txt");
    QCOMPARE(::symlink(points.constData(), link.constData()), 0);
    QCOMPARE(run.Delete(link), QString("trashed"));
    QVERIFY(!Exists(link));
    const QString trash = run.Root.filePath("data/Trash");
    // symLinkTarget returns an absolute path worked out from the link's new folder, so only the
    // last part can be compared with the text stored in the link.
    QCOMPARE(QFile::symLinkTarget(trash + "/files/link").section('/', -1), QString(points));
    QCOMPARE(RecordedPath(trash, "link"), link);
    QCOMPARE(FileBytes(QFile::decodeName(target)), QByteArray("target\n"));
}

void TestTrash::secondVolumeUsesItsOwnTrash() {
    const TLoopVolume volume;
    if (!volume.Mounted())
        QSKIP(qPrintable(volume.Reason()));
    TTrashRun run;
    QVERIFY(QDir(volume.Path()).mkdir("sub"));
    // The subfolder makes the path from the volume's top differ from the bare name, and "%41"
    // would turn into "A" if the record were not encoded.
    const QString path = volume.FilePath("sub/a b%41.txt");
    QVERIFY(WriteFixture(path, "on the volume\n"));
    QCOMPARE(run.Delete(QFile::encodeName(path)), QString("trashed"));
    QVERIFY(!QFile::exists(path));
    // Each user has a folder of their own at the volume's top, named by user id. The probe
    // inherits this process's user, so geteuid() gives the matching number.
    const QString trash = volume.FilePath(".Trash-" + QString::number(geteuid()));
    QCOMPARE(FileBytes(trash + "/files/a b%41.txt"), QByteArray("on the volume\n"));
    // Relative to the volume's top, as the format asks for a volume's trash.
    QCOMPARE(RecordedPath(trash, "a b%41.txt"), QByteArray("sub/a b%41.txt"));
    // The home trash must hold no record of this file. Its info folder may not have been created
    // at all, so a missing folder is accepted as well as an empty one.
    QVERIFY(!QFile::exists(run.Root.filePath("data/Trash/info")) ||
            Entries(run.Root.filePath("data/Trash/info")).isEmpty());
}

// GIO keeps no trash on a system's own volumes such as tmpfs (and cannot
// move the file across volumes): the file stays until it is deleted for
// good, which only the caller decides.
void TestTrash::noTrashOnASystemVolume() {
    const TSmallVolume volume(256);
    // Declared outside the block below, because the temporary folder is deleted along with this
    // object and has to last until the end of the test.
    std::unique_ptr<QTemporaryDir> shared;
    QString folder = volume.Path();
    if (!volume.Mounted()) {
        if (!QFileInfo("/dev/shm").isWritable())
            QSKIP(qPrintable(volume.Reason() + ", and no writable /dev/shm"));
        shared = std::make_unique<QTemporaryDir>("/dev/shm/trash-test-XXXXXX");
        QVERIFY(shared->isValid());
        folder = shared->path();
    }
    TTrashRun run;
    const QString path = folder + "/a.txt";
    QVERIFY(WriteFixture(path, "x\n"));
    QCOMPARE(run.Delete(QFile::encodeName(path)), QString("no trash"));
    // "no trash" must leave the file with its content unchanged. Only the explicit call below
    // removes it, and the folder is then empty.
    QCOMPARE(FileBytes(path), QByteArray("x\n"));
    QVERIFY(DeleteForGood(QFile::encodeName(path)));
    QCOMPARE(Entries(folder), QStringList());
}

QTEST_GUILESS_MAIN(TestTrash)
#include "test_trash.moc"
