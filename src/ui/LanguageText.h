#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

// Puts the text of a key on the label of its object, and again whenever the language changes.
class LanguageText : public engine::Copyable<LanguageText> {
public:
    std::string LanguageListID;

    void UpdateText();
    engine::Text* text() const { return text_.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::WeakRef<engine::Text> text_;
};

// The same for a rich-text label; a content-size fitter on the object fits its width each time the
// component is enabled.
class LanguageMeshProText : public engine::Copyable<LanguageMeshProText> {
public:
    std::string LanguageListID;

    void UpdateText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::WeakRef<engine::Text> text_;
};

// The same for the options of a drop-down on the object: each key names the option at its place.
class LanguageDropdown : public engine::Copyable<LanguageDropdown> {
public:
    std::vector<std::string> LanguageListIDs;

    void UpdateText();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::WeakRef<engine::Dropdown> dropdown_;
};
