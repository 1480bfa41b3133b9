#pragma once
// Two slot components that show one hero (or a monster) in a window: the hero's small image at
// once, then its skeletal animation once the asset has loaded. The handle makes its own instance
// of the animation; the pool variant borrows one from the shared object pool, delivers it frozen
// and can show a still painting instead.
//
// Both find their parts by name under their own object: "spineParent" (the animation container),
// "Image_SmallIcon" (the small image), and, for the pool variant, "handBook" (the painting); the
// slot's own Mask and Image are its mask.
#include <functional>
#include <memory>
#include <string>

#include "assets/managers/AssetItemManager.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

class ConfHero;
namespace engine {
class SkeletonGraphic;
}

// How the slots ask for an animation asset; tests put a loader of their own here to decide when
// and in which order loads complete.
struct HeroDisplayLoads {
    using Loader = std::function<void(const std::string& name, AssetItemCallback done)>;
    // Empty: the skeletal-animation asset manager's asynchronous load.
    inline static Loader Load;
    static void Request(const std::string& name, AssetItemCallback done);
};

class HeroDisplayHandle : public engine::Copyable<HeroDisplayHandle> {
public:
    using Callback = std::function<void()>;

    void SetData(std::shared_ptr<const ConfHero> hero, Callback callback);
    void ShowLiHui(bool on);
    void SetSkeletonFreeze(bool freeze);
    void SetMaskEnable(bool on);
    void Dispose();
    void DestroyHeroSpine();

    engine::SkeletonGraphic* skeletonGraphic() const;
    engine::SceneObject* skeletonObj() const { return skeletonObj_.get(); }
    const std::shared_ptr<const ConfHero>& heroData() const { return heroData_; }

private:
    void bindParts();
    void LoadAssetCallback(const LoadAssetItemPtr& item);

    engine::WeakRef<engine::RectTransform> spineParentTf;
    engine::WeakRef<engine::Image> Image_SmallIcon;
    engine::WeakRef<engine::SceneObject> skeletonObj_;
    engine::WeakRef<engine::RectTransform> spineRec;
    std::shared_ptr<const ConfHero> heroData_;
    Callback loadAssetCallback;
};

class HeroDisplayHandlePool : public engine::Copyable<HeroDisplayHandlePool> {
public:
    using Callback = std::function<void()>;

    void SetData(std::shared_ptr<const ConfHero> hero, Callback callback);
    void SetDataHandBook(std::shared_ptr<const ConfHero> hero);
    void SetMonsterRes(const std::string& assetName, float smallScale, Callback callback);
    void SetMonsterHandBook(const std::string& paintingName);
    void SetSkeletonFreeze(bool freeze);
    void SetMaskEnable(bool on);
    void DestroyHeroSpine();
    void DestroyHeroHandBook();
    void Dispose();

    // The animation component of the instance on display; owners unfreeze or tint it.
    engine::SkeletonGraphic* skeletonGraphic = nullptr;
    engine::SceneObject* skeletonObj() const { return skeletonObj_.get(); }
    const std::string& loadResName() const { return loadResName_; }

private:
    void bindParts();
    void load(const std::string& name);
    // The container hidden at its origin, the painting hidden, the small image shown with a picture.
    engine::Image* showSmall(const std::string& picture);
    void LoadAssetCallback(const LoadAssetItemPtr& item);
    void giveBack(bool hidePainting);

    engine::WeakRef<engine::RectTransform> spineParentTf;
    engine::WeakRef<engine::Image> handBookParentTf;
    engine::WeakRef<engine::Image> Image_SmallIcon;
    engine::WeakRef<engine::SceneObject> skeletonObj_;
    std::shared_ptr<const ConfHero> heroData_;
    Callback loadAssetCallback;
    std::string loadResName_;
};
