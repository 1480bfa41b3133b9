/*
 * Fills an opponent's panel by child path and then sizes its name strip from the texts themselves.
 * SetContent writes the pictures and texts first, takes a length for each of the two lines and
 * hands both to ReSize, which gives the lines one common width and the strip around them 10 more.
 */
#include "features/raids/PvpPlayerInfoAutoSize.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Utf8.h"
#include "features/viewparts/ViewElements.h"
#include "ui/CommonUtil.h"

namespace {
// Counts UTF-16 units, not bytes: two characters of three UTF-8 bytes each count 2, not 6.
int Units(const std::string& text) { return static_cast<int>(engine::Utf8::ToUtf16(text).size()); }
engine::RectTransform* Rect(engine::SceneObject& panel, const char* path) {
    engine::SceneObject* o = hero_view::Find(&panel, path);
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}
// Keeps the height as laid out; a child that is not found is passed over.
void Width(engine::RectTransform* r, float w) {
    if (r) r->SetSizeDelta({w, r->sizeDelta().y});
}
}  // namespace

void PvpPlayerInfoAutoSize::SetContent(engine::SceneObject& panel, std::int32_t imageId, std::int64_t avatarInfo, std::int32_t medalLv,
                                       const std::string& name, const std::optional<std::string>& allianceName) {
    using hero_view::Find;
    CommonUtil::SetPlayerMedalImg(Find<engine::Image>(&panel, "icon_bg/levelImg"), medalLv);
    CommonUtil::SetPlayerBg(Find<engine::Image>(&panel, "icon_bg/bg"), avatarInfo);
    CommonUtil::SetPlayerPin(Find<engine::Image>(&panel, "icon_bg/icon/pin"), avatarInfo);
    if (auto* head = Find<engine::Image>(&panel, "icon_bg/icon")) head->set_sprite(CommonUtil::GetPlayerIcon(imageId));
    hero_view::SetText(Find<engine::Text>(&panel, "name_panel/name"), name);
    int allianceLength = 0;
    engine::SceneObject* alliance = Find(&panel, "name_panel/alliance");
    if (allianceName) {
        hero_view::Show(alliance, true);
        hero_view::SetText(Find<engine::Text>(&panel, "name_panel/alliance"), *allianceName);
        allianceLength = Units(*allianceName);
    } else {
        hero_view::Show(alliance, false);
        if (auto* r = Rect(panel, "name_panel/name")) r->SetAnchoredPosition({r->anchoredPosition().x, 0});
    }
    ReSize(panel, Units(name), allianceLength);
}

void PvpPlayerInfoAutoSize::ReSize(engine::SceneObject& panel, int nameLength, int allianceLength) {
    // A hidden alliance counts 0, so the name alone decides. Lengths 8 and 5 give 12 * 8 = 96 for
    // both lines and 106 for the strip.
    const float w = UnitWidth * static_cast<float>(std::max(nameLength, allianceLength));
    Width(Rect(panel, "name_panel/name"), w);
    Width(Rect(panel, "name_panel/alliance"), w);
    Width(Rect(panel, "name_panel"), w + 10);
}
