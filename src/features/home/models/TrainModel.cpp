/*
 * Supplies the training camp's side of the shared workshop model: the trait hooks that run when
 * heroes are added, cancelled or drawn, and the collect action for a building. Server messages are
 * handled in WorkshopModel, which looks up the record and then calls the hook. Collecting runs the
 * other way: it reads the record and either sends a request or, with a full hero bag, opens a
 * window. The record stays as it is until the server's reply arrives.
 */
#include "features/home/models/TrainModel.h"

#include <algorithm>

#include "battle/flow/BattleHooks.h"
#include "config/tables/ConfHeroBag.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/HomeWindowParams.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
void OpenHeroList() { UITwoManager::ShowWindow(WindowType::WINDOW_HEROLIST, {}, nullptr, 1); }
}  // namespace

WorkshopModel<TrainTraits>& TrainTraits::Model() { return TrainModel::Instance(); }

void TrainTraits::NotifyAdded(const std::shared_ptr<Record>&, const Added& m) {
    NotificationManager::Instance().Notify(kAdded, m);
}

void TrainTraits::NotifyCancelled(const std::shared_ptr<Record>&, const Cancelled& m) {
    NotificationManager::Instance().Notify(kCancelled, m);
}

// Takes out one occurrence for each drawn id, so duplicates survive: a record holding 5, 5, 7 with
// 5 and 7 drawn keeps one 5. An id the record does not hold is skipped.
void TrainTraits::Draw(Record& r, const Drawn& m, std::int64_t leftMs) {
    auto* heroes = r.mutable_heroids();
    for (int hero : m.heroids()) {
        auto it = std::find(heroes->begin(), heroes->end(), hero);
        if (it != heroes->end()) heroes->erase(it);
    }
    // OnDrawn rebuilds the timer from this field right after, so the time still left must be
    // written back or the count would start again from an older value. With no time and no heroes
    // left, build id 0 marks the building as having no production.
    if (leftMs >= 1) r.set_lefttime(leftMs);
    else if (heroes->empty()) r.set_buildid(0);
}

void TrainTraits::ShowDrawn(const Drawn& m) {
    Window_BuildTrainHerosParam param;
    param.HeroIds.assign(m.heroids().begin(), m.heroids().end());
    UITwoManager::ShowWindow(WindowType::Window_BuildTrainHeros, param);
}

void TrainModel::CSTrainCollect(int buildingId, bool show) const {
    RecordPtr record = GetRecord(buildingId);
    if (!record) return;
    // A research id wins over waiting heroes, and the bag is not checked on that path.
    if (record->researchid() > 0) {
        CSTrainDrawResearchItem(buildingId);
        return;
    }
    if (record->heroids_size() == 0) return;
    if (!HeroModel::Instance().HeroBagIsEnough()) {
        CSTrainDrawHero(buildingId);
        return;
    }
    if (BattleHooks::GuideId() > 1000000) StateHooks::GuideNext();
    if (!ConfHeroBag::ExpansionExhausted(PlayerModel::Instance().BuyHeroBagAmount)) handleBuyBag(show, buildingId);
    else handleNoBuyBagCount();
}

void TrainModel::handleBuyBag(bool show, int buildingId) const {
    Window_TokTwiceNotarizeScript::Param param;
    param.TitleID = "hero_full_title_001";
    param.InfoID = "hero_full_desc_001";
    param.NotarizeAc = [] { buyHeroBagNum(); };
    param.CancelAc = OpenHeroList;
    param.NotarizeID = "hero_full_btn_002";
    param.CancelID = "barracks_level_up_panel_title_001";
    param.TokenIcon = "icon_resource_gem";
    // Without the offered row the expansion is priced at nothing; the server decides anyway.
    param.TokenNum = ConfHeroBag::NextExpansionCost(PlayerModel::Instance().BuyHeroBagAmount).value_or(0);
    param.IsGoHeroList = false;
    // The callback runs after this function has returned, so it captures plain values and looks
    // the building up again; if none is found, no window opens.
    param.ShopAc = [buildingId, show] {
        OpenGemShop([buildingId, show] {
            if (!show) return;
            auto building = HomeModel::Instance().GetBuildingByBId(buildingId);
            if (building)
                UITwoManager::ShowWindow(WindowType::Window_BuildTrain, Window_BuildTrainScriptParam{building->buildingId, building->level});
        });
    };
    UITwoManager::ShowWindow(WindowType::Window_TokTwiceNotarize, param);
}

void TrainModel::handleNoBuyBagCount() {
    auto& language = LanguageManager::Instance();
    Window_TwiceNotarizeScript::Param param;
    // This window is given finished texts for title and info, whereas handleBuyBag passes the text
    // ids.
    param.TitleID = language.GetLanguageText("hero_full_title_001");
    param.InfoID = language.GetLanguageText("hero_full_desc_001");
    param.OK = OpenHeroList;
    param.OKID = "barracks_level_up_panel_title_001";
    param.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, param);
}

void TrainModel::buyHeroBagNum() {
    msg::CSBuyHeroBag request;
    Functions::Net::Send(request, true);
}
