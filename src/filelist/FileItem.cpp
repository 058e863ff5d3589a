#include "FileItem.h"

std::optional<TSortFile> SortFileFromOrdinal(int ordinal) {
    if (ordinal < 0 || ordinal > SortFileOrdinal(TSortFile::smRevSize))
        return std::nullopt;
    return static_cast<TSortFile>(ordinal);
}

TSortFile ToggledSortFile(TSortFile current, TSortFile ascending) {
    // The descending mode of each key sits four ordinals above its ascending one.
    switch (ascending) {
    case TSortFile::smDate:
    case TSortFile::smName:
    case TSortFile::smExt:
    case TSortFile::smSize:
        return current == ascending ? static_cast<TSortFile>(SortFileOrdinal(ascending) + 4)
                                    : ascending;
    default:
        return ascending;
    }
}
