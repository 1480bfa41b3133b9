#pragma once
// What the rows of the team, troop and bag lists share: a row made from its view template under a
// parent, with its component (added when the template carries none), and their texts.
#include <string>
#include <string_view>

#include "engine/SceneObject.h"
#include "foundation/ToolFuncs.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace team_rows {

template <class Row>
Row* MakeRow(engine::SceneObject* parent, const std::string& templateName) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    Row* row = root->GetComponent<Row>();
    return row ? row : root->AddComponent<Row>();
}

// A text of the language table.
template <class... Args>
std::string Text(std::string_view key, const Args&... args) {
    return LanguageManager::Instance().GetLanguageText(key, args...);
}

// A name as the rows show it: the language text, upper-cased.
inline std::string UpperText(std::string_view key) {
    std::string text = Text(key);
    return StringEx::ToUpper2(text);
}

}  // namespace team_rows
