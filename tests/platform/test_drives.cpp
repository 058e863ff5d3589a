/*
 * Drives are worked out from a list of volumes, each a path and a ready flag, and a path is
 * matched to the volume it lies in. Most of the tests pass the fixed kVolumes, so their results
 * don't depend on the machine. The last two also read the mounts of the running system, and there
 * they check only what must hold on any machine.
 */
#include <QTest>

#include "Drives.h"

namespace {
// The list is deliberately untidy: out of order, /home/ twice and /mnt/data without its closing
// slash. Only /mnt/usb/ is not ready.
const QList<TVolume> kVolumes = {
    {"/mnt/usb/", false}, {"/home/", true}, {"/", true}, {"/mnt/data", true}, {"/home/", true}};
}

class TestDrives : public QObject {
    Q_OBJECT
private slots:
    void listIsSortedWithRootFirst();
    void rootIsAddedWhenMissing();
    void driveOf_data();
    void driveOf();
    void givenSourceIsUsed();
    void systemVolumesIncludeRoot();
};

void TestDrives::listIsSortedWithRootFirst() {
    QCOMPARE(DriveList(kVolumes), QStringList({"/", "/home/", "/mnt/data/", "/mnt/usb/"}));
}

void TestDrives::rootIsAddedWhenMissing() {
    QCOMPARE(DriveList(QList<TVolume>{{"/media/cd/", true}, {"relative/", true}}),
             QStringList({"/", "/media/cd/"}));
    QCOMPARE(DriveList(QList<TVolume>{}), QStringList({"/"}));
}

void TestDrives::driveOf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("ready");
    QTest::newRow("root") << "/"
                          << "/" << true;
    QTest::newRow("under root") << "/etc/x/"
                                << "/" << true;
    QTest::newRow("volume root") << "/home/"
                                 << "/home/" << true;
    QTest::newRow("volume root without slash") << "/mnt/data"
                                               << "/mnt/data/" << true;
    QTest::newRow("deep in volume") << "/home/u/src/"
                                    << "/home/" << true;
    // Matching goes by whole path parts: /homework/ begins with the letters of /home but lies on
    // the root volume.
    QTest::newRow("name sharing a prefix") << "/homework/"
                                           << "/" << true;
    QTest::newRow("volume not ready") << "/mnt/usb/photos/"
                                      << "/mnt/usb/" << false;
    QTest::newRow("parent of a volume") << "/mnt/"
                                        << "/" << true;
    // A path that is not absolute belongs to no drive, not even the root, and so is never ready.
    QTest::newRow("relative") << "a/b/"
                              << "" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TestDrives::driveOf() {
    QFETCH(QString, path);
    QFETCH(QString, drive);
    QFETCH(bool, ready);
    QCOMPARE(DriveOf(path, kVolumes), drive);
    QCOMPARE(DriveReady(path, kVolumes), ready);
}

void TestDrives::givenSourceIsUsed() {
    const QList<TVolume> given = TVolumes([] { return kVolumes; }).List();
    // Five volumes give four drives, because /home/ is listed twice.
    QCOMPARE(DriveList(given).size(), 4);
    QVERIFY(!DriveReady("/mnt/usb/", given));
    QCOMPARE(DriveOf("/mnt/data/x", given), QString("/mnt/data/"));
    const QList<TVolume> system = TVolumes().List();
    // The machine may really have something mounted at /mnt/usb/. The check fails only if that
    // volume is listed as not ready, as it is in kVolumes.
    QVERIFY(DriveReady("/mnt/usb/", system) || DriveOf("/mnt/usb/", system) != "/mnt/usb/");
}

void TestDrives::systemVolumesIncludeRoot() {
    const QStringList drives = DriveList(SystemVolumes());
    QCOMPARE(drives.value(0), QString("/"));
    for (const QString& d : drives) {
        QVERIFY2(d.endsWith('/'), qPrintable(d));
        QVERIFY2(!d.startsWith("/proc/") && !d.startsWith("/sys/"), qPrintable(d));
    }
    QVERIFY(DriveReady("/", SystemVolumes()));
}

QTEST_GUILESS_MAIN(TestDrives)
#include "test_drives.moc"
