/*
 * Fills and places the two tips of the talent window. Opening the info tip copies the node's cell,
 * tree and hero out of the arguments, writes the texts, works out a height from the description
 * and the requirements, and only then positions the tip, because the placement reads that height.
 * A tap on learn checks the cell again against the hero and the player's stores, and ends in an
 * error tip, a gem dialog or a request to the server. The item tip keeps one row for each item and
 * refreshes the counts at each opening.
 */
#include "features/heroes/TalentTips.h"

#include <algorithm>
#include <any>
#include <set>
#include <vector>

#include "assets/managers/AssetItemManager.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTalent.h"
#include "config/tables/ConfTalentGrid.h"
#include "engine/Canvas.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/heroes/HeroExchange.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/TalentTreeLogic.h"
#include "foundation/NumHelper.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/TalentModel.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/TipPlacement.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
using hero_view::Held;
using hero_view::Lang;

// Half the reference size of the root canvas: how far up, and to either side, a tip may reach.
engine::Vector2 HalfCanvas() {
    // Without a canvas or its scaler, half of 1080 by 1920 stands in, so the limits computed from
    // it still have a size to work with.
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    return scaler ? scaler->referenceResolution * 0.5f : engine::Vector2{540.0f, 960.0f};
}
float HalfCanvasHeight() { return HalfCanvas().y; }
float CanvasHeight() { return HalfCanvasHeight() * 2; }

template <class T = engine::SceneObject>
T* TipPart(engine::Component& tip, std::string_view name) { return TipPlacement::Named<T>(tip, name); }
}  // namespace

// ---- TalentInfoTipsScript ----

void TalentInfoTipsScript::bind() {
    // Every opening passes here, but the wiring happens once: a second listener on the button
    // would make one tap call ClickLearn twice.
    if (bound_) return;
    if (auto* learn = TipPart<GameButton>(*this, "learnBtn")) learn->onEnableClick().AddListener([this] { ClickLearn(); });
    // The view's own pictures of the two resources, which every opening keeps.
    hero_view::SetIcon(TipPart(*this, "foodCostImage"), IconType::Token, "icon_resource_food");
    hero_view::SetIcon(TipPart(*this, "ironCostImage"), IconType::Token, "icon_resource_iron");
    bound_ = true;
}

void TalentInfoTipsScript::OnOpen(const tip_args::TalentInfo& args) {
    bind();
    grid_ = args.confTalentGrid;
    // The pointer form of any_cast gives null, not an exception, when the argument is empty or
    // holds another type. The tip then opens without a hero: requirements compare against zero and
    // no node is highlighted.
    const auto* logic = std::any_cast<TalentTreeLogic*>(&args.talentTreeLogic);
    talentTreeLogic = logic ? *logic : nullptr;
    heroData = talentTreeLogic ? talentTreeLogic->heroData() : nullptr;
    talentGridSn = grid_ ? grid_->sn : 0;
    auto* desc = TipPart<engine::Text>(*this, "talentDescText");
    if (grid_)
        if (const auto& talent = ConfTalent::Get(grid_->relatedTalentId)) {
            hero_view::SetText(TipPart<engine::Text>(*this, "talentTitleText"), Lang(std::string(talent->name)));
            hero_view::SetText(desc, Lang(std::string(talent->description)));
        }
    // Read only after the description is set above, since the tip's whole height grows from the
    // height of this text.
    const float descHeight = desc ? desc->preferredHeight() : 0;
    auto* required = TipPart(*this, "requiredTf");
    auto* learn = TipPart(*this, "learnBtn");
    // A learned cell, or none at all, shows just the description: a text 100 high gives a tip of
    // 100 + 150 = 250.
    if (args.isActive || !grid_) {
        hero_view::Show(required, false);
        hero_view::Show(learn, false);
        height_ = descHeight + ActiveHeight;
    } else {
        // Grey means the cell cannot be learned now, either because the other side of its row is
        // taken or because its prerequisite is missing. Missing levels or resources do not grey
        // the tip; they only colour their numbers, and ClickLearn answers for them.
        const bool isGrey = args.mutexIsActive || !args.preIsActive;
        hero_view::Show(learn, !isGrey);
        hero_view::Show(required, true);
        if (auto* rect = required ? required->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({rect->anchoredPosition().x, isGrey ? 37.0f : 150.0f});
        // SetCondition both fills the panel and returns the height it leaves unused. With a
        // description 100 high and one condition, a learnable cell gets 100 + 620 - 100 = 620 and
        // a grey one 510.
        height_ = descHeight + (isGrey ? UnableActiveHeight : CanActiveHeight) - SetCondition(isGrey);
    }
    if (engine::RectTransform* rect = TipPlacement::RectOf(*this)) rect->SetSizeDelta({rect->sizeDelta().x, height_});
    // Marks the tapped node in the tree; OnClose takes the mark away with the same talentGridSn.
    if (talentTreeLogic) talentTreeLogic->SelectTalentItem(talentGridSn, true);
    SetPos(args.pos);
}

// Needs grid_ to be set, which OnOpen makes sure of. The hero may be missing, and then counts as
// rank, level and skill 0.
float TalentInfoTipsScript::SetCondition(bool isGrey) {
    const ConfTalentGrid& g = *grid_;
    const msg::DHero* hero = heroData ? &heroData->Dhero : nullptr;
    // Picks a template whose {0} takes the current number, so only that number is coloured: rank 2
    // of a needed 3 in a learnable tip reads "<color=#FE6600>2</color>/3".
    auto format = [isGrey](bool met) { return isGrey ? color3 : met ? color1 : color2; };
    std::string labels, values;
    // The room left over for condition lines, 50 a line: 150 with none, 100 with one, 0 with all
    // three. The ascension line sets 100 outright, which is the same 50 off because it comes
    // first.
    float offset = 150;
    if (g.reqAscention >= 1) {
        const std::string p = isGrey ? "<color=#808080>" : "";
        const std::int32_t rank = hero ? hero->rank() : 0;
        labels = p + Lang("UI_Window_talentgrid_info_require_ascension") + "\r\n";
        values = p + engine::Format("{0}/{1}\r\n", engine::Format(format(rank >= g.reqAscention), rank), g.reqAscention);
        offset = 100;
    }
    if (g.reqLevel > 0) {
        const std::int32_t level = heroData ? heroData->HeroLevel : 0;
        labels += Lang("UI_Window_talentgrid_info_require_level") + "\r\n";
        values += engine::Format("{0}/{1}\r\n", engine::Format(format(level >= g.reqLevel), level), g.reqLevel);
        offset -= EachConditionHeight;
    }
    if (g.reqSpeicalSkillLevel > 0) {
        const std::int32_t skill = hero ? hero->skilllevel() : 0;
        // The last line possible, so it carries no line break, unlike the two above it.
        labels += Lang("UI_Window_talentgrid_info_require_skill_level");
        values += engine::Format("{0}/{1}", engine::Format(format(skill >= g.reqSpeicalSkillLevel), skill), g.reqSpeicalSkillLevel);
        offset -= EachConditionHeight;
    }
    const PlayerModel& player = PlayerModel::Instance();
    hero_view::SetText(TipPart<engine::Text>(*this, "foodCostText"),
                       engine::Format(format(player.Food >= AmountOrNone(g.reqResCount1)), NumHelper::ToNumberString(AmountOrNone(g.reqResCount1))));
    hero_view::SetText(TipPart<engine::Text>(*this, "ironCostText"),
                       engine::Format(format(player.Mineral >= AmountOrNone(g.reqResCount2)), NumHelper::ToNumberString(AmountOrNone(g.reqResCount2))));
    hero_view::SetText(TipPart<engine::Text>(*this, "itemCostText"),
                       engine::Format(format(Held(g.reqItemId) >= AmountOrNone(g.reqItemCount)), AmountOrNone(g.reqItemCount)));
    // An item missing from the table leaves the picture as it was.
    if (const auto& item = ConfItem::Get(g.reqItemId))
        hero_view::SetIcon(TipPart(*this, "itemCostImage"), IconType::Item, std::string(item->icon));
    if (auto* title = TipPart<engine::Text>(*this, "requiredTitleText"))
        title->set_color(isGrey ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
    // Null for a tip that is not grey, and still assigned below, so the gray of an earlier opening
    // does not stay on the pictures.
    auto gray = isGrey ? AssetItemManager_YouXianJiaZai::Instance().GrayMaterial() : nullptr;
    for (const char* name : {"foodCostImage", "ironCostImage", "itemCostImage"})
        if (auto* image = TipPart<engine::Image>(*this, name)) image->set_material(gray);
    // Shrinks the panel by the same unused room that OnOpen takes off the tip: 350 with three
    // conditions, 200 with none.
    if (auto* rect = TipPart<engine::RectTransform>(*this, "requiredTf"))
        rect->SetSizeDelta({rect->sizeDelta().x, RequiredRectHeight - offset});
    auto* labelColumn = TipPart<engine::Text>(*this, "conditionTitleText");
    auto* valueColumn = TipPart<engine::Text>(*this, "conditionNumText");
    hero_view::SetText(labelColumn, labels);
    hero_view::SetText(valueColumn, values);
    // The columns settle once their texts have laid out, a frame on. (The text widget has no
    // paragraph spacing: the lines keep the font's own.)
    engine::WeakRef<engine::Text> labelRef(labelColumn), valueRef(valueColumn);
    // The callback holds weak references because the texts may be gone a frame later; without the
    // label nothing moves, and a missing value column is skipped.
    OrbexUtil::SetFrameOut(1, [labelRef, valueRef] {
        engine::Text* label = labelRef.get();
        if (!label) return;
        // Both columns move down by what the label's font lacks of 30: size 24 gives a slack of 6
        // and puts them at -71.
        const float slack = 30.0f - static_cast<float>(label->fontSize());
        for (engine::Text* column : {label, valueRef.get()})
            if (auto* rect = column ? column->GetComponent<engine::RectTransform>() : nullptr)
                rect->SetAnchoredPosition({rect->anchoredPosition().x, -65.0f - slack});
    });
    return offset;
}

// Uses height_ and the rect's width, so OnOpen has to size the tip before calling this. The
// position is set first, and the limits then correct the anchored position that results from it.
void TalentInfoTipsScript::SetPos(engine::Vector2 pos) {
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    if (!rect) return;
    TipPlacement::PopIn(rect);
    rect->SetPosition({pos.x, pos.y, 0});
    const float top = HalfCanvasHeight();
    // The tip is taken to reach height_ upwards from its anchored point. With a half canvas of
    // 960, a tip 610 high at 500 would end at 1110, so it drops to 350.
    if (rect->anchoredPosition().y + height_ > top) rect->SetAnchoredPosition({rect->anchoredPosition().x, top - height_});
    // A node near the tree's edge would push the tip off the screen's side.
    const float reach = std::max(0.0f, HalfCanvas().x - rect->sizeDelta().x * 0.5f);
    // A tip 600 wide on a half canvas of 540 may stand from -240 to 240. One wider than the canvas
    // has a reach of 0 and is centred; the floor at 0 also keeps the lower bound of clamp from
    // passing the upper one.
    rect->SetAnchoredPosition({std::clamp(rect->anchoredPosition().x, -reach, reach), rect->anchoredPosition().y});
    TipPlacement::RebuildLayout(rect);
}

// Runs from the gem dialog after the tip was told to hide. It works from heroData and
// talentGridSn, which OnClose leaves in place, and not from grid_, which OnClose drops.
void TalentInfoTipsScript::CSExchangeFunc(std::int32_t funcType) const {
    PlayerModel::CSExchangeFunc(funcType, {heroData ? heroData->ID : 0, talentGridSn});
}

void TalentInfoTipsScript::CloseShopCallback() const {
    UITwoManager::ShowWindow(kTalentWindow, std::any(WindowParams::Talent{heroData}));
}

// Each refusal ends the call, so the request at the bottom goes out only when CheckLearn finds
// nothing missing. Level, rank and skill level leave the tip open under an error message; missing
// items or resources hide it.
void TalentInfoTipsScript::ClickLearn() {
    if (!grid_ || !heroData) return;
    const ConfTalentGrid& g = *grid_;
    const msg::DHero& hero = heroData->Dhero;
    auto leak = [](const char* key, std::int32_t need) {
        TipManager::Instance().ShowErrorTip(LanguageManager::Instance().GetLanguageText(key, need), 0, false, 1);
    };
    PlayerModel& player = PlayerModel::Instance();
    // The values are read afresh at the tap, as the stores may have changed since the tip was
    // filled.
    switch (g.CheckLearn(heroData->HeroLevel, hero.rank(), hero.skilllevel(), Held(g.reqItemId), player.Food, player.Mineral)) {
    case ConfTalentGrid::LearnRefusal::Level: return leak("UI_Window_talentgrid_level_leak_msg", g.reqLevel);
    case ConfTalentGrid::LearnRefusal::Rank: return leak("UI_Window_talentgrid_ascension_leak_msg", g.reqAscention);
    case ConfTalentGrid::LearnRefusal::SkillLevel: return leak("UI_Window_talentgrid_skilllevel_leak_msg", g.reqSpeicalSkillLevel);
    case ConfTalentGrid::LearnRefusal::Items:
        HeroExchange::ShowItemsShort();
        TipManager::Instance().HideTalentInfoTip();
        return;
    case ConfTalentGrid::LearnRefusal::Food:
    case ConfTalentGrid::LearnRefusal::Iron: {
        // Both short: the exchange buys both, so the dialog asks the gems of both.
        const bool foodShort = player.Food < AmountOrNone(g.reqResCount1), ironShort = player.Mineral < AmountOrNone(g.reqResCount2);
        Window_TwiceTokenConfirmForConstrustScript::Param buy;
        // One refusal comes back even when both resources are short, so both are compared again
        // above. With food and iron short the type is 13 and the dialog names food with its full
        // cost; with iron alone short it is 14 and names iron.
        const std::int32_t funcType = foodShort && ironShort ? BothShort : OneShort;
        buy.ConfGameResourceSn = foodShort ? kFood : kIron;
        buy.NeedGemNum = HeroExchange::ShortfallGems(player.Food, AmountOrNone(g.reqResCount1), player.Mineral, AmountOrNone(g.reqResCount2));
        buy.NeedTokenNum = foodShort ? AmountOrNone(g.reqResCount1) : AmountOrNone(g.reqResCount2);
        buy.ac = [this, funcType] { CSExchangeFunc(funcType); };
        buy.ac2 = [this] { CloseShopCallback(); };
        UITwoManager::ShowWindow(kGemExchange, std::any(std::move(buy)));
        TipManager::Instance().HideTalentInfoTip();
        return;
    }
    case ConfTalentGrid::LearnRefusal::None: break;
    }
    // A true answer here stops the learning before anything is sent.
    if (TalentModel::Instance().TalentCloseTip()) return;
    msg::CSLearnTalent request;
    // Only the hero and the cell are sent; neither the hero's talents nor the stores are changed
    // here.
    request.set_heroid(heroData->ID);
    request.set_talentsn(g.sn);
    Functions::Net::Send(request, true);
}

// The highlight goes first, since it needs the tree pointer that is dropped below.
void TalentInfoTipsScript::OnClose() {
    if (talentTreeLogic) talentTreeLogic->SelectTalentItem(talentGridSn, false);
    grid_.reset();
    talentTreeLogic = nullptr;
}

// ---- TalentItemTipsScript ----

void TalentItemTipsScript::OnOpen(engine::Vector2 pos) {
    auto* itemGo = TipPart(*this, "itemGo");
    auto* parent = TipPart(*this, "itemParentTf");
    // The row template sits in the tip itself, so it is hidden once and serves only to be cloned.
    if (itemGo && !templateHidden_) {
        itemGo->SetActive(false);
        templateHidden_ = true;
    }
    for (const int itemSn : ConfClass::ClassItems()) {
        const auto& item = ConfItem::Get(itemSn);
        // Looking up an unknown item adds an empty entry, which the clone below fills. A row that
        // has been destroyed also reads as null and is made again, while an item met twice finds
        // its first row.
        engine::SceneObject* row = itemDict[itemSn].get();
        if (!row && itemGo) {
            row = engine::SceneObject::Instantiate(*itemGo, parent, false);
            itemDict[itemSn] = row;
        }
        if (!row) continue;
        row->transform().SetParent(parent ? &parent->transform() : nullptr, false);
        row->transform().SetLocalScale({1, 1, 1});
        row->transform().SetLocalPosition({0, 0, 0});
        row->SetActive(true);
        hero_view::SetIcon(hero_view::Find(row, "ItemIcon"), IconType::Item, std::string(item->icon));
        hero_view::SetText(hero_view::Find<engine::Text>(row, "Text_Name"), Lang(std::string(item->name)));
        // Existing rows pass here too, so the count is the one held at this opening.
        hero_view::SetText(hero_view::Find<engine::Text>(row, "Text_Num"), engine::Format("X {0}", Held(itemSn)));
    }
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    if (!rect) return;
    TipPlacement::PopIn(rect);
    rect->SetPosition({pos.x, pos.y, 0});
    // The lowest centre that keeps the tip on the canvas: a height of 400 on a canvas of 1920
    // gives -760, with the lower edge at -960.
    const float bottom = (rect->sizeDelta().y - CanvasHeight()) / 2;
    if (rect->anchoredPosition().y < bottom) rect->SetAnchoredPosition({rect->anchoredPosition().x, bottom});
    TipPlacement::RebuildLayout(rect);
}
