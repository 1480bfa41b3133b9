#include "features/summon/Window_SummonShow.h"

#include <algorithm>
#include <any>

#include "assets/managers/IconType.h"
#include "assets/media/SoundManager.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/heroes/HeroViewParts.h"
#include "features/hud/HudSources.h"
#include "features/summon/SummonDraws.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonShowCardItem.h"
#include "features/summon/SummonViews.h"
#include "state/PlayerModel.h"
#include "ui/CameraShake.h"
#include "ui/JumpManager.h"
#include "ui/LayerManager.h"
#include "foundation/GameObjectUtil.h"
#include "ui/LanguageManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kPoolWindow = 2102, kAtlantisWindow = 2107;
constexpr const char* kButtons[] = {"BackButton", "AutoClick", "ContinueTenSummon", "ContinueFreeTenSummon", "AutoClickQuick"};
constexpr const char* kCards = "RectPos/PosObj/PosObj2";

SoundManager* Sound() { return SoundManager::Instance(); }

}  // namespace

void Window_SummonShow::OnInit() {
    hero_view::Show(Bind(std::string(kCards) + "/ShowCardItem"), false);
    OnClick(GetBackButton(), [this] { OnBack(); });
    OnClick(GetAutoClickButton(), [this] { AutoClickCard(); });
    OnClick(GetAutoClickQuick(), [this] { AutoClickQuickCard(); });
    OnClick(Bind<GameButton>("ContinueTenSummon"), [this] { TenSummon(); });
    OnClick(Bind<GameButton>("ContinueFreeTenSummon"), [this] { OnTenFreeBtn(); });
    SetText(Bind<engine::Text>("ContinueTenSummon/Text"), engine::Format("{0} x10", Text("summon_main_panel_title_001")));
    SetText(Bind<engine::Text>("ContinueFreeTenSummon/InfoText"), LanguageManager::Instance().GetLanguageText("summon_free_txt_002", 10));
    hero_view::Show(Bind("AtlanImage"), false);
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    const float m = aspect ? aspect->EnlargeMultiple : 0.0f;
    for (const char* bg : {"AtlanImage", "NormalImage"})
        if (engine::SceneObject* o = Bind(bg); o && m > 0.0f) o->transform().SetLocalScale({m, m, 0.0f});
}

void Window_SummonShow::OnData() {
    const auto* record = std::any_cast<Param>(&Data());
    if (!record) return;
    param = *record;
    if (param.confSummonGroups) {
        confSummonGroups = param.confSummonGroups;
        SetText(Bind<engine::Text>("ContinueTenSummon/TxtNum"), std::to_string(confSummonGroups->diamond10Cost));
    }
    if (ViewRoot() && ViewRoot()->activeInHierarchy() && isContinueTenSummon) {
        RestItem();
        build();
        isContinueTenSummon = false;
    }
}

void Window_SummonShow::OnOpen() {
    DialogWindow::OnOpen();
    if (SoundManager* sound = Sound()) {
        sound->StopMusic();
        sound->PlaySound(2031);
    }
    const bool atlantis = SummonModel::Instance().IsAtlan;
    hero_view::Show(Bind("NormalImage"), !atlantis);
    hero_view::Show(Bind("AtlanImage"), atlantis);
    UITwoManager::HideWindow(kPoolWindow);
    for (const char* stage : {"ItemTroop", "PropertyUI/Obj/BonusText", "PropertyUI/Obj"}) hero_view::Show(Bind(stage), false);
    build();
}

void Window_SummonShow::build() {
    if (param.OpenSummonShowType == Param::OpenSummonShowType::FromGuide) ShowGuideCard();
    else if (param.OpenSummonShowType == Param::OpenSummonShowType::FromSummon) ShowPreCard();
}

SummonShowCardItem* Window_SummonShow::cardAt(int i) {
    if (i < static_cast<int>(mAllShowCards.size())) return mAllShowCards[static_cast<std::size_t>(i)];
    engine::SceneObject* source = Bind(std::string(kCards) + "/ShowCardItem");
    engine::SceneObject* parent = Bind(kCards);
    if (!source || !parent) return nullptr;
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*source, parent);
    auto* card = copy->AddComponent<SummonShowCardItem>();
    mAllShowCards.push_back(card);
    return card;
}

void Window_SummonShow::ShowPreCard() {
    for (const char* button : kButtons) hero_view::Show(Bind(button), false);
    SummonModel& model = SummonModel::Instance();
    // An id of an earlier show would drop this draw's results of that hero: no month hero now, none.
    const auto& month = model.SummonInfo && model.MonthHeroSn() != 0 ? ConfMonthHero::Get(model.MonthHeroSn()) : nullptr;
    mMonthheroId = month && month->sn != 0 ? month->heroId : 0;
    monthheronum = 0;
    std::vector<msg::DBonus> kept;
    for (const msg::DBonus& result : model.SummonResultList) {
        // A card needs the result's row: a result the tables lack gets none.
        const bool known = result.type() == 0 ? ConfHero::Get(result.amounttype()) != nullptr : ConfTroops::Get(result.amounttype()) != nullptr;
        if (!known) {
            engine::EngineLog::Warning("SCSummonHero: result " + std::to_string(result.amounttype()) + " of type " +
                                       std::to_string(result.type()) + " has no row in the tables; no card shows it");
            continue;
        }
        // Only a hero can be the month hero: a troop of the same sn stays on its own card.
        const bool monthHero = mMonthheroId != 0 && result.type() == 0 && result.amounttype() == mMonthheroId;
        if (monthHero && ++monthheronum > 1) continue;
        kept.push_back(result);
    }
    const int drawn = static_cast<int>(model.SummonResultList.size());
    bool built = true;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SummonShowCardItem* card = cardAt(static_cast<int>(i));
        if (!card) {
            built = false;
            break;
        }
        mNowShowCards.push_back(card);
        card->gameObject().SetActive(true);
        card->layoutCount = drawn == 10 || drawn == 11 ? drawn : 0;
        const bool hero = kept[i].type() == 0;
        card->InitData(this, hero ? ConfHero::Get(kept[i].amounttype()) : nullptr, hero ? nullptr : ConfTroops::Get(kept[i].amounttype()),
                       static_cast<int>(i), static_cast<int>(kept.size()));
    }
    if (!built) return;
    engine::SceneObject* counter = Bind(std::string(kCards) + "/MonthNumShow");
    hero_view::Show(counter, false);
    if (monthheronum > 1) {
        if (const auto& hero = ConfHero::Get(mMonthheroId)) {
            for (int e = 1; e <= 5; ++e) hero_view::Show(summon_view::Child(counter, "HeroRelation/Frame" + std::to_string(e)), e == hero->relation);
            hero_view::SetIcon(summon_view::Child(counter, "LihuiParent/HeroLiHui"), IconType::HeroPainting, hero->paintingName);
            hero_view::SetText(summon_view::TextAt(counter, "NumText"), "x" + std::to_string(monthheronum));
        }
    }
    if (SoundManager* sound = Sound()) sound->PlaySound(drawn > 9 ? 2037 : 2036);
}

void Window_SummonShow::ShowGuideCard() {
    for (const char* button : kButtons) hero_view::Show(Bind(button), false);
    SummonShowCardItem* card = cardAt(0);
    if (!card) return;
    mNowShowCards.push_back(card);
    card->gameObject().SetActive(true);
    card->layoutCount = 0;
    card->InitData(this, ConfHero::Get(param.HeroID), nullptr, 0, 1);
}

void Window_SummonShow::RestItem() {
    for (SummonShowCardItem* card : mNowShowCards) card->Hide();
    mNowShowCards.clear();
    mSelectCards.clear();
}

void Window_SummonShow::SelectOneCard(int index) {
    if (std::find(mSelectCards.begin(), mSelectCards.end(), index) != mSelectCards.end()) return;
    mSelectCards.push_back(index);
    std::sort(mSelectCards.begin(), mSelectCards.end());
    if (mSelectCards.size() == mNowShowCards.size() && index >= 0 && index < static_cast<int>(mNowShowCards.size()))
        mNowShowCards[static_cast<std::size_t>(index)]->ShowBackBtn();
}

void Window_SummonShow::AutoClickCard() {
    if (mNowShowCards.empty()) return;
    int k = 0;
    for (SummonShowCardItem* card : mNowShowCards)
        if (!card->IsShow()) card->AutoClickCard(k++);
    hero_view::Show(GetAutoClickButton(), false);
    hero_view::Show(GetAutoClickQuick(), true);
}

void Window_SummonShow::AutoClickQuickCard() {
    for (SummonShowCardItem* card : mNowShowCards)
        if (!card->IsShow()) card->AutoClickQuick();
    hero_view::Show(GetAutoClickButton(), false);
    hero_view::Show(GetAutoClickQuick(), false);
}

// Ten more draws of the pool whose price the show displays, not of whatever pool window 2102 held last.
void Window_SummonShow::TenSummon() {
    if (!confSummonGroups) return;
    SummonDraws::ConfirmGems(*confSummonGroups, SummonPoolPanel::Press::TenGems, SummonModel::Instance().IsAtlan ? kAtlantisWindow : kPoolWindow);
    isContinueTenSummon = true;
}

void Window_SummonShow::OnTenFreeBtn() {
    if (!confSummonGroups) return;
    SummonDraws::Send(*confSummonGroups, SummonPoolPanel::Press::TenTokens);
    isContinueTenSummon = true;
}

void Window_SummonShow::ShowContinueTenSummonBtn(bool isten) {
    if (!confSummonGroups) return;
    const ConfSummonGroups& c = *confSummonGroups;
    const auto held = SummonModel::HeldItem(c.tokenSn);
    if (held && c.CanDrawWithTokens(*held) && c.CanDrawWithTokens(*held, 10)) {
        hero_view::Show(Bind("ContinueFreeTenSummon"), true);
        hero_view::Show(Bind("ContinueTenSummon"), false);
        SetText(Bind<engine::Text>("ContinueFreeTenSummon/CostTokenNum2"), engine::Format("{0}/{1}", *held, c.tokenCnt * 10));
        SetText(Bind<engine::Text>("ContinueFreeTenSummon/CostTokenNum"), engine::Format("x{0}", c.tokenCnt * 10));
        const auto& item = ConfItem::Get(c.tokenSn);
        for (const char* image : {"ContinueFreeTenSummon/TokenImage", "ContinueFreeTenSummon/TokenImage2"})
            if (item) hero_view::SetIcon(Bind(image), IconType::Item, item->icon);
        return;
    }
    const bool enough = PlayerModel::Instance().Gem >= c.diamond10Cost;
    if (auto* button = Bind<GameButton>("ContinueTenSummon")) button->SetButtonEnable(enough);
    if (auto* price = Bind<engine::Text>("ContinueTenSummon/TxtNum")) price->set_color(enough ? UIColor::white1 : UIColor::red1);
    hero_view::Show(Bind("ContinueTenSummon"), isten);
}

void Window_SummonShow::ShowMonthNum() { hero_view::Show(Bind(std::string(kCards) + "/MonthNumShow"), monthheronum > 1); }

void Window_SummonShow::Shake(float seconds, float strength) {
    engine::SceneObject* root = ViewRoot();
    if (!root) return;
    auto* shake = root->GetComponent<CameraShake>();
    if (!shake) shake = root->AddComponent<CameraShake>();
    shake->PlayShakeFor(seconds, strength);
}

void Window_SummonShow::OnBack() {
    DialogWindow::OnBack();
    summon_view::BackToPoolWindow();
}

void Window_SummonShow::OnClose() {
    DialogWindow::OnClose();
    if (SoundManager* sound = Sound()) {
        sound->StopSound(2020);
        sound->StopMusic();
        sound->PlayMusic(2001);
    }
    RestItem();
}
