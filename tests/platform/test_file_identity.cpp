// A file read or written is watched for what other programs do to it.
#include "FileIdentity.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class TChange {
    None,
    SameSizeNewTime, // rewritten in place, same length, another time
    Grown,
    Replaced,     // a new file renamed over the name
    ReplacedLink, // the name made a link to another file
    LinkToItself, // the file moved aside and the name made a link to it
    Repointed,    // a link read through now leads elsewhere
    Deleted,
    Dangling, // the name left a link that leads nowhere
};

// By the name's bytes, which a QString cannot always spell.
void Write(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

void SetTime(const QByteArray& path, time_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
}

} // namespace

Q_DECLARE_METATYPE(TChange)

class TestFileIdentity : public QObject {
    Q_OBJECT
private slots:
    void identity() {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path()) + "/f\xe9.txt";
        QVERIFY(!FileIdentityOf(path).Exists);
        QVERIFY(!FileIdentityOf({}).Exists);
        Write(path, "abc");
        SetTime(path, 1000, 1);
        const TFileIdentity first = FileIdentityOf(path);
        QVERIFY(first.Exists);
        QCOMPARE(first.Size, 3);
        QVERIFY(!first.NameIsLink);
        QCOMPARE(first, FileIdentityOf(path));
        // A nanosecond is a change.
        SetTime(path, 1000, 2);
        QVERIFY(FileIdentityOf(path) != first);
        // A link names the file it leads to, and is told apart from it.
        const QByteArray link = QFile::encodeName(dir.path()) + "/link";
        QCOMPARE(::symlink(path.constData(), link.constData()), 0);
        const TFileIdentity viaLink = FileIdentityOf(link);
        QVERIFY(viaLink.NameIsLink);
        QCOMPARE(viaLink.Inode, FileIdentityOf(path).Inode);
        QVERIFY(viaLink != FileIdentityOf(path));
        QCOMPARE(::unlink(link.constData()), 0);
        QCOMPARE(::unlink(path.constData()), 0);
    }

    void watched_data() {
        QTest::addColumn<bool>("readThroughLink");
        QTest::addColumn<TChange>("change");
        QTest::addColumn<bool>("saveAsks");
        QTest::addColumn<bool>("reloadAsks");
        QTest::newRow("unchanged") << false << TChange::None << false << false;
        QTest::newRow("rewritten, same size") << false << TChange::SameSizeNewTime << true << true;
        QTest::newRow("grown") << false << TChange::Grown << true << true;
        QTest::newRow("replaced") << false << TChange::Replaced << true << true;
        QTest::newRow("replaced by a link") << false << TChange::ReplacedLink << true << true;
        QTest::newRow("moved, link left") << false << TChange::LinkToItself << true << true;
        QTest::newRow("deleted") << false << TChange::Deleted << false << false;
        QTest::newRow("link unchanged") << true << TChange::None << false << false;
        QTest::newRow("link's file grown") << true << TChange::Grown << true << true;
        QTest::newRow("link repointed") << true << TChange::Repointed << true << true;
        QTest::newRow("link left dangling") << true << TChange::Dangling << false << false;
    }

    void watched() {
        QFETCH(bool, readThroughLink);
        QFETCH(TChange, change);
        QFETCH(bool, saveAsks);
        QFETCH(bool, reloadAsks);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        const QByteArray file = folder + "file";
        const QByteArray other = folder + "other";
        Write(file, "one\n");
        SetTime(file, 1000, 0);
        Write(other, "two\n");
        const QByteArray name = readThroughLink ? folder + "name" : file;
        if (readThroughLink)
            QCOMPARE(::symlink("file", name.constData()), 0);

        TWatchedFile watched;
        QVERIFY(!watched.SaveQuestionDue() && !watched.ReloadQuestionDue());
        watched.Take(name);
        QCOMPARE(watched.Path(), name);
        QVERIFY(!watched.SaveQuestionDue() && !watched.ReloadQuestionDue());

        switch (change) {
        case TChange::None:
            break;
        case TChange::SameSizeNewTime:
            Write(file, "ONE\n");
            SetTime(file, 1000, 5);
            break;
        case TChange::Grown:
            Write(file, "one\nmore\n");
            SetTime(file, 1000, 0); // the size alone tells
            break;
        case TChange::Replaced:
            Write(folder + "new", "one\n");
            SetTime(folder + "new", 1000, 0);
            QCOMPARE(::rename((folder + "new").constData(), file.constData()), 0);
            break;
        case TChange::ReplacedLink:
            QCOMPARE(::unlink(file.constData()), 0);
            QCOMPARE(::symlink("other", file.constData()), 0);
            break;
        case TChange::LinkToItself:
            QCOMPARE(::rename(file.constData(), (folder + "moved").constData()), 0);
            QCOMPARE(::symlink("moved", file.constData()), 0);
            break;
        case TChange::Repointed:
            QCOMPARE(::unlink(name.constData()), 0);
            QCOMPARE(::symlink("other", name.constData()), 0);
            break;
        case TChange::Deleted:
            QCOMPARE(::unlink(file.constData()), 0);
            break;
        case TChange::Dangling:
            QCOMPARE(::unlink(file.constData()), 0);
            break;
        }
        QCOMPARE(watched.SaveQuestionDue(), saveAsks);
        QCOMPARE(watched.ReloadQuestionDue(), reloadAsks);

        // Asked once: not again while the file stays as it is now...
        watched.Answered();
        QVERIFY(!watched.ReloadQuestionDue());
        // ...while Save still asks, for the file is not the one read.
        QCOMPARE(watched.SaveQuestionDue(), saveAsks);
        // A further change is asked about again.
        Write(other, "three\n");
        Write(file, "changed again\n");
        QVERIFY(watched.ReloadQuestionDue());
        // Read or written again, the file is known once more.
        watched.Take(name);
        QVERIFY(!watched.SaveQuestionDue() && !watched.ReloadQuestionDue());
        watched.Clear();
        QVERIFY(watched.Path().isEmpty());
        QVERIFY(!watched.SaveQuestionDue() && !watched.ReloadQuestionDue());
    }
};

QTEST_APPLESS_MAIN(TestFileIdentity)
#include "test_file_identity.moc"
