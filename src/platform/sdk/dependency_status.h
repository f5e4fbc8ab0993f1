// The answer of the analytics SDK's dependency check; 0 is the only value that means "ready".
#pragma once

namespace hm {

enum class DependencyStatus {
    Available = 0,
    Missing = 1,
    UpdateRequired = 2,
    Disabled = 3,
    Failed = 4,
};

// For messages; a value outside the enumeration (a newer SDK's) reads "Unknown".
inline const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::Missing:
        return "Missing";
    case DependencyStatus::UpdateRequired:
        return "UpdateRequired";
    case DependencyStatus::Disabled:
        return "Disabled";
    case DependencyStatus::Failed:
        return "Failed";
    }
    return "Unknown";
}

} // namespace hm
