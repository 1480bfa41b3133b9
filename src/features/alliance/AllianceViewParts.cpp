/*
 * Finds children of a window by path and fills them with texts, banners, player heads, click
 * handlers and copied rows. The path lookup answers null for a missing root or child, and the
 * text, banner and head setters are built on it. RowList keeps a running offset between calls to
 * Add, so rows stack in the order they are added until Clear starts the next fill from the top.
 */
#include "features/alliance/AllianceViewParts.h"

#include <algorithm>

#include "config/tables/ConfAllianceFlag.h"
#include "engine/RectTransform.h"
#include "features/alliance/AllianceParams.h"
#include "ui/CommonUtil.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/LoopListView.h"
#include "ui/RichTextEscape.h"
#include "ui/WindowMemoryManager.h"

namespace {
using alliance_param::kPlayerWindow;
}  // namespace

namespace alliance_view {

float TugShare(std::int64_t own, std::int64_t enemy) {
    const std::int64_t sum = own + enemy;
    // A sum of nothing or below has no share to give either side: halves, as on a tie.
    if (own == enemy || sum <= 0) return 0.5F;
    // With 3 against 1 the share is 0.75. A negative total can push the quotient outside the
    // track: -10 against 30 gives -0.5, which is held at 0.
    return std::clamp(static_cast<float>(own) / static_cast<float>(sum), 0.0F, 1.0F);
}

std::string Player(std::string_view text) { return RichTextEscape::Escape(text); }

engine::SceneObject* Find(engine::SceneObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void Show(engine::SceneObject* o, bool shown) {
    // An object already in the wanted state is left alone, so repeated refreshes do not switch it
    // again.
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetText(engine::SceneObject* root, std::string_view path, const std::string& text) {
    if (auto* label = Find<engine::Text>(root, path)) label->set_text(text);
}

void SetBanner(engine::SceneObject* background, int iconBgId, int iconId) {
    if (!background) return;
    CommonUtil::SetAllianceIconBg(background->GetComponent<engine::Image>(), iconBgId);
    CommonUtil::SetAllianceIcon(Find<engine::Image>(background, "Image_Icon"), iconId);
}

void OnClick(engine::SceneObject* button, std::function<void()> handler) {
    auto* b = button ? button->GetComponent<GameButton>() : nullptr;
    if (!b) return;
    b->onEnableClick().AddListener(engine::UIEvent<>::Handler(std::move(handler)));
}

void SetPlayerHead(engine::SceneObject* row, std::int64_t avatarInfo, int iconId, int trophies) {
    CommonUtil::SetPlayerBg(Find<engine::Image>(row, "Image_PlayerBg"), avatarInfo);
    CommonUtil::SetPlayerPin(Find<engine::Image>(row, "Image_PlayerPin"), avatarInfo);
    if (auto* icon = Find<engine::Image>(row, "Image_PlayerIcon")) icon->set_sprite(CommonUtil::GetPlayerIcon(iconId));
    const int medal = CommonUtil::CalculateMedalLv(trophies);
    auto* medalImage = Find<engine::Image>(row, "Image_RaidsHead");
    // The medal image stays hidden up to level 1, and its sprite is only set from level 2 on.
    Show(medalImage ? &medalImage->gameObject() : nullptr, medal > 1);
    if (medal > 1) CommonUtil::SetPlayerMedalImg(medalImage, medal);
}

void RowList::Clear() {
    // The rows are destroyed at once, so pointers handed out by Add or Rows must not be used after
    // this.
    for (engine::SceneObject* row : rows_) engine::Object::DestroyImmediate(row);
    rows_.clear();
    y_ = 0.0f;
}

engine::SceneObject* RowList::Add() { return Add(source_); }

engine::SceneObject* RowList::Add(engine::SceneObject* source) {
    if (!source || !content_) return nullptr;
    engine::SceneObject* row = engine::SceneObject::Instantiate(*source, content_);
    row->SetActive(true);
    auto* rect = row->GetComponent<engine::RectTransform>();
    auto* area = content_->GetComponent<engine::RectTransform>();
    const float height = rect ? rect->sizeDelta().y : 100.0f;
    const float top = area ? area->sizeDelta().y / 2 : 0.0f;
    // Places the row's centre, counted from half the content's height downwards. With a content
    // height of 400, rows of 100 and a spacing of 10, the first lands at 200 - 50 = 150, y_
    // becomes -110, and the second lands at 40.
    if (rect) rect->SetAnchoredPosition({0.0f, top + y_ - height / 2});
    y_ -= height + spacing_;
    rows_.push_back(row);
    return row;
}

void OpenPlayerFrom(int windowId, const std::any& windowData, std::int64_t memberId) {
    alliance_param::RaidPlayerInfo open;
    open.targetId = memberId;
    open.OpenRaidPlayerInfoType = alliance_param::RaidPlayerInfo::FromAlliance;
    WindowMemoryManager::ShowWindow(windowId, windowData, kPlayerWindow, std::any(open));
}

engine::SceneObject* ItemRow(LoopListView& view, int index, std::size_t count) {
    // For 5 items the indices 0 to 4 get a row, while -1 and 5 get none.
    if (index < 0 || static_cast<std::size_t>(index) >= count) return nullptr;
    return view.NewListViewItem("Item");
}

}  // namespace alliance_view
