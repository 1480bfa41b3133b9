#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"

// Layout components that move the top and bottom edges of a screen area by the device's safe-area
// insets (the platform's "<top>&<bottom>" text, in the rectangle's offset units). An inset text that
// does not hold the numbers needed leaves the rectangle as it is.
struct SafeAreaInsets {
    std::optional<int> top, bottom;
    static SafeAreaInsets Parse(const std::string& text);
};

// Shrinks the area inside both insets when it starts.
class DriftScreenHelper : public engine::Copyable<DriftScreenHelper> {
protected:
    void Start() override;
};

// Moves only the top edge below the top inset when it starts.
class DriftScreenTopHelper : public engine::Copyable<DriftScreenTopHelper> {
protected:
    void Start() override;
};

// Lifts the bottom edge above the bottom inset, the top edge at the top.
class DriftScreenBottomHelper : public engine::Copyable<DriftScreenBottomHelper> {
public:
    void UpdateDrift();
};

// Reaches out over the top inset, the bottom edge at the bottom.
class DriftScreenRevertHelper : public engine::Copyable<DriftScreenRevertHelper> {
public:
    void UpdateDrift();
};
