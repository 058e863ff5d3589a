#pragma once

class TFileListModel;

// Marks every entry of `a` that has no identical entry (same lower-case name,
// size, kind and time to the millisecond) in `b`. Leaves both sorted by
// lower-case name; the caller restores their sort modes.
void CompareListings(TFileListModel& a, TFileListModel& b);
