/*
 * Fills a pop-up with one hero and dresses it in the colours of that hero's element. OnOpen
 * settles on a hero and a pool, from the parameter or from the summon model, and fill then writes
 * the widgets. The element number, 1 to 5, is the key to everything coloured: it indexes
 * kBackgrounds and kLooks and completes the name of the title text, so these must keep one common
 * order. The OK button closes the pop-up before it opens window 2101, and closing lets the message
 * queue go on.
 */
#include "features/summon/Window_SummonFirst.h"

#include <any>
#include <array>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSummonGroups.h"
#include "engine/Format.h"
#include "engine/TextGradient.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonViews.h"
#include "foundation/GameObjectUtil.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

namespace {

// Indexed by relation - 1, in the same order as kLooks.
constexpr std::array<const char*, 5> kBackgrounds{"ImageBg/bghong", "ImageBg/bglv", "ImageBg/bglan", "ImageBg/bgzi", "ImageBg/bgjin"};

// The element's title gradient and frame colours; the blue stone takes the blue ground's colour.
struct ElementLook {
    // Gradient ends as HTML colour strings, parsed by hero_view::Html when the title is drawn.
    const char *upper, *lower;
    engine::Color frame, stone, ground;
};
// One row per element. Relation 3, for example, reads row 2: a title running from #b6f0ff to
// #113e91, on the background ImageBg/bglan.
const std::array<ElementLook, 5> kLooks{{
    {"#fec0c0", "#912424", UIColor::shopRedFrame, UIColor::shopRedFrame, UIColor::shopRedFrameBg},
    {"#d8ffb6", "#1d5208", UIColor::shopGreenFrame, UIColor::shopGreenFrame, UIColor::shopGreenFrameBg},
    {"#b6f0ff", "#113e91", UIColor::shopBlueFrame, UIColor::shopBlueFrameBg, UIColor::shopBlueFrameBg},
    {"#f8a9ff", "#7a1191", UIColor::shopPurpleFrame, UIColor::shopPurpleFrame, UIColor::shopPurpleFrameBg},
    {"#FFFEB6", "#FFE688", UIColor::shopGoldFrame, UIColor::shopGoldFrame, UIColor::shopGoldFrameBg},
}};

using summon_view::Lang;
using summon_view::Tint;

}  // namespace

void Window_SummonFirst::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [] {
        UITwoManager::HideWindow(Id);
        UITwoManager::ShowWindow(2101, std::any(param::Window_Summon{nullptr, true, false}), nullptr, -1, AlignType::None);
    });
    // The display component is added once, if the template lacks it, because fill looks it up on
    // this object and skips the hero's picture when it is not there.
    if (auto* body = Bind("HeroBodyMask/GPos/HeroBodyPos/Image_Body"); body && !body->GetComponent<HeroDisplayHandlePool>())
        body->AddComponent<HeroDisplayHandlePool>();
}

void Window_SummonFirst::ShowBg(int relation) {
    for (int e = 1; e <= 5; ++e) hero_view::Show(Bind(kBackgrounds[static_cast<std::size_t>(e - 1)]), e == relation);
}

void Window_SummonFirst::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(mParam);
    // The parameter's hero counts only with a positive MonthHeroId, and its pool is taken only
    // together with that hero. A hero that comes without a pool does not reach the fallback below
    // and ends at the check before fill.
    ConfHero::RowPtr hero = mParam.MonthHeroId > 0 ? mParam.ConfMonthHero : nullptr;
    ConfSummonGroups::RowPtr pool = hero ? mParam.ConfMonthSummonGroups : nullptr;
    if (!hero) {
        // Opened without a record: the pool the list would recommend first.
        const auto& model = SummonModel::Instance();
        std::vector<ConfSummonGroups::RowPtr> order;
        // The rows keep the order of the model's pool list, which is the order FirstWindowPool
        // gets to choose from.
        for (int sn : model.PoolSns()) order.push_back(ConfSummonGroups::Get(sn));
        pool = ConfSummonGroups::FirstWindowPool(order);
        if (pool) hero = ConfHero::Get(pool->RecommendedHero(model.MonthHeroSn()));
    }
    // Without both rows nothing is written, and the widgets stay as they were.
    if (!hero || !pool) return;
    fill(*hero, *pool);
}

void Window_SummonFirst::fill(const ConfHero& hero, const ConfSummonGroups& pool) {
    // Pools with mutex 5 have a star row of their own. One row is shown and the other hidden on
    // each fill, because the window may have shown a pool of the other kind before.
    hero_view::Show(Bind("StarAtlanObj"), pool.mutex == 5);
    hero_view::Show(Bind("StarObj"), pool.mutex != 5);
    hero_view::ShowFirst(Bind(pool.mutex == 5 ? "StarAtlanObj" : "StarObj"), hero.star);
    if (auto* body = Bind<HeroDisplayHandlePool>("HeroBodyMask/GPos/HeroBodyPos/Image_Body")) {
        // The row is fetched again by its number because SetData is given the table's row pointer,
        // while this method holds a plain reference. The callback unfreezes the skeleton and keeps
        // a bare pointer to body.
        body->SetData(ConfHero::Get(hero.sn), [body] { body->SetSkeletonFreeze(false); });
    }
    if (auto* pos = Bind("HeroBodyMask/GPos/HeroBodyPos")) {
        // A cardSize of 0 counts as not set and becomes 1, as a scale of 0 would make the hero
        // vanish.
        const float size = hero.cardSize != 0 ? hero.cardSize : 1.0f;
        pos->transform().SetLocalScale({size, size, size});
        pos->transform().SetLocalPosition({hero.PosX, hero.PosY, 0});
    }
    // The element's type icon, from the set the hero windows read it from (the sample game has no
    // match-colour set).
    summon_view::SetElementIcon(Bind("RalutionImage"), hero.relation);
    const std::string name = Lang(hero.name);
    SetText(Bind<engine::Text>("NameText"), name);
    SetText(Bind<engine::Text>("DescText"), LanguageManager::Instance().GetLanguageText(pool.recommendDesc, name));
    SetText(Bind<engine::Text>("TitleUpText"), Lang(pool.recommendTitle));
    // All five coloured titles are hidden first, so the one from an earlier hero cannot remain
    // beside the new one. A relation outside 1 to 5 then leaves them all hidden, with TitleUpText
    // as the title, and skips the tints.
    for (int e = 1; e <= 5; ++e) hero_view::Show(Bind(engine::Format("TitleDi{0}Text", e)), false);
    if (hero.relation >= 1 && hero.relation <= 5) {
        const ElementLook& look = kLooks[static_cast<std::size_t>(hero.relation - 1)];
        auto* title = Bind<engine::Text>(engine::Format("TitleDi{0}Text", hero.relation));
        SetText(title, Lang(pool.recommendTitle));
        if (title) engine::TextGradient::Vertical(title->gameObject(), hero_view::Html(look.upper), hero_view::Html(look.lower));
        SetShown(title, true);
        // The frame takes the element's colour but keeps the template's opacity: the placeholder
        // frame is a clear sheet the size of the pop-up, which an opaque tint turns into a cover.
        if (auto* frame = Bind<engine::Image>("BgKuangImage")) {
            engine::Color colour = look.frame;
            colour.a = frame->color().a;
            frame->set_color(colour);
        }
        Tint(Bind("BgKuangImage/BgKuangStone"), look.stone);
        Tint(Bind("ImageBg"), look.ground);
    }
    // Called outside the range check on purpose of the rule in ShowBg: a relation without a
    // background hides all five.
    ShowBg(hero.relation);
}

void Window_SummonFirst::OnClose() {
    DialogWindow::OnClose();
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}
