#pragma once
// The two tips of the talent window. The info tip shows a tapped node's talent and, while it is
// not learned, its requirements against the hero and its costs against the player's stores, with
// the learn button; the item tip lists every talent item with the count held.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/TipManager.h"

class ConfTalentGrid;
class HeroData;
class TalentTreeLogic;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class TalentInfoTipsScript : public engine::Copyable<TalentInfoTipsScript> {
public:
    static constexpr float ActiveHeight = 150, UnableActiveHeight = 510, CanActiveHeight = 620, RequiredRectHeight = 350,
                           EachConditionHeight = 50;
    static constexpr const char* color1 = "<color=#6EF97C>{0}</color>";
    static constexpr const char* color2 = "<color=#FE6600>{0}</color>";
    static constexpr const char* color3 = "<color=#808080>{0}</color>";
    static constexpr int kGemExchange = 1514, kTalentWindow = 2801;
    static constexpr std::int32_t kFood = 2, kIron = 3, BothShort = 13, OneShort = 14;

    void OnOpen(const tip_args::TalentInfo& args);
    float SetCondition(bool isGrey);
    void SetPos(engine::Vector2 pos);
    void ClickLearn();
    void OnClose();

    float height() const { return height_; }
    const std::shared_ptr<const ConfTalentGrid>& confTalentGrid() const { return grid_; }

private:
    void bind();
    void CSExchangeFunc(std::int32_t funcType) const;
    void CloseShopCallback() const;

    std::shared_ptr<const ConfTalentGrid> grid_;
    TalentTreeLogic* talentTreeLogic = nullptr;
    std::shared_ptr<HeroData> heroData;
    std::int32_t talentGridSn = 0;
    float height_ = 0;
    bool bound_ = false;
};

class TalentItemTipsScript : public engine::Copyable<TalentItemTipsScript> {
public:
    void OnOpen(engine::Vector2 pos);
    void OnClose() {}

    // The rows made, by class item: an item shared by several classes has one row.
    const std::map<std::int32_t, engine::WeakRef<engine::SceneObject>>& rows() const { return itemDict; }

private:
    std::map<std::int32_t, engine::WeakRef<engine::SceneObject>> itemDict;
    bool templateHidden_ = false;
};
