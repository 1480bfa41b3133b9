#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Every call from a lower layer into a higher one (a `Hook`, or a slot of its kind), with the layer
// that declares it and the layer that installs it when it starts. A hook whose owner is in this
// build and that is not installed once the client has started is a hook the client lacks; the
// assembled client's test holds every entry to that.
struct HookEntry {
    std::string name;             // the operation it stands for, as its log line names it
    std::string_view declaredIn;  // layer
    std::string_view owner;       // layer that installs it
    // Set while the owning layer exists but the class that will install this hook does not yet.
    std::string_view awaits;
    std::function<bool()> installed;
    // Gives the hook the reason why nothing installs it in this build (see `Hook::SetAbsentReason`).
    std::function<void(std::string reason)> setAbsentReason;
};

const std::vector<HookEntry>& HookList();

// Whether the layer named is part of this build (its folder has sources).
bool IsLayerBuilt(std::string_view layer);
// The entry's owner is in this build and has the class that installs it.
bool IsOwnerBuilt(const HookEntry& entry);
