#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// Which file a name stands for and in what state: enough to tell that a file
// was written, replaced or deleted by another program since it was read.
// The file itself is the one a symbolic link leads to; the name is kept
// apart, so that a name that became a link, or a link that now leads
// elsewhere, differs too.
struct TFileIdentity {
    bool Exists = false; // something is at the name that leads to a file
    // The file, links followed.
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;
    // The name itself, not followed: the link's own inode when it is one.
    bool NameIsLink = false;
    uint64_t NameDevice = 0;
    uint64_t NameInode = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// The identity of what `path` names now; Exists false when nothing leads to
// a file there (no such name, a dangling link, no permission to look).
TFileIdentity FileIdentityOf(const QByteArray& path);

// A side's file as it was last read or written, and what the user was last
// asked about it. A file changed on disk is asked about once: the answer
// stands until the file changes again.
class TWatchedFile {
public:
    // The file was read or written just now under this name.
    void Take(const QByteArray& path);
    // No file: nothing to watch (a side never loaded).
    void Clear();
    const QByteArray& Path() const { return FPath; }
    const TFileIdentity& Known() const { return FKnown; }

    // Writing now would go over a file that is not the one read or written
    // last: it was changed, replaced or made a link since. A file that is
    // gone holds nothing to lose, so writing it anew asks nothing.
    bool SaveQuestionDue() const;
    // The file changed on disk into something that can be read again, and
    // not into the state already asked about: the question is due now.
    bool ReloadQuestionDue() const;
    // The user answered about the file as it is now; not asked again until
    // it changes once more.
    void Answered();

private:
    QByteArray FPath;
    TFileIdentity FKnown;
    std::optional<TFileIdentity> FAnswered;
};
