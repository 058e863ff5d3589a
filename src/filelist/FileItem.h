#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>

// What an entry of a listing is; the values order the kind groups of a sort.
enum class TFileKind : std::uint8_t {
    fkParent = 0, // ".."
    fkFolder = 1,
    fkFile = 2,
};

// Why a folder comparison that compared contents marked an entry, so that
// the list can tell the two apart; mrNone for every other mark.
enum class TMarkReason : std::uint8_t {
    mrNone = 0,
    mrDiffers = 1,  // the other folder has an entry of this name that differs
    mrOnlyHere = 2, // the other folder has no entry of this name
};

// One listed entry. A value type: the list owns its items by value.
struct TFileItem {
    // Position in the listing as read, counting only the entries kept; restores
    // the unsorted order.
    std::int32_t Index = 0;
    TFileKind Kind = TFileKind::fkFile;
    // Bare entry name, no path: the bytes the listing gave, whatever their
    // encoding. Shown through DisplayFileName, never turned into text for a
    // file operation.
    QByteArray Name;
    // Length in bytes, the full 64 bits; 0 for folders and "..".
    qint64 Size = 0;
    // Last write, local time, as days since 30 Dec 1899 plus the time of day as
    // a fraction (millisecond resolution).
    double Date = 0.0;
    bool Marked = false;
    // Goes with the mark: every change of the mark resets it.
    TMarkReason Reason = TMarkReason::mrNone;
};

// The ten sort modes. The ordinal is what the settings store, so the values
// are fixed.
enum class TSortFile : std::uint8_t {
    smNone = 0,
    smFolder = 1,
    smDate = 2,
    smName = 3,
    smExt = 4,
    smSize = 5,
    smRevDate = 6,
    smRevName = 7,
    smRevExt = 8,
    smRevSize = 9,
};

inline int SortFileOrdinal(TSortFile mode) {
    return static_cast<int>(mode);
}

// The mode stored under an ordinal; nothing for a number outside 0..9.
std::optional<TSortFile> SortFileFromOrdinal(int ordinal);

// Choosing a sort key gives its ascending mode unless that is in force, in
// which case it gives the descending one. `ascending` is one of smDate,
// smName, smExt, smSize; any other value is returned as it is.
TSortFile ToggledSortFile(TSortFile current, TSortFile ascending);
