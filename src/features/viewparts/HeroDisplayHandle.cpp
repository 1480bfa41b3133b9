/*
 * Shows a hero or a monster in a window slot in two stages: a small picture at once, then the
 * skeletal animation when its asset arrives. SetData clears the old animation, stores the new hero
 * and callback, places the picture and asks HeroDisplayLoads for the asset; LoadAssetCallback
 * later swaps the picture for the animation and runs the callback. Requests are not cancelled, so
 * an answer is matched by asset name against what was stored before the request. The first
 * component destroys the instance it made, the second returns a borrowed one to PoolInstantiater.
 */
#include "features/viewparts/HeroDisplayHandle.h"

#include "assets/managers/IconType.h"
#include "assets/media/PoolInstantiater.h"
#include "config/tables/ConfHero.h"
#include "engine/Animation.h"
#include "engine/Mask.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ViewTemplate.h"
#include "foundation/EventHelper.h"
#include "ui/DialogServices.h"
#include "ui/ShaderManager.h"

namespace {

template <class T>
T* PartOf(engine::SceneObject& root, std::string_view name) {
    engine::Transform* t = root.transform().Find(name);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

void SetPicture(engine::Image* image, IconType set, const std::string& name) {
    if (image) DialogServices::SetIcon(&image->gameObject(), set, name);
}

void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// The slot's mask and the image it masks with.
void EnableMask(engine::SceneObject& slot, bool on) {
    if (auto* mask = slot.GetComponent<engine::Mask>()) mask->SetEnabled(on);
    else return;
    if (auto* image = slot.GetComponent<engine::Image>()) image->SetEnabled(on);
}

// A time scale of 0 holds the current pose and 1 plays at normal speed. With no instance the call
// is dropped and not remembered, so a freeze asked for before the load has no effect on the
// instance that arrives later.
void Freeze(engine::SceneObject* instance, bool freeze) {
    if (!instance) return;
    if (auto* tracks = instance->GetComponentInChildren<engine::SkeletalAnimation>(true)) tracks->timeScale = freeze ? 0.0f : 1.0f;
}

// A null item or one without an object gives null; LoadAssetCallback relies on that to read
// FileName only once the item is known to exist.
std::shared_ptr<engine::ViewTemplate> TemplateOf(const LoadAssetItemPtr& item) {
    return item && item->Obj ? item->Obj->As<engine::ViewTemplate>() : nullptr;
}

}  // namespace

// A loader placed in Load takes over the request and may run the callback before this returns, so
// callers store their state first.
void HeroDisplayLoads::Request(const std::string& name, AssetItemCallback done) {
    if (Load) Load(name, std::move(done));
    else AssetItemManager_Spine::Instance().LoadOneAssetItemAsync(name, done, AssetLoadedEvents::none);
}

// ---- HeroDisplayHandle ----

void HeroDisplayHandle::bindParts() {
    if (!spineParentTf) spineParentTf = PartOf<engine::RectTransform>(gameObject(), "spineParent");
    if (!Image_SmallIcon) Image_SmallIcon = PartOf<engine::Image>(gameObject(), "Image_SmallIcon");
}

void HeroDisplayHandle::SetData(std::shared_ptr<const ConfHero> hero, Callback callback) {
    bindParts();
    DestroyHeroSpine();
    heroData_ = std::move(hero);
    loadAssetCallback = std::move(callback);
    if (!heroData_) return;
    Show(spineParentTf.get(), false);
    if (engine::Image* small = Image_SmallIcon.get()) {
        Show(small, true);
        SetPicture(small, IconType::HeroSmallImage, std::string(heroData_->bodySmall));
        // A size of 0 or less in the table counts as 1, so the picture cannot vanish or flip: 0
        // gives 1, while 0.8 stays 0.8.
        const float scale = heroData_->smallSize > 0 ? heroData_->smallSize : 1.0f;
        small->transform().SetLocalPosition({heroData_->smallPosX, heroData_->smallPosY, 0});
        small->transform().SetLocalScale({scale, scale, scale});
    }
    // The load can outlast this component, so the callback holds a weak reference and does nothing
    // once the component is gone.
    engine::WeakRef<HeroDisplayHandle> self(this);
    HeroDisplayLoads::Request(std::string(heroData_->card), AssetItemCallback([self](const LoadAssetItemPtr& item) {
                                  if (HeroDisplayHandle* h = self.get()) h->LoadAssetCallback(item);
                              }));
}

void HeroDisplayHandle::LoadAssetCallback(const LoadAssetItemPtr& item) {
    const auto tmpl = TemplateOf(item);
    // A load asked for an earlier hero, or finishing after Dispose, places nothing.
    if (!tmpl || !heroData_ || item->FileName != heroData_->card) return;
    // Two SetData calls for the same hero start two loads whose names both match. Removing the
    // first instance here keeps the second from standing on top of it.
    DestroyHeroSpine();
    Show(Image_SmallIcon.get(), false);
    engine::RectTransform* parent = spineParentTf.get();
    engine::SceneObject* prototype = tmpl->Prototype();
    if (!prototype) return;
    engine::SceneObject* instance = engine::SceneObject::Instantiate(*prototype, parent ? &parent->gameObject() : &gameObject(), false);
    if (!instance) return;
    instance->SetActive(true);
    skeletonObj_ = instance;
    Freeze(instance, false);
    spineRec = instance->GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rec = spineRec.get()) rec->SetAnchoredPosition({heroData_->PosX, heroData_->PosY});
    instance->transform().SetLocalScale({heroData_->cardSize, heroData_->cardSize, heroData_->cardSize});
    Show(parent, true);
    // Runs last, when the instance is placed and its container shown, so the owner can use
    // skeletonObj() inside the callback. The callback is kept, so a second matching load runs it
    // again.
    if (loadAssetCallback) EventHelper::Instance.Do(loadAssetCallback);
}

// Does nothing until an animation has been placed. Switched on, it moves the animation and the
// small image to height 0 and keeps their x; switched off, it returns both to the positions in the
// hero's table row, so no earlier position has to be remembered.
void HeroDisplayHandle::ShowLiHui(bool on) {
    engine::RectTransform* rec = spineRec.get();
    if (!rec || !heroData_) return;
    engine::Image* small = Image_SmallIcon.get();
    engine::RectTransform* smallRect = small ? small->GetComponent<engine::RectTransform>() : nullptr;
    if (on) {
        rec->SetAnchoredPosition({rec->anchoredPosition().x, 0});
        if (smallRect) smallRect->SetAnchoredPosition({smallRect->anchoredPosition().x, 0});
    } else {
        rec->SetAnchoredPosition({heroData_->PosX, heroData_->PosY});
        if (small) small->transform().SetLocalPosition({heroData_->smallPosX, heroData_->smallPosY, 0});
    }
}

void HeroDisplayHandle::SetSkeletonFreeze(bool freeze) { Freeze(skeletonObj_.get(), freeze); }

void HeroDisplayHandle::SetMaskEnable(bool on) { EnableMask(gameObject(), on); }

void HeroDisplayHandle::Dispose() {
    heroData_.reset();
    loadAssetCallback = nullptr;
    DestroyHeroSpine();
}

void HeroDisplayHandle::DestroyHeroSpine() {
    if (engine::SceneObject* instance = skeletonObj_.get()) engine::Object::DestroyImmediate(instance);
    skeletonObj_ = nullptr;
}

engine::SkeletonGraphic* HeroDisplayHandle::skeletonGraphic() const {
    engine::SceneObject* instance = skeletonObj_.get();
    return instance ? instance->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
}

// ---- HeroDisplayHandlePool ----

void HeroDisplayHandlePool::bindParts() {
    if (!spineParentTf) spineParentTf = PartOf<engine::RectTransform>(gameObject(), "spineParent");
    if (!Image_SmallIcon) Image_SmallIcon = PartOf<engine::Image>(gameObject(), "Image_SmallIcon");
    if (!handBookParentTf) handBookParentTf = PartOf<engine::Image>(gameObject(), "handBook");
}

void HeroDisplayHandlePool::load(const std::string& name) {
    // The name is stored before the request because LoadAssetCallback compares against it, and a
    // loader may answer at once. After requests for A and then B, an answer for A no longer
    // matches and is ignored.
    loadResName_ = name;
    engine::WeakRef<HeroDisplayHandlePool> self(this);
    HeroDisplayLoads::Request(name, AssetItemCallback([self](const LoadAssetItemPtr& item) {
                                  if (HeroDisplayHandlePool* h = self.get()) h->LoadAssetCallback(item);
                              }));
}

engine::Image* HeroDisplayHandlePool::showSmall(const std::string& picture) {
    if (engine::RectTransform* parent = spineParentTf.get()) {
        parent->SetAnchoredPosition({0, 0});
        Show(parent, false);
    }
    Show(handBookParentTf.get(), false);
    engine::Image* small = Image_SmallIcon.get();
    if (!small) return nullptr;
    Show(small, true);
    SetPicture(small, IconType::HeroSmallImage, picture);
    return small;
}

void HeroDisplayHandlePool::SetData(std::shared_ptr<const ConfHero> hero, Callback callback) {
    bindParts();
    DestroyHeroSpine();
    heroData_ = std::move(hero);
    loadAssetCallback = std::move(callback);
    if (!heroData_) return;
    if (engine::Image* small = showSmall(std::string(heroData_->bodySmall))) {
        small->transform().SetLocalPosition({heroData_->smallHeroPosX, heroData_->smallHeroPosY, 0});
        if (heroData_->smallSize > 0)
            if (auto* rect = small->GetComponent<engine::RectTransform>())
                rect->SetSizeDelta({heroData_->smallHeroWidth, heroData_->smallHeroHeight});
    }
    load(std::string(heroData_->card));
}

// Starts no load and runs no callback. An animation already borrowed is hidden with its container
// but stays held until one of the Destroy methods or a later SetData returns it.
void HeroDisplayHandlePool::SetDataHandBook(std::shared_ptr<const ConfHero> hero) {
    bindParts();
    heroData_ = std::move(hero);
    if (!heroData_) return;
    Show(spineParentTf.get(), false);
    if (engine::Image* painting = handBookParentTf.get()) {
        Show(painting, true);
        SetPicture(painting, IconType::HeroPainting, std::string(heroData_->paintingName));
        // The native size is taken from the picture, so the picture is set first; the table's
        // scale then applies on top of it.
        painting->SetNativeSize();
        painting->transform().SetLocalScale({heroData_->paintingSize, heroData_->paintingSize, 1});
        painting->transform().SetLocalPosition({heroData_->paintingPosX, heroData_->paintingPosY, 0});
    }
}

void HeroDisplayHandlePool::SetMonsterRes(const std::string& assetName, float smallScale, Callback callback) {
    bindParts();
    DestroyHeroSpine();
    loadAssetCallback = std::move(callback);
    if (engine::Image* small = showSmall("MonsterSmallImage_common")) {
        small->transform().SetLocalPosition({0, 0, 0});
        if (auto* rect = small->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({1300, 1300});
        // The scale works on top of the size set above: a smallScale of 0.5 draws a side of 1300
        // as 650.
        small->transform().SetLocalScale({smallScale, smallScale, 1});
    }
    load(assetName);
}

void HeroDisplayHandlePool::SetMonsterHandBook(const std::string& paintingName) {
    bindParts();
    Show(spineParentTf.get(), false);
    if (engine::Image* painting = handBookParentTf.get()) {
        Show(painting, true);
        SetPicture(painting, IconType::HeroPainting, paintingName);
        painting->SetNativeSize();
        painting->transform().SetLocalPosition({0, 0, 0});
        painting->transform().SetLocalScale({1, 1, 1});
    }
}

void HeroDisplayHandlePool::LoadAssetCallback(const LoadAssetItemPtr& item) {
    // Only the asset name is compared: a load finishing after Dispose is still placed (the
    // owners rely on the next SetData or Dispose giving it back).
    if (!item || !item->Obj || item->FileName != loadResName_) return;
    // Returns an instance placed by an earlier load of the same name, which would otherwise stay
    // out of the pool with nothing here pointing to it.
    DestroyHeroSpine();
    engine::SceneObject* instance = PoolInstantiater::GetPoolSpineObject(loadResName_, {0, 0, 0}, true, -1, 1);
    if (!instance) return;
    engine::RectTransform* parent = spineParentTf.get();
    instance->transform().SetParent(parent ? &parent->transform() : &transform(), false);
    instance->transform().SetLocalPosition({0, 0, 0});
    Framework::Manager::ShaderManager::SetEffect(&instance->transform(), Framework::Manager::ShaderType::ColorGraphic);
    skeletonObj_ = instance;
    skeletonGraphic = instance->GetComponentInChildren<engine::SkeletonGraphic>(true);
    // A pooled instance may keep the tint and speed of its last user, so both are set here; the
    // owner starts it with SetSkeletonFreeze(false).
    if (skeletonGraphic) {
        Freeze(instance, true);
        skeletonGraphic->set_color(engine::Color::white());
    }
    Show(Image_SmallIcon.get(), false);
    Show(parent, true);
    if (loadAssetCallback) EventHelper::Instance.Do(loadAssetCallback);
}

// The flag separates the two public forms: DestroyHeroSpine also hides the painting, while
// DestroyHeroHandBook returns the animation and leaves the painting as it is.
void HeroDisplayHandlePool::giveBack(bool hidePainting) {
    if (hidePainting) Show(handBookParentTf.get(), false);
    if (engine::SceneObject* instance = skeletonObj_.get()) PoolInstantiater::UnSpawn(true, instance);
    skeletonObj_ = nullptr;
    // This is a plain pointer into the instance, which may soon serve another slot, so it is
    // cleared together with the instance reference.
    skeletonGraphic = nullptr;
}

void HeroDisplayHandlePool::DestroyHeroSpine() { giveBack(true); }

void HeroDisplayHandlePool::DestroyHeroHandBook() { giveBack(false); }

void HeroDisplayHandlePool::Dispose() {
    Show(Image_SmallIcon.get(), false);
    heroData_.reset();
    loadAssetCallback = nullptr;
    DestroyHeroSpine();
}

void HeroDisplayHandlePool::SetSkeletonFreeze(bool freeze) { Freeze(skeletonObj_.get(), freeze); }

void HeroDisplayHandlePool::SetMaskEnable(bool on) { EnableMask(gameObject(), on); }
