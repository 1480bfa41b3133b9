/*
 * Fills a looping list with draw results. Opening the window takes the count from SummonModel,
 * makes a few row objects and gives the loop a callback that fills one row for an index. The
 * callback finds the hero or troop table row behind the result and passes it to
 * SummonHeroItemScript, whose two fillers share one helper. Row objects are reused, so each filler
 * also hides the parts only the other kind shows. Leaving goes back to the pool window.
 */
#include "features/summon/Window_SummonShowList.h"

#include <algorithm>
#include <any>

#include "assets/managers/IconType.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfRelation.h"
#include "features/viewparts/ViewElements.h"
#include "features/hud/HudSources.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonViews.h"
#include "ui/JumpManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr const char* kList = "Content/ScrollViewLoop";

using summon_view::Child;

}  // namespace

void SummonHeroItemScript::element(engine::SceneObject* row, int relation, const std::string& name, int star) {
    const auto& look = ConfRelation::Get(relation);
    // Without a relation row the frame, type icon and quality colour are left alone; the name and
    // stars are still written.
    if (look) {
        hero_view::SetIcon(Child(row, "Image_Bg"), IconType::HeroFrame, look->cardFrameImage);
        hero_view::SetIcon(Child(row, "Image_AvatarBg"), IconType::HeroFrame, look->avatarBg);
        hero_view::SetIcon(Child(row, "Image_Type"), IconType::HeroTypeIcon, look->heroCardRelation);
        if (auto* quality = hero_view::Find<engine::Image>(row, "Image_Quality")) quality->set_color(hero_view::Html(look->cardFrameColor));
    }
    hero_view::SetText(summon_view::TextAt(row, "Text_Name"), summon_view::Lang(name));
    hero_view::ShowFirst(Child(row, "Image_Stars"), star);
}

void SummonHeroItemScript::SetData(engine::SceneObject* row, const ConfHero& hero) {
    // The row may have shown a troop before, so the troop pictures are put away as the portrait is
    // turned on; SetTroopData does the reverse.
    hero_view::Show(Child(row, "TroopList"), false);
    hero_view::Show(Child(row, "Image_Icon"), true);
    // The label follows the month hero's period on the server's clock, as the pool list reads it.
    const auto month = ConfMonthHero::OpenHero(SummonModel::Instance().MonthHeroSn(), summon_view::ServerNowTicks());
    hero_view::Show(Child(row, "Text_MonthHero"), month && month->heroId == hero.sn);
    element(row, hero.relation, hero.name, hero.star);
    hero_view::SetIcon(Child(row, "Image_Icon"), IconType::YXIcon, hero.icon);
}

void SummonHeroItemScript::SetTroopData(engine::SceneObject* row, const ConfTroops& troop) {
    engine::SceneObject* list = Child(row, "TroopList");
    hero_view::Show(list, true);
    hero_view::Show(Child(row, "Image_Icon"), false);
    hero_view::Show(Child(row, "Text_MonthHero"), false);
    element(row, troop.relation, troop.name, troop.star);
    // Each child of TroopList gets the same card picture, so the row template alone decides how
    // many pictures a troop shows.
    if (list)
        for (int i = 0; i < list->transform().childCount(); ++i)
            hero_view::SetIcon(&list->transform().GetChild(i)->gameObject(), IconType::TroopsIcon, troop.card);
}

ScrollViewLoop* Window_SummonShowList::list() const { return Bind<ScrollViewLoop>(kList); }

void Window_SummonShowList::OnInit() { OnClick(Bind<GameButton>("GameButton_Confirm"), [this] { OnBack(); }); }

void Window_SummonShowList::OnOpen() {
    DialogWindow::OnOpen();
    totalLen_ = static_cast<int>(SummonModel::Instance().SummonResultList.size());
    engine::SceneObject* item = Bind(std::string(kList) + "/Item");
    hero_view::Show(item, false);
    ScrollViewLoop* loop = list();
    if (loop && loop->content() && item) {
        loop->LoopState = true;
        loop->Spacing = 5.0f;
        loop->ChildSize = {300, 710};
        loop->MaxCount = totalLen_;
        engine::SceneObject& content = loop->content()->gameObject();
        // Children left from an earlier opening count towards the total: 10 results over an empty
        // content make 6 objects, and opening again with 10 makes none. Clones are switched on
        // because the template was hidden above.
        for (int i = content.childCount(); i < std::min(totalLen_, kRowObjects); ++i)
            engine::SceneObject::Instantiate(*item, &content)->SetActive(true);
        loop->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateHeroItemInfo(index, row); };
        loop->InitScrollView(0, true, false);
    }
    // Sent even when the list could not be built, since it stands outside the check on the loop.
    summon_view::SendPoolList();
}

void Window_SummonShowList::UpdateHeroItemInfo(int index, engine::SceneObject* row) {
    // The index is held against both the count taken at opening and the live list, so a list that
    // changed size since then is not read past its end.
    const auto& results = SummonModel::Instance().SummonResultList;
    const msg::DBonus* result =
        index < totalLen_ && index < static_cast<int>(results.size()) ? &results[static_cast<std::size_t>(index)] : nullptr;
    // A result without its table row hides the row: a recycled row must not keep the look of the
    // result it showed before.
    const auto troop = result && result->type() == 1 ? ConfTroops::Get(result->amounttype()) : nullptr;
    // For type 1 the amounttype is a ConfTroops key; any other type is looked up as a hero, so at
    // most one of the two lookups yields a row.
    const auto hero = result && result->type() != 1 ? ConfHero::Get(result->amounttype()) : nullptr;
    hero_view::Show(row, troop || hero);
    if (troop) SummonHeroItemScript::SetTroopData(row, *troop);
    if (hero) SummonHeroItemScript::SetData(row, *hero);
}

void Window_SummonShowList::OnBack() {
    DialogWindow::OnBack();
    summon_view::BackToPoolWindow();
}
