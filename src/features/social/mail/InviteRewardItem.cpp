/*
 * Fills one reward row from a tier: the claimed cover comes from InviteModel, the cells from the
 * drop the tier points to, and the caption from the tier's invite count. Each cell is made from a
 * template that the row itself carries, so the row must contain a template for every bonus kind it
 * may show. The same code serves the inviter's recycled list rows and the invitee's single reward
 * panel.
 */
#include "features/social/mail/InviteRewardItem.h"

#include <string>

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfInviteReward.h"
#include "features/viewparts/UIItem.h"
#include "features/social/SocialViews.h"
#include "features/social/mail/InviteModel.h"
#include "foundation/OrbexUtil.h"
#include "ui/DialogWindow.h"
#include "ui/LanguageManager.h"

using namespace social_views;

namespace {
template <class Cell>
std::shared_ptr<Cell> Add(engine::SceneObject* row, engine::SceneObject* strip, const char* kind) {
    // A missing template or strip gives a null cell, and the caller then skips that entry and goes
    // on with the next.
    engine::SceneObject* prefab = Child(row, std::string("Templates/") + kind);
    return prefab && strip ? MakeRewardCell<Cell>(strip, prefab) : nullptr;
}
}  // namespace

void InviteRewardItem::SetItemData(engine::SceneObject* row, const ConfInviteReward* tier, int index, bool asInviter) {
    if (!row || !tier) return;
    const InviteModel& invite = InviteModel::Instance();
    // The index is zero-based while the model holds a count: with 2 tiers claimed, rows 0 and 1
    // are covered and row 2 is open. The invitee case ignores the index.
    SetOn(Child(row, "cover"), asInviter ? index < invite.inviteRewardIndex : invite.introducerRewardIndex > 0);
    engine::SceneObject* strip = Child(row, "Content");
    // A reused row still holds the cells of its last tier, so they go before new ones are added,
    // and even when the drop is not found.
    if (strip) OrbexUtil::DestoryAllChild(&strip->transform());
    const auto& drop = ConfDrops::Get(tier->Dropindex);
    if (!drop) return;
    for (const ConfDrops::Bonus& entry : drop->InviteEntries()) {
        switch (entry.type) {
            case ConfDrops::BonusResource:
                if (auto cell = Add<TokenUIItem>(row, strip, "TokenItem")) cell->FillData(entry.amountType, entry.amount, false);
                break;
            case ConfDrops::BonusHero:
                if (auto cell = Add<HeroUIItem>(row, strip, "HeroItem")) cell->FillData(entry.amountType, false);
                break;
            case ConfDrops::BonusItem:
                if (auto cell = Add<MatetialUIItem>(row, strip, "MatetialItem")) cell->FillData(entry.amountType, entry.amount, false);
                break;
            case ConfDrops::BonusTroop:
                if (auto cell = Add<TroopUIItem>(row, strip, "TroopItem")) cell->FillData(entry.amountType, false);
                break;
            case ConfDrops::BonusAvatar:
                if (auto cell = Add<AvatarUIItem>(row, strip, "AvatarItem")) cell->FillData(entry.amountType, entry.amount, false);
                break;
        }
    }
    // The count is part of the text key: 5 invites read "Mail.Sub.title.friendsNum5", so a tier
    // with a new count needs its own text.
    DialogWindow::SetText(In<engine::Text>(row, "levelText"),
                          DialogWindow::Text("Mail.Sub.title.friendsNum" + std::to_string(tier->inviteNum)));
}
