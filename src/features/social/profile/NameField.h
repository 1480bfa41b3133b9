#pragma once
// The name input that the set-name and rename windows share: the limiter on the field, the
// characters-left text, the blocked-word warning and the failure dialog of the name rules.
#include <functional>
#include <string>

#include "features/social/profile/NameRules.h"

class DialogWindow;
class ValidateInput;
namespace engine {
class InputField;
class SceneObject;
}  // namespace engine

class NameField {
public:
    // Binds the widgets under "Rect_Name" of the view and gives the limiter the maximum.
    void Bind(engine::SceneObject* view, const NameRules::Limits& limits);
    std::string Text() const;
    void SetText(const std::string& text);
    // The characters-left text and the warning, for what the field holds now.
    void Report(int left);
    // The same for the text the field was given before its limiter was listened to: the count the
    // limiter itself would report for it.
    void ReportHeld();
    // Trims the field, checks it; a failure opens the rules' dialog, whose OK runs `back`.
    bool Confirm(std::string& name, std::function<void()> onFailure, std::function<void()> back) const;
    ValidateInput* limiter() const { return limiter_; }
    // Sends a checked name, remembered as the pending one the server's answer makes the player's.
    static void SendName(const std::string& name);

private:
    engine::SceneObject* view_ = nullptr;
    engine::InputField* field_ = nullptr;
    ValidateInput* limiter_ = nullptr;
    NameRules::Limits limits_;
};
