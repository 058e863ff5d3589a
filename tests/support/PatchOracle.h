#pragma once

// GNU patch as the judge of a unified diff: the diff is applied to a copy of
// the left text, and must apply cleanly, with no fuzz and no offset.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// The patch program, or empty when it is not installed.
inline QString PatchProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("patch"));
}

struct TPatchOutcome {
    bool Clean = false;  // applied, exit 0, nothing said about fuzz, offset or failure
    QByteArray Patched;  // the copy after patch ran
    QByteArray Messages; // patch's standard output and error
};

inline TPatchOutcome ApplyPatch(const QByteArray& original, const QByteArray& diff) {
    TPatchOutcome outcome;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(original) != original.size()) {
            outcome.Messages = "cannot write the copy to patch";
            return outcome;
        }
    }
    QProcess patch;
    patch.setWorkingDirectory(dir.path());
    patch.setProcessChannelMode(QProcess::MergedChannels);
    // The file is named, so the names in the headers are not used to find it;
    // no fuzz is allowed, and a failed hunk leaves no reject file behind.
    patch.start(PatchProgram(),
                {"--batch", "--fuzz=0", "--no-backup-if-mismatch", "--reject-file=-", "target"});
    patch.write(diff);
    patch.closeWriteChannel();
    if (!patch.waitForFinished(60000)) {
        outcome.Messages = "patch did not finish";
        return outcome;
    }
    outcome.Messages = patch.readAll();
    QFile file(target);
    if (file.open(QIODevice::ReadOnly))
        outcome.Patched = file.readAll();
    const QByteArray said = outcome.Messages.toLower();
    outcome.Clean = patch.exitStatus() == QProcess::NormalExit && patch.exitCode() == 0 &&
                    !said.contains("fuzz") && !said.contains("offset") &&
                    !said.contains("failed") && !said.contains("malformed") &&
                    !said.contains("garbage") && !said.contains("strip");
    return outcome;
}
