/*
 * Registers the equipment windows and gives each a stop in the view tour. Start adds the window
 * classes by name, then the shared members other code can read by key, then the tour stops. Each
 * stop builds its window's parameters from the player's first piece, and stands in for an upgrade
 * reply with raised() where the window needs an upgraded piece, so no request is sent from here to
 * show a result.
 */
#include "features/equipment/EquipmentFeature.h"

#include <any>
#include <memory>

#include "config/rules/RuleMath.h"
#include "features/ViewTour.h"
#include "features/WindowSharedMembers.h"
#include "features/viewparts/EquipmentItem.h"
#include "features/equipment/Window_EquipAnimationScriptRank.h"
#include "features/equipment/Window_EquipAscendResult.h"
#include "features/equipment/Window_EquipAscended.h"
#include "features/equipment/Window_EquipInfo.h"
#include "features/equipment/Window_EquipLevelUp.h"
#include "features/equipment/Window_EquipLevelUpResultScript.h"
#include "features/teams/Window_EquipAnimationScript.h"
#include "shell/ViewClasses.h"
#include "state/EquipData.h"
#include "ui/UITwoManager.h"

namespace {

// Null when the player has no pieces; the stops pass that on as it is, and raised() hands null
// back for it.
std::shared_ptr<EquipData> firstPiece() {
    const auto pieces = EquipModel::Instance().GetSYValue();
    return pieces.empty() ? nullptr : pieces.front();
}

// The piece as an upgrade reply gives it back: `levels` higher, or one rank up at level 1.
std::shared_ptr<EquipData> raised(const std::shared_ptr<EquipData>& piece, int levels, bool rankUp) {
    // Works on a copy of the piece's message, so the player's own piece is left as it was. With
    // levels 2, level 7 becomes 9; with rankUp, rank 2 becomes 3 at level 1 and levels is ignored.
    if (!piece) return nullptr;
    msg::DEquipInfo d = piece->Deuip;
    if (rankUp) {
        // The sum is taken in 64 bits before Clamp32, so a value at the top of int32 cannot
        // overflow in the addition.
        d.set_rank(Clamp32(std::int64_t{d.rank()} + 1));
        d.set_level(1);
    } else {
        d.set_level(Clamp32(std::int64_t{d.level()} + levels));
    }
    d.set_exp(0);
    auto fresh = std::make_shared<EquipData>();
    // If the raised message cannot be turned into a piece, the original comes back, and a result
    // stop then shows the same piece as old and new.
    return fresh->InitData(d) ? fresh : piece;
}

// Null when the window does not exist or is of another class, so callers test it before use.
template <class W>
W* open(int id) {
    return dynamic_cast<W*>(UITwoManager::GetWindow(id));
}

}  // namespace

void EquipmentFeature::Start() {
    ViewClasses::Add<Window_EquipInfo>("Window_EquipInfo");
    ViewClasses::Add<Window_EquipLevelUp>("Window_EquipLevelUp");
    ViewClasses::Add<Window_EquipAscended>("Window_EquipAscended");
    ViewClasses::Add<Window_EquipLevelUpResultScript>("Window_EquipLevelUpResultScript");
    ViewClasses::Add<Window_EquipAscendResult>("Window_EquipAscendResult");
    ViewClasses::Add<Window_EquipAnimationScriptRank>("Window_EquipAnimationScriptRank");
    // The lambdas read the static members each time they are called, not at registration, so a
    // reader gets the piece or numbers held at that moment.
    window_shared::Add("Window_EquipLevelUp.EquipData", [] { return std::any(Window_EquipLevelUp::oldEquipData); });
    window_shared::Add("Window_EquipAscended.EquipData", [] { return std::any(Window_EquipAscended::oldEquipData); });
    window_shared::Add("Window_EquipAscended.ReqBaseDatas", [] { return std::any(Window_EquipAscended::ReqBaseDatas); });
    addTourStops();
}

void EquipmentFeature::addTourStops() {
    ViewTour::Add({Window_EquipInfo::Id, "Window_EquipInfo",
                   [] {
                       WindowParams::EquipInfo param;
                       param.EquipData = firstPiece();
                       param.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
                       param.isFromWhere = IsFromWhere::Equip;
                       UITwoManager::ShowWindow(Window_EquipInfo::Id, std::any(std::move(param)));
                   },
                   {}, 10});
    // The level-up with the first two candidates picked, as two taps pick them.
    ViewTour::Add({Window_EquipLevelUp::Id, "Window_EquipLevelUp",
                   [] {
                       Window_EquipLevelUp::Param param;
                       param.EquipData = firstPiece();
                       param.isFromWhere = IsFromWhere::Equip;
                       UITwoManager::ShowWindow(Window_EquipLevelUp::Id, std::any(std::move(param)));
                       // The rows to tap exist only once the window is up, so the picking waits
                       // for that instead of following ShowWindow directly.
                       ViewTour::WhenOpen([] {
                           auto* w = open<Window_EquipLevelUp>(Window_EquipLevelUp::Id);
                           engine::Transform* grid = w && w->ViewRoot() ? w->ViewRoot()->transform().Find("scrollViewLoop_EquipLoopList/Content") : nullptr;
                           // Nothing is picked when the window or its list is missing, or when the
                           // target takes no more experience.
                           if (!grid || Window_EquipLevelUp::IsMax) return;
                           // Only rows that hold a piece count towards the two, so empty or
                           // foreign children of the list are passed over. With fewer than two
                           // such rows the loop simply ends at the last child.
                           for (int i = 0, picked = 0; i < grid->childCount() && picked < 2; ++i)
                               if (auto* row = grid->GetChild(i)->gameObject().GetComponent<EquipmentItem>(); row && row->equipData()) {
                                   row->onHandleClick();
                                   ++picked;
                               }
                       });
                   },
                   {}, 12});
    ViewTour::Add({Window_EquipAscended::Id, "Window_EquipAscended",
                   [] {
                       Window_EquipAscended::Param param;
                       param.EquipData = firstPiece();
                       param.isFromWhere = IsFromWhere::Equip;
                       UITwoManager::ShowWindow(Window_EquipAscended::Id, std::any(std::move(param)));
                   },
                   {}, 10});
    // The show the level-up reply opens before its result: the piece two levels up.
    ViewTour::Add({Window_EquipAnimationScript::Id, "Window_EquipAnimationScript",
                   [] {
                       WindowParams::EquipAnimation show;
                       show.TageEquipData = raised(firstPiece(), 2, false);
                       // The parameter stores the animation type as a plain integer, hence the
                       // cast.
                       show.OpenHeroAnimationType = static_cast<std::int32_t>(OpenHeroAnimationType::EquipLevelUp);
                       UITwoManager::ShowWindow(Window_EquipAnimationScript::Id, std::any(std::move(show)));
                   },
                   {}, 30});
    ViewTour::Add({Window_EquipLevelUpResultScript::Id, "Window_EquipLevelUpResultScript",
                   [] {
                       WindowParams::LevelUpResult result;
                       result.lvelUpResultType = LvelUpResultType::Equip;
                       result.OldEquipData = firstPiece();
                       // Reads OldEquipData from the result itself, so it has to follow the line
                       // that sets it; old and new then come from the same piece.
                       result.NewEquipData = raised(result.OldEquipData, 2, false);
                       UITwoManager::ShowWindow(Window_EquipLevelUpResultScript::Id, std::any(std::move(result)));
                   },
                   {}, 10});
    ViewTour::Add({Window_EquipAscendResult::Id, "Window_EquipAscendResult",
                   [] {
                       WindowParams::EquipAscendResult result;
                       result.OldEquipData = firstPiece();
                       // The 0 has no effect here: a rank-up sets the level to 1 whatever levels
                       // says.
                       result.NewEquipData = raised(result.OldEquipData, 0, true);
                       UITwoManager::ShowWindow(Window_EquipAscendResult::Id, std::any(std::move(result)));
                   },
                   {}, 10});
    // A frame of the animation, well before its own close at 2 s.
    ViewTour::Add({Window_EquipAnimationScriptRank::Id, "Window_EquipAnimationScriptRank",
                   [] {
                       WindowParams::HeroAnimation param;
                       param.OpenHeroAnimationType = OpenHeroAnimationType::EquipAscended;
                       param.EquipData = raised(firstPiece(), 0, true);
                       // Both fields share the one raised piece, so the animation has no piece
                       // from before the rank-up.
                       param.NewEquipData = param.EquipData;
                       UITwoManager::ShowWindow(Window_EquipAnimationScriptRank::Id, std::any(std::move(param)));
                   },
                   {}, 12});
}
