/*
 * Clears the state singletons in place: the model objects stay, only their contents go. The call
 * to EditTeamNewModel drops the saved teams and the hero and troop indexes built from them
 * together, so neither outlives the other.
 */
#include "state/AccountSwitch.h"

#include "state/EditTeamNewModel.h"
#include "state/EquipData.h"
#include "state/HeroAlbumModel.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "state/TroopData.h"

void AccountSwitch::Reset() {
    PlayerModel::Instance().SwitchAccount();
    EditTeamNewModel::Instance().SwitchAccount();
    HeroModel::Instance().Qingchu();
    EquipModel::Instance().Qingchu();
    ItemModel::Instance().Qingchu();
    TroopModel::Instance().Qingchu();
    HeroAlbumModel::Instance().AllHeroAlbumInfo.reset();
    PlayerAvatarModel::Instance().ClearAcatarInfoList();
    PlayerAvatarModel::Instance().SetAvatarInfo(0);
}
