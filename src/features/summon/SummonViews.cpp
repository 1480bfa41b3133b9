/*
 * Shared helpers for the summon windows: they find and tint widgets, set icons, request the pool
 * list, lead back from the result show and turn loaded assets into sprites. The widget helpers
 * that use an object directly accept null and then change nothing. Pictures take two steps:
 * LoadSummonPicture hands an asset item, or null, to its callback, and PictureSprite makes a
 * sprite of it.
 */
#include "features/summon/SummonViews.h"

#include <any>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/IconType.h"
#include "config/tables/ConfRelation.h"
#include "engine/DateTime.h"
#include "features/viewparts/ViewElements.h"
#include "features/summon/SummonModel.h"
#include "net/Net.h"
#include "protocol/schema/summon.pb.h"
#include "state/PlayerInfoModel.h"
#include "ui/LanguageManager.h"
#include "features/hud/HudSources.h"
#include "ui/JumpManager.h"
#include "ui/ShaderManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

namespace summon_view {

std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

engine::SceneObject* Child(engine::SceneObject* root, std::string_view path) { return hero_view::Find(root, path); }

void Tint(engine::SceneObject* o, engine::Color c) {
    if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr) image->set_color(c);
}

engine::Text* TextAt(engine::SceneObject* root, std::string_view path) { return hero_view::Find<engine::Text>(root, path); }

// Drops the depth and adds the offset: a widget at (3, 4, 5) with offset (1, -1) gives (4, 3). A
// null object counts as standing at the origin.
engine::Vector2 WorldOf(engine::SceneObject* o, float dx, float dy) {
    const engine::Vector3 at = o ? o->transform().position() : engine::Vector3{};
    return {at.x + dx, at.y + dy};
}

void SetIconOfSet(engine::SceneObject* image, const std::string& set, const std::string& name) {
    const auto type = IconTypeParse(set);
    // An unknown set or an empty name hides the image, so a reused widget doesn't keep showing its
    // previous icon.
    hero_view::Show(image, type.has_value() && !name.empty());
    if (type && !name.empty()) hero_view::SetIcon(image, *type, name);
}

void SetElementIcon(engine::SceneObject* image, int relation) {
    // A relation without a row leaves the current icon in place.
    if (const auto& element = ConfRelation::Get(relation)) hero_view::SetIcon(image, IconType::HeroTypeIcon, element->heroCardRelation);
}

void SetGrey(engine::SceneObject* widget, bool grey) {
    using Framework::Manager::ShaderManager;
    using Framework::Manager::ShaderType;
    if (widget) ShaderManager::SetEffect(&widget->transform(), grey ? ShaderType::Gray : ShaderType::None);
}

void SendPoolList() {
    msg::CSSummonInfo request;
    Functions::Net::Send(request, true);
}

// During the guide only the show is closed, the guide advances and the function returns early, so
// no pool window is opened here. Otherwise IsAtlan decides which pool window comes back.
void BackToPoolWindow() {
    constexpr int kShow = 2103, kResultList = 2104, kPoolWindow = 2102, kAtlantisWindow = 2107;
    SendPoolList();
    UITwoManager::HideWindow(kShow);
    if (HudSources::IsGuide()) {
        JumpManager::Models().GuideManagerNext();
        UIFaceManager::Show();
        return;
    }
    UITwoManager::HideWindow(kResultList);
    UITwoManager::ShowWindow(SummonModel::Instance().IsAtlan ? kAtlantisWindow : kPoolWindow, std::any(), nullptr, -1, AlignType::None);
}

std::int64_t ServerNowTicks() {
    // Seconds become milliseconds, 2 giving 2000; the cast comes first so that the multiplication
    // runs in 64 bits.
    return engine::DateTime::FromMillisecondsSince1970(static_cast<std::int64_t>(PlayerInfoModel::Instance().CurrentTimestamp64()) * 1000).Ticks();
}

// The pointer leads into the model's own data, so use it only while that entry stays unchanged.
// Null means the pool has no preview.
const std::vector<std::int32_t>* PreviewOf(std::int32_t poolSn) {
    const auto& previews = SummonModel::Instance().SummonResultDropTroopDic;
    const auto it = previews.find(poolSn);
    return it == previews.end() ? nullptr : &it->second;
}

PictureLoader PictureSource;

void LoadSummonPicture(const std::string& name, const AssetItemCallback& done) {
    if (name.empty()) return done(nullptr);
    // A set PictureSource takes over entirely and is asked before the resource manager's state is
    // checked.
    if (PictureSource) return PictureSource(name, done);
    if (!ResourcesManager::instance().IsInit()) return done(nullptr);
    AssetItemManager_SummonAddPic::Instance().LoadOneAssetItemAsync(name, done, AssetLoadedEvents::none);
}

engine::SpritePtr PictureSprite(const LoadAssetItemPtr& item) {
    if (!item || !item->Obj) return nullptr;
    if (auto sprite = item->Obj->As<engine::Sprite>()) return sprite;
    auto texture = item->Obj->As<engine::Texture2D>();
    // A texture without area can't make a sprite, so it yields null like a missing asset.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    auto sprite = engine::Sprite::Create(texture);
    sprite->pivot = {0.5f, 0.5f};
    // With 100 pixels per unit, a texture 200 pixels wide makes a sprite 2 units wide.
    sprite->pixelsPerUnit = 100.0f;
    return sprite;
}

}  // namespace summon_view
