#pragma once

#include <string_view>
#include <vector>

// The fixed groups of controls that are switched on and off together. Each
// operation sets every member of its group to the same value.
struct TEnablingGroup {
    std::string_view Name;
    std::vector<std::string_view> Members;
};

inline const std::vector<TEnablingGroup>& EnablingGroups() {
    static const std::vector<TEnablingGroup> kGroups = {
        {"compare", {"nCmp", "tbbCmp"}},
        // Whatever needs a comparison shown.
        {"navigation", {"tbbNext", "tbbPrev", "nNextdiff", "nPrevDiff", "nSaveDiff"}},
        {"saveLeft", {"nSave1", "tbbSave1", "mtSave", "nSaveAs1"}},
        {"saveRight", {"nSave2", "tbbSave2", "mt2Save", "nSaveAs2"}},
        {"syncRight", {"tbbSinL", "nSincronize"}},
        {"syncLeft", {"tbbSinR", "nSincronize"}},
        {"find", {"nFind", "tbbFind", "tbbAgFind", "nAgFind"}},
        {"browse",
         {"tbbSort", "nSort", "tbbUpFolder", "nUpLevel", "nDelFile", "tbbDelFile", "nRefr",
          "tbbRefrFold", "tbbCmpFold", "nCmpFold"}},
        {"drives", {"nDriv1", "nDriv2"}},
    };
    return kGroups;
}
