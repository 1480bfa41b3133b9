/*
 * Collects a player's display data from the local models or from a match opponent, then writes it
 * into a card's child parts. Own and Of produce the same plain struct, so both kinds of player go
 * through the same Fill. Fill may be repeated on one card, as it sets the alliance line's
 * visibility each time.
 */
#include "features/raids/PlayerCard.h"

#include <algorithm>

#include "config/tables/ConfRaidRank.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/raids/RaidsServices.h"
#include "protocol/schema/records.pb.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"

namespace {
void SetY(engine::SceneObject* o, float y) {
    // A missing object or one without a RectTransform is skipped, and x keeps its value.
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}
}  // namespace

PlayerCard PlayerCard::Own() {
    const PlayerModel& p = PlayerModel::Instance();
    PlayerCard card;
    card.name = p.Name;
    card.alliance = RaidsServices::MyAllianceName();
    card.level = p.Level;
    card.medal = p.MedalNum;
    card.medalLv = p.MedalLevel;
    card.imageId = p.ImageId;
    card.globalRank = p.globalRank;
    card.avatarInfo = PlayerAvatarModel::Instance().AvatarInfo();
    return card;
}

PlayerCard PlayerCard::Of(const msg::DMatchInfo& opponent) {
    PlayerCard card;
    card.name = opponent.name();
    card.alliance = opponent.leaguename();
    card.level = opponent.level();
    // Negative trophies become 0 before the rank is worked out, so -5 is shown and ranked as 0.
    // Own takes its rank ready-made from PlayerModel instead.
    card.medal = std::max(opponent.medal(), 0);
    card.medalLv = ConfRaidRank::CalculateMedalLv(card.medal);
    card.imageId = opponent.imageid();
    card.globalRank = opponent.globalrank();
    card.avatarInfo = opponent.avatarinfo();
    return card;
}

void PlayerCard::Fill(engine::SceneObject* root, float nameY, float nameYAlone) const {
    Fill(root);
    // The name's height depends on the alliance line, which Fill hides when the alliance is empty.
    SetY(hero_view::Find(root, "Name"), alliance.empty() ? nameYAlone : nameY);
}

void PlayerCard::Fill(engine::SceneObject* root) const {
    using hero_view::Find;
    hero_view::SetText(Find<engine::Text>(root, "IconPanel/global_rank_num"), CommonUtil::SetGlobalRankFormat(globalRank));
    hero_view::SetText(Find<engine::Text>(root, "IconPanel/icon_bg/level_bg/level"), std::to_string(level));
    auto* cups = Find<engine::Text>(root, "IconPanel/medal_panel/cup_num");
    hero_view::SetText(cups, std::to_string(medal));
    // The fit reads the text's current length, so it has to follow the SetText above.
    MedalNumAutoSize(cups);
    CommonUtil::SetPlayerBg(Find<engine::Image>(root, "IconPanel/icon_bg/bg"), avatarInfo);
    CommonUtil::SetPlayerPin(Find<engine::Image>(root, "IconPanel/icon_bg/icon/pin"), avatarInfo);
    if (auto* head = Find<engine::Image>(root, "IconPanel/icon_bg/icon")) head->set_sprite(CommonUtil::GetPlayerIcon(imageId));
    CommonUtil::SetPlayerMedalImg(Find<engine::Image>(root, "IconPanel/icon_bg/medal"), medalLv);
    hero_view::SetText(Find<engine::Text>(root, "Name"), name);
    engine::SceneObject* league = Find(root, "Alliance");
    hero_view::Show(league, !alliance.empty());
    hero_view::SetText(Find<engine::Text>(root, "Alliance"), alliance);
}

void MedalNumAutoSize(engine::Text* text) {
    if (!text) return;
    // Length is counted in bytes, which equals characters for digits: "1234" gives 4 * 27.5 + 5 =
    // 115.
    const float width = static_cast<float>(text->text().size()) * 27.5f + 5.0f;
    if (auto* rect = text->gameObject().GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    // The layout element gets the same width, so that a parent layout group does not undo the
    // resize.
    if (auto* layout = text->gameObject().GetComponent<engine::LayoutElement>()) layout->preferredWidthValue = width;
}
