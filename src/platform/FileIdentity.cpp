/*
 * Takes a snapshot of a file's state and compares later ones with it to decide whether the user
 * must be asked about a change. Take sets the baseline; Answered stores a second state, which
 * silences the reload question but not the save question.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

TFileIdentity FileIdentityOf(const QByteArray& path) {
    TFileIdentity identity;
    struct stat name {};
    struct stat file {};
    // lstat describes the name itself, stat what it leads to; if either fails, the default
    // identity is returned.
    if (path.isEmpty() || ::lstat(path.constData(), &name) != 0 ||
        ::stat(path.constData(), &file) != 0)
        return identity;
    identity.Exists = true;
    identity.Device = uint64_t(file.st_dev);
    identity.Inode = uint64_t(file.st_ino);
    identity.Size = int64_t(file.st_size);
    identity.ModifiedSeconds = int64_t(file.st_mtim.tv_sec);
    identity.ModifiedNanoseconds = int64_t(file.st_mtim.tv_nsec);
    identity.NameIsLink = S_ISLNK(name.st_mode);
    identity.NameDevice = uint64_t(name.st_dev);
    identity.NameInode = uint64_t(name.st_ino);
    return identity;
}

void TWatchedFile::Take(const QByteArray& path) {
    FPath = path;
    FKnown = FileIdentityOf(path);
    FAnswered.reset();
}

void TWatchedFile::Clear() {
    *this = TWatchedFile();
}

bool TWatchedFile::SaveQuestionDue() const {
    if (FPath.isEmpty())
        return false;
    const TFileIdentity now = FileIdentityOf(FPath);
    return now.Exists && now != FKnown;
}

bool TWatchedFile::ReloadQuestionDue() const {
    if (FPath.isEmpty())
        return false;
    const TFileIdentity now = FileIdentityOf(FPath);
    // An unset FAnswered differs from every identity, so before an answer only the baseline
    // counts.
    return now.Exists && now != FKnown && now != FAnswered;
}

void TWatchedFile::Answered() {
    if (!FPath.isEmpty())
        FAnswered = FileIdentityOf(FPath);
}
