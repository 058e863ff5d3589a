/*
 * Small files are read within a size bound, files are saved so that a failure keeps the old
 * content, and two files are compared block by block. Each test gets a temporary folder of its
 * own, and the saves are made to fail by file size limits, a full volume, missing rights or a
 * kill. Afterwards the tests look at the content, the error text and the names left in the folder.
 * A file with one name is replaced by a new file, while one with a second hard link, or in a
 * folder that takes no new files, is written in place after its old content has been copied. Many
 * tests therefore run once for each way.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileFaults.h"
#include "FileIo.h"

// Custom types need this declaration before addColumn and QFETCH can carry them in a test table.
Q_DECLARE_METATYPE(TReadStatus)
Q_DECLARE_METATYPE(TFileBytesComparer::TResult)

namespace {

const QByteArray kOld = "old text\r\nthat must stay whole\r\n";

// The letters a to w repeat every 23 bytes. As 23 does not divide a power of two, a buffer or
// block written at the wrong place shows up as a difference.
QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

// Sets an environment variable while it lives.
class TEnvironment {
public:
    // The old value is read in the initializer list, before qputenv overwrites it. The name is
    // kept as a bare pointer, so it must outlive the object; the callers pass literals.
    TEnvironment(const char* name, const QString& value)
        : FName(name), FOld(qgetenv(name)), FWasSet(qEnvironmentVariableIsSet(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~TEnvironment() {
        // qgetenv returns an empty array both for an unset variable and for one set to nothing, so
        // the flag decides whether to restore or to unset.
        if (FWasSet)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    const char* FName;
    QByteArray FOld;
    bool FWasSet;
};

// Owns a descriptor and closes it on every way out of a test, including the early return of a
// failed QVERIFY. A lock taken with flock through it ends at that close. It can't be copied, as
// two owners would close the same number twice.
class TFd {
public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Gives the permission bits with setuid, setgid and sticky, without the file type. Symlinks are
// followed, and a failed stat leaves the zeroed struct, so the result is 0.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

class TestFileIo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readSmallFile_data();
    void readSmallFile();
    void readWithoutRight();
    void saveWritesWholeContent_data();
    void saveWritesWholeContent();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void fullVolumeKeepsOldFile_data();
    void fullVolumeKeepsOldFile();
    void saveRefusesWhatIsNoFile_data();
    void saveRefusesWhatIsNoFile();
    void saveKeepsModeAndLinks();
    void saveFollowsSymlinks();
    void newFileTakesTheUmask();
    void writableFileInReadOnlyFolder();
    void saveKeepsOwnerAndGroup();
    void compareBytes_data();
    void compareBytes();
    void noRoomForTheCopyRefuses();
    void readOnlyFileIsLeftAlone_data();
    void readOnlyFileIsLeftAlone();
    void leftoversOfTheSameFileGo();
    void failedWriteInPlacePutsOldBack();
    void killedSaveLeavesOldContent_data();
    void killedSaveLeavesOldContent();

private:
    QString Path(const char* name) const { return FDir->filePath(QString::fromUtf8(name)); }
    std::unique_ptr<QTemporaryDir> FDir;
    // The descriptor that keeps a FIFO open for a test, or -1. It is a member so that cleanup
    // closes it even when the test returns early.
    int FHeld = -1;
};

// Qt Test calls this before each test function and again for each data row, so no row sees the
// files of another.
void TestFileIo::init() {
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestFileIo::cleanup() {
    if (FHeld >= 0)
        ::close(FHeld);
    FHeld = -1;
    FDir.reset();
}

void TestFileIo::readSmallFile_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<TReadStatus>("status");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << "text" << qint64(100) << TReadStatus::Read << kOld;
    QTest::newRow("empty") << "empty" << qint64(100) << TReadStatus::Read << QByteArray();
    // The bound is inclusive: kOld has 32 bytes, so 32 reads it whole. In the next row 31 refuses
    // it and returns no bytes at all, not a shortened text.
    QTest::newRow("exactly the bound")
        << "text" << qint64(kOld.size()) << TReadStatus::Read << kOld;
    QTest::newRow("one byte above the bound")
        << "text" << qint64(kOld.size() - 1) << TReadStatus::Unreadable << QByteArray();
    QTest::newRow("missing") << "missing" << qint64(100) << TReadStatus::Missing << QByteArray();
    QTest::newRow("missing folder")
        << "nowhere/missing" << qint64(100) << TReadStatus::Missing << QByteArray();
    QTest::newRow("dangling link")
        << "dangling" << qint64(100) << TReadStatus::Missing << QByteArray();
    QTest::newRow("folder") << "folder" << qint64(100) << TReadStatus::Unreadable << QByteArray();
    // Opening a FIFO for reading normally waits for a writer, so the read must turn it down
    // without blocking. In the next row a writer is there, and it is the wait for data that must
    // not happen.
    QTest::newRow("fifo") << "fifo" << qint64(100) << TReadStatus::Unreadable << QByteArray();
    QTest::newRow("fifo held open by a writer")
        << "held fifo" << qint64(100) << TReadStatus::Unreadable << QByteArray();
    // A device reports no useful size and its data never ends, so the bound can't rest on the
    // reported size alone.
    QTest::newRow("endless device")
        << "/dev/zero" << kMaxSmallFileSize << TReadStatus::Unreadable << QByteArray();
    QTest::newRow("random device")
        << "/dev/urandom" << kMaxSmallFileSize << TReadStatus::Unreadable << QByteArray();
    QTest::newRow("link to an endless device")
        << "zero link" << kMaxSmallFileSize << TReadStatus::Unreadable << QByteArray();
}

void TestFileIo::readSmallFile() {
    QFETCH(QString, fixture);
    QFETCH(qint64, maxBytes);
    QFETCH(TReadStatus, status);
    QFETCH(QByteArray, bytes);
    QString path = fixture.startsWith('/') ? fixture : FDir->filePath(fixture);
    if (fixture == "text")
        QVERIFY(WriteFixture(path, kOld));
    else if (fixture == "empty")
        QVERIFY(WriteFixture(path, {}));
    else if (fixture == "dangling")
        QVERIFY(QFile::link(FDir->filePath("none"), path));
    else if (fixture == "folder")
        QVERIFY(QDir(FDir->path()).mkdir(fixture));
    else if (fixture == "fifo" || fixture == "held fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (fixture == "zero link")
        QVERIFY(QFile::link("/dev/zero", path));
    // On Linux, O_RDWR opens a FIFO without waiting for another side. The descriptor stays open
    // during the read, so the reader finds a writer that sends nothing.
    if (fixture == "held fifo")
        QVERIFY((FHeld = ::open(QFile::encodeName(path).constData(), O_RDWR)) >= 0);
    if (path.startsWith("/dev/") && !QFile::exists(path))
        QSKIP("no such device here");

    const TReadResult result = ReadSmallFile(path, maxBytes);
    QCOMPARE(result.Status, status);
    QCOMPARE(result.Bytes, bytes);
    // A missing file is not an error: the text is empty for Read and Missing, and filled only for
    // Unreadable.
    QCOMPARE(result.Error.isEmpty(), status != TReadStatus::Unreadable);
}

void TestFileIo::readWithoutRight() {
    const QString path = Path("secret");
    QVERIFY(WriteFixture(path, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
    // The temporary folder is open only to its owner. Without this step the plain user would be
    // stopped at the folder, and the same EACCES would say nothing about the file.
    QCOMPARE(::chmod(QFile::encodeName(FDir->path()).constData(), 0755), 0);
    const TAsPlainUser plain;
    if (!plain.Active())
        QSKIP("root reads every file and cannot act as nobody here");
    const TReadResult result = ReadSmallFile(path);
    QCOMPARE(result.Status, TReadStatus::Unreadable);
    QCOMPARE(result.Error, qt_error_string(EACCES));
}

void TestFileIo::saveWritesWholeContent_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<qsizetype>("size");
    // Each size is saved both to a new name and over an existing file, which makes eight rows.
    for (bool existing : {false, true}) {
        const char* what = existing ? "over a longer file" : "new file";
        QTest::addRow("%s, empty", what) << existing << qsizetype(0);
        QTest::addRow("%s, small", what) << existing << qsizetype(5);
        // Qt's write buffer holds 16 KiB.
        QTest::addRow("%s, above one buffer", what) << existing << qsizetype(16 * 1024 + 1);
        QTest::addRow("%s, 3 MB", what) << existing << qsizetype(3 * 1024 * 1024);
    }
}

void TestFileIo::saveWritesWholeContent() {
    QFETCH(bool, existing);
    QFETCH(qsizetype, size);
    const QString path = Path("a.txt");
    // The old file is 1000 bytes longer and in capitals, so a tail that was not cut off, or any
    // old byte left behind, can't pass for new text.
    if (existing)
        QVERIFY(WriteFixture(path, Pattern(size + 1000).toUpper()));
    const QByteArray bytes = Pattern(size);
    // The text starts filled to show that a successful save clears it.
    QString error = "unchanged";
    QVERIFY(SaveFileBytes(path, bytes, &error));
    QCOMPARE(error, QString());
    QCOMPARE(FileBytes(path), bytes);
    QCOMPARE(OtherEntries(FDir->path(), {"a.txt"}), QStringList());
}

void TestFileIo::failedWriteKeepsOldFile_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("limit");
    // Within one buffer only the final flush fails, the case that slipped
    // through before; above it the writes themselves fail.
    QTest::newRow("within one buffer") << qsizetype(100) << 10;
    // The save asks for 1 MiB but no file may grow past 64 KiB, so writing stops long before the
    // last flush.
    QTest::newRow("above one buffer") << qsizetype(1024 * 1024) << 64 * 1024;
    QTest::newRow("nothing fits") << qsizetype(100) << 0;
}

void TestFileIo::failedWriteKeepsOldFile() {
    QFETCH(qsizetype, size);
    QFETCH(int, limit);
    const QString path = Path("a.txt");
    QVERIFY(WriteFixture(path, kOld));
    QString error;
    bool saved = false;
    {
        // The inner block ends the limit before the checks run, so only the save meets it.
        const TFileSizeLimit fault{rlim_t(limit)};
        saved = SaveFileBytes(path, Pattern(size), &error);
    }
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QCOMPARE(FileBytes(path), kOld);
    QCOMPARE(OtherEntries(FDir->path(), {"a.txt"}), QStringList());
}

void TestFileIo::fullVolumeKeepsOldFile_data() {
    QTest::addColumn<bool>("secondLink");
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("replaced, within one buffer") << false << qsizetype(3000);
    QTest::newRow("replaced, above one buffer") << false << qsizetype(200 * 1024);
    // The second hard link is what makes the save write in place, since a new file under one name
    // would part the two names.
    QTest::newRow("written in place") << true << qsizetype(200 * 1024);
}

void TestFileIo::fullVolumeKeepsOldFile() {
    QFETCH(bool, secondLink);
    QFETCH(qsizetype, size);
    const TSmallVolume volume(256);
    if (!volume.Mounted())
        QSKIP(qPrintable(volume.Reason()));
    const QString path = volume.FilePath("a.txt");
    QVERIFY(WriteFixture(path, kOld));
    if (secondLink)
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(volume.FilePath("b.txt")).constData()),
                 0);
    // Filling comes last, because the fixture and the second link need room themselves.
    volume.Fill();
    QString error;
    QVERIFY(!SaveFileBytes(path, Pattern(size), &error));
    // The exact reason must reach the caller, not the error of some later cleanup step.
    QCOMPARE(error, qt_error_string(ENOSPC));
    QCOMPARE(FileBytes(path), kOld);
    const QStringList expected =
        secondLink ? QStringList{"a.txt", "b.txt", "filler"} : QStringList{"a.txt", "filler"};
    QCOMPARE(OtherEntries(volume.Path(), expected), QStringList());
    if (secondLink) {
        // In place, a whole copy of the old content comes first: without
        // room for it nothing is written, with room the save goes through.
        QVERIFY(!SaveFileBytes(path, "new\r\n"));
        QCOMPARE(FileBytes(path), kOld);
        // Removing the filler gives the room back. The new text is then read through b.txt, which
        // proves that the shared file itself was written.
        QVERIFY(QFile::remove(volume.FilePath("filler")));
        QVERIFY(SaveFileBytes(path, "new\r\n"));
        QCOMPARE(FileBytes(volume.FilePath("b.txt")), QByteArray("new\r\n"));
        QCOMPARE(OtherEntries(volume.Path(), {"a.txt", "b.txt"}), QStringList());
    }
}

void TestFileIo::saveRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("device") << "/dev/null";
    QTest::newRow("looping link") << "loop";
    QTest::newRow("missing folder") << "nowhere/a.txt";
    QTest::newRow("empty name") << "";
}

void TestFileIo::saveRefusesWhatIsNoFile() {
    QFETCH(QString, fixture);
    // An empty name is passed on as it is. Joined to the folder it would name the folder itself,
    // which is another row's case.
    const QString path =
        fixture.isEmpty() || fixture.startsWith('/') ? fixture : FDir->filePath(fixture);
    if (fixture == "folder")
        QVERIFY(QDir(FDir->path()).mkdir(fixture));
    else if (fixture == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (fixture == "loop")
        QVERIFY(QFile::link(path, path));
    QString error;
    QVERIFY(!SaveFileBytes(path, "text\n", &error));
    QVERIFY(!error.isEmpty());
    if (fixture == "loop")
        QVERIFY(QFileInfo(path).isSymLink());
    // The names are those of the rows that make something; each row has at most one of them. The
    // folder nowhere is not in the list, so a save that created it would fail here.
    QCOMPARE(OtherEntries(FDir->path(), {"folder", "fifo", "loop"}), QStringList());
}

void TestFileIo::saveKeepsModeAndLinks() {
    const QString path = Path("a.txt");
    const QString other = Path("b.txt");
    QVERIFY(WriteFixture(path, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // One name: replaced by a complete new file.
    const ino_t before = InodeOf(path);
    QVERIFY(SaveFileBytes(path, "one\n"));
    QCOMPARE(FileBytes(path), QByteArray("one\n"));
    QCOMPARE(ModeOf(path), mode_t(0640));
    // A new inode shows that the file was replaced. The mode does not come with a new file by
    // itself, so 0640 proves that it was carried over.
    QVERIFY(InodeOf(path) != before);
    // Two names: both show the new text.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    QVERIFY(SaveFileBytes(path, "two\n"));
    QCOMPARE(FileBytes(other), QByteArray("two\n"));
    // Equal inodes show that both names still lead to one file. Equal text alone could also come
    // from two separate copies.
    QCOMPARE(InodeOf(other), InodeOf(path));
    QCOMPARE(ModeOf(path), mode_t(0640));
}

void TestFileIo::saveFollowsSymlinks() {
    QVERIFY(QDir(FDir->path()).mkdir("real"));
    const QString target = Path("real/a.txt");
    QVERIFY(WriteFixture(target, kOld));
    // This target is relative, so it counts from the folder of the link and not from the working
    // directory. The save goes through two links, chain and then relative, and both must remain
    // links.
    QVERIFY(QFile::link("real/a.txt", Path("relative")));
    QVERIFY(QFile::link(Path("relative"), Path("chain")));
    QVERIFY(SaveFileBytes(Path("chain"), "new\n"));
    QCOMPARE(FileBytes(target), QByteArray("new\n"));
    QVERIFY(QFileInfo(Path("chain")).isSymLink());
    QVERIFY(QFileInfo(Path("relative")).isSymLink());
    // A link to a name not there yet creates that file.
    QVERIFY(QFile::link("real/b.txt", Path("ahead")));
    QVERIFY(SaveFileBytes(Path("ahead"), "b\n"));
    QVERIFY(QFileInfo(Path("ahead")).isSymLink());
    QCOMPARE(FileBytes(Path("real/b.txt")), QByteArray("b\n"));
}

void TestFileIo::newFileTakesTheUmask() {
    // The mask belongs to the whole process, so it is put back before the first check that could
    // leave the test. A new file asks for 0666, and without the bits of 027 that gives 0640.
    const mode_t old = ::umask(027);
    const bool saved = SaveFileBytes(Path("new.txt"), "x");
    ::umask(old);
    QVERIFY(saved);
    QCOMPARE(ModeOf(Path("new.txt")), mode_t(0640));
}

void TestFileIo::writableFileInReadOnlyFolder() {
    // The copy of the old content goes to the user's backup folder, on the
    // same volume here.
    QVERIFY(QDir(FDir->path()).mkdir("data"));
    // The folder is made by the user running the test, so the plain user needs the right to write
    // into it for the backup.
    QCOMPARE(::chmod(QFile::encodeName(Path("data")).constData(), 0777), 0);
    const TEnvironment data("XDG_DATA_HOME", Path("data"));
    QVERIFY(QDir(FDir->path()).mkdir("ro"));
    const QString path = Path("ro/a.txt");
    const QString locked = Path("ro/locked.txt");
    QVERIFY(WriteFixture(path, kOld));
    QVERIFY(WriteFixture(locked, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    QCOMPARE(::chmod(QFile::encodeName(FDir->path()).constData(), 0755), 0);
    // The folder is closed only after both fixtures are in it. From here no temporary file can be
    // made beside a.txt, so the save has to write in place.
    QCOMPARE(::chmod(QFile::encodeName(Path("ro")).constData(), 0555), 0);
    bool saved = false;
    // The value starts as true, so the later check passes only if the save itself reported the
    // failure.
    bool lockedSaved = true;
    QString lockedError;
    {
        const TAsPlainUser plain;
        if (!plain.Active())
            QSKIP("root may write in every folder and cannot act as nobody here");
        saved = SaveFileBytes(path, Pattern(20000));
        lockedSaved = SaveFileBytes(locked, "new\n", &lockedError);
    }
    // The rights come back before any check can end the test, so that the temporary folder can be
    // emptied afterwards.
    QCOMPARE(::chmod(QFile::encodeName(Path("ro")).constData(), 0755), 0);
    QVERIFY(saved);
    QCOMPARE(FileBytes(path), Pattern(20000));
    QVERIFY(!lockedSaved);
    QCOMPARE(lockedError, qt_error_string(EACCES));
    QCOMPARE(FileBytes(locked), kOld);
    QCOMPARE(OtherEntries(Path("ro"), {"a.txt", "locked.txt"}), QStringList());
    // Once the save has succeeded, the copy of the old content is gone from the backup folder.
    QCOMPARE(OtherEntries(Path("data/Ulvenmark/Backup"), {}), QStringList());
}

// Without a folder that takes the copy of the old content, the file is not
// written in place at all.
void TestFileIo::noRoomForTheCopyRefuses() {
    QVERIFY(QDir(FDir->path()).mkdir("ro"));
    const QString path = Path("ro/a.txt");
    QVERIFY(WriteFixture(path, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QCOMPARE(::chmod(QFile::encodeName(FDir->path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(Path("ro")).constData(), 0555), 0);
    // The data folder would have to be created inside the closed folder, so the second place for
    // the copy fails as well.
    const TEnvironment data("XDG_DATA_HOME", Path("ro/data"));
    bool saved = true;
    QString error;
    {
        const TAsPlainUser plain;
        if (!plain.Active())
            QSKIP("root may write in every folder and cannot act as nobody here");
        saved = SaveFileBytes(path, Pattern(20000), &error);
    }
    QCOMPARE(::chmod(QFile::encodeName(Path("ro")).constData(), 0755), 0);
    QVERIFY(!saved);
    QCOMPARE(error, qt_error_string(EACCES));
    QCOMPARE(FileBytes(path), kOld);
    QCOMPARE(OtherEntries(Path("ro"), {"a.txt"}), QStringList());
}

// A file the user may not write is not replaced, though its folder would let
// a new file take its name; root may write any file.
void TestFileIo::readOnlyFileIsLeftAlone_data() {
    QTest::addColumn<bool>("secondLink");
    QTest::newRow("one name") << false;
    QTest::newRow("two names") << true;
}

void TestFileIo::readOnlyFileIsLeftAlone() {
    QFETCH(bool, secondLink);
    const QString path = Path("a.txt");
    QVERIFY(WriteFixture(path, kOld));
    if (secondLink)
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(Path("b.txt")).constData()),
                 0);
    // Run as root, the file is given away first, so that the refusal comes from the mode 0444 and
    // does not depend on root owning it.
    if (geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Anyone may now create and rename files here. Replacing a.txt would work, so only a check of
    // the file's own rights can stop the save.
    QCOMPARE(::chmod(QFile::encodeName(FDir->path()).constData(), 0777), 0);
    const ino_t before = InodeOf(path);
    bool saved = true;
    QString error;
    {
        const TAsPlainUser plain;
        if (!plain.Active())
            QSKIP("root may write any file and cannot act as nobody here");
        saved = SaveFileBytes(path, "new\n", &error);
    }
    QVERIFY(!saved);
    QCOMPARE(error, qt_error_string(EACCES));
    QCOMPARE(FileBytes(path), kOld);
    // The same inode rules out that the file was replaced by an equal copy.
    QCOMPARE(InodeOf(path), before);
    QCOMPARE(ModeOf(path), mode_t(0444));
    QCOMPARE(OtherEntries(FDir->path(), {"a.txt", "b.txt"}), QStringList());
    // The plain user's block has ended, so this save runs as root again, and the mode 0444 does
    // not hold it back.
    if (geteuid() == 0) {
        QVERIFY(SaveFileBytes(path, "root's\n"));
        QCOMPARE(FileBytes(path), QByteArray("root's\n"));
    }
}

// A save cut short leaves its temporary file; the next save of that file
// removes it, and nothing else: not another file's, not one a running save
// holds, not a name that only looks alike, not a backup.
void TestFileIo::leftoversOfTheSameFileGo() {
    const QString path = Path("a.txt");
    QVERIFY(WriteFixture(path, kOld));
    // Names that come close to a leftover: an ending of five or seven characters instead of six,
    // an underscore among them, no marker, or a backup marker. Held00 has the right form and is
    // kept only because of the lock below.
    const QStringList kept = {".a.txt.quorvane-save-Ab12C",   ".a.txt.quorvane-save-Ab12Cd7",
                              ".a.txt.quorvane-save-Ab_2Cd",  ".a.txt.Ab12Cd",
                              "a.txt.quorvane-backup",        ".a.txt.quorvane-save-Held00",
                              ".a.txt.quorvane-backup-XXXXXX"};
    for (const QString& name : kept)
        QVERIFY(WriteFixture(Path(qPrintable(name)), "x"));
    // A folder and a symlink with a fitting name stay too, as only regular files are leftovers.
    QVERIFY(QDir(FDir->path()).mkdir(".a.txt.quorvane-save-Folder"));
    QVERIFY(QFile::link("a.txt", Path(".a.txt.quorvane-save-Link00")));
    const TFd lock(
        ::open(QFile::encodeName(Path(".a.txt.quorvane-save-Held00")).constData(), O_RDONLY));
    // A flock lock belongs to the opened file, not to the process. A second open in this same
    // process is therefore refused the lock, just as it would be for another running save.
    QCOMPARE(::flock(lock.Get(), LOCK_EX), 0);
    const QStringList all =
        kept + QStringList{".a.txt.quorvane-save-Folder", ".a.txt.quorvane-save-Link00", "a.txt"};
    QVERIFY(WriteFixture(Path(".a.txt.quorvane-save-Gone01"), "left over"));
    QVERIFY(WriteFixture(Path(".a.txt.quorvane-save-zZ9aB0"), "left over"));
    QVERIFY(WriteFixture(Path(".b.txt.quorvane-save-Ab12Cd"), "left over"));

    // Called for b.txt, it takes only that file's leftover. Both of a.txt stay until a.txt itself
    // is saved.
    RemoveLeftoverSaveFiles(Path("b.txt"));
    QCOMPARE(OtherEntries(FDir->path(), all),
             QStringList({".a.txt.quorvane-save-Gone01", ".a.txt.quorvane-save-zZ9aB0"}));
    QVERIFY(SaveFileBytes(path, "new\n"));
    QCOMPARE(OtherEntries(FDir->path(), all), QStringList());
    QCOMPARE(FileBytes(path), QByteArray("new\n"));
}

// A failed write in place puts the old content back: the size limit lets
// the copy of the old content through but stops the new one halfway.
void TestFileIo::failedWriteInPlacePutsOldBack() {
    const QString path = Path("a.txt");
    const QByteArray old = Pattern(3000).toUpper();
    QVERIFY(WriteFixture(path, old));
    // The second name forces the write in place.
    QCOMPARE(
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(Path("b.txt")).constData()),
        0);
    bool saved = true;
    QString error;
    {
        // The copy of 3000 bytes fits under 20000, the new text of 40000 does not. Putting back
        // 3000 bytes fits again.
        const TFileSizeLimit fault{20000};
        saved = SaveFileBytes(path, Pattern(40000), &error);
    }
    QVERIFY(!saved);
    QCOMPARE(error, qt_error_string(EFBIG));
    // The old text is in capitals and the new one in small letters, so a half-written file can't
    // look like the old one. Its length must also be back to 3000.
    QCOMPARE(FileBytes(path), old);
    QCOMPARE(FileBytes(Path("b.txt")), old);
    QCOMPARE(OtherEntries(FDir->path(), {"a.txt", "b.txt"}), QStringList());
}

// A save killed at many points (a child that the file size limit kills with
// SIGXFSZ once it writes past that many bytes into any file) leaves the old
// content or the new, or, cut in place, a whole copy of the old content
// under its backup name. The next save clears what the kill left but the
// backup.
void TestFileIo::killedSaveLeavesOldContent_data() {
    QTest::addColumn<bool>("secondLink");
    QTest::newRow("replaced") << false;
    QTest::newRow("written in place") << true;
}

void TestFileIo::killedSaveLeavesOldContent() {
    QFETCH(bool, secondLink);
    const QString path = Path("a.txt");
    const QByteArray old = Pattern(3000).toUpper();
    const QByteArray fresh = Pattern(40000);
    int cut = 0;
    // The steps are fine around the 3000 bytes of the old copy and coarse after it: 0, 250 and so
    // on to 3250, then 5249, 7248 and up to 39232.
    for (qsizetype limit = 0; limit <= fresh.size() + 1000; limit += limit < 3100 ? 250 : 1999) {
        QVERIFY(WriteFixture(path, old));
        if (secondLink)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(Path("b.txt")).constData()),
                     0);
        // The kill must hit a process of its own. The child works on the same folder, and the
        // parent looks at what is left on disk.
        const pid_t child = ::fork();
        if (child == 0) {
            rlimit none{0, 0};
            // No core file is written, as it could land among the files the test counts.
            setrlimit(RLIMIT_CORE, &none);
            // The default action kills the process. An ignored signal would survive into the
            // child, and the write would then only return an error.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit size{};
            getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = rlim_t(limit);
            setrlimit(RLIMIT_FSIZE, &size);
            // _exit skips the destructors and exit handlers, which would otherwise remove the
            // parent's temporary folder or run its test code twice.
            _exit(SaveFileBytes(path, fresh) ? 0 : 1);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status);
        // The child was either killed or saved the file. A save that returned false would mean
        // that the signal did not do its work.
        QVERIFY2(killed || WEXITSTATUS(status) == 0, qPrintable(QString::number(limit)));
        const QByteArray now = FileBytes(path);
        const QStringList backups =
            QDir(FDir->path()).entryList({"a.txt.quorvane-backup*"}, QDir::Files | QDir::Hidden);
        // A file under the backup name must be whole whenever it can be seen, at whatever point
        // the kill came.
        for (const QString& backup : backups)
            QCOMPARE(FileBytes(Path(qPrintable(backup))), old);
        // Content that is neither old nor new is allowed only for a write in place, and only with
        // a backup beside it.
        if (now != old && now != fresh) {
            ++cut;
            QVERIFY2(secondLink && !backups.isEmpty(), qPrintable(QString::number(limit)));
        }
        if (secondLink)
            QCOMPARE(FileBytes(Path("b.txt")), now);
        QVERIFY(SaveFileBytes(path, "next\n"));
        QCOMPARE(OtherEntries(FDir->path(), QStringList{"a.txt", "b.txt"} + backups),
                 QStringList());
        // The folder is emptied for the next limit. Otherwise link would fail on the existing
        // b.txt, and an old backup would be taken for one of the new round.
        for (const QString& name : QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY(QFile::remove(Path(qPrintable(name))));
    }
    // In place, some kills did cut the file: the copy was needed.
    QCOMPARE(cut > 0, secondLink);
}

void TestFileIo::saveKeepsOwnerAndGroup() {
    if (geteuid() != 0)
        QSKIP("only root may give a file to another user");
    const QString path = Path("theirs.txt");
    QVERIFY(WriteFixture(path, kOld));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    // The usual umask 022 would give a new file 0644, so 0604 can only come from the old file.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    QVERIFY(SaveFileBytes(path, "root's edit\n"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_uid, uid_t(65534));
    QCOMPARE(st.st_gid, gid_t(65534));
    QCOMPARE(st.st_mode & 07777, mode_t(0604));
    QCOMPARE(FileBytes(path), QByteArray("root's edit\n"));
}

// Files are compared a block at a time: a difference in any block counts,
// and a Stop is asked before every one.
void TestFileIo::compareBytes_data() {
    using R = TFileBytesComparer::TResult;
    QTest::addColumn<QString>("other"); // what the second file is
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("stopAfter"); // blocks read before Stop; -1 for none
    QTest::addColumn<R>("result");
    // This is 786449 bytes: three full blocks of 262144 and one of 17, so a short last block is
    // covered too.
    const qint64 large = 3 * 256 * 1024 + 17; // four blocks, the last one short
    QTest::newRow("equal") << "copy" << large << -1 << R::Equal;
    QTest::newRow("empty") << "copy" << qint64(0) << -1 << R::Equal;
    QTest::newRow("last byte differs") << "last byte" << large << -1 << R::Different;
    QTest::newRow("first byte differs") << "first byte" << large << -1 << R::Different;
    QTest::newRow("longer") << "longer" << large << -1 << R::Different;
    // Stop is asked for from the start, yet the answer is Equal: two names of one file are
    // recognised before any block is read.
    QTest::newRow("the same file by a link") << "link" << large << 0 << R::Equal;
    QTest::newRow("a FIFO") << "fifo" << qint64(0) << -1 << R::Unreadable;
    QTest::newRow("a folder") << "folder" << qint64(0) << -1 << R::Unreadable;
    QTest::newRow("missing") << "missing" << qint64(0) << -1 << R::Unreadable;
    QTest::newRow("stopped at once") << "copy" << large << 0 << R::Stopped;
    // The question is answered yes three times and no the fourth time, before the last block. In
    // the next row four times yes is enough, so nothing is asked after the end.
    QTest::newRow("stopped in the last block") << "copy" << large << 3 << R::Stopped;
    QTest::newRow("not stopped before the end") << "copy" << large << 4 << R::Equal;
}

void TestFileIo::compareBytes() {
    QFETCH(QString, other);
    QFETCH(qint64, size);
    QFETCH(int, stopAfter);
    QFETCH(TFileBytesComparer::TResult, result);
    const QByteArray bytes = Pattern(size);
    const QString a = Path("a");
    const QString b = Path("b");
    QVERIFY(WriteFixture(a, bytes));
    QByteArray changed = bytes;
    if (other == "last byte")
        changed[size - 1] = '#';
    else if (other == "first byte")
        changed[0] = '#';
    else if (other == "longer")
        changed += '#';
    if (other == "link")
        QVERIFY(QFile::link(a, b));
    else if (other == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(b).constData(), 0600), 0);
    else if (other == "folder")
        QVERIFY(QDir(FDir->path()).mkdir("b"));
    else if (other != "missing")
        QVERIFY(WriteFixture(b, changed));

    TFileBytesComparer comparer;
    int asked = 0;
    // The counter goes up only when a limit is set. With stopAfter 3, asked is 0, 1 and 2 for yes,
    // and 3 gives no.
    const auto keepGoing = [&] { return stopAfter < 0 || asked++ < stopAfter; };
    QCOMPARE(comparer.Compare(QFile::encodeName(a), QFile::encodeName(b), keepGoing), result);
    // Either way round.
    asked = 0;
    // The count starts again for the swapped order, so Stop comes at the same block. The row with
    // the missing file is compared one way only.
    if (other != "missing")
        QCOMPARE(comparer.Compare(QFile::encodeName(b), QFile::encodeName(a), keepGoing), result);
}

// This main creates a QCoreApplication without any GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestFileIo)
#include "test_fileio.moc"
