#include "features/worldmap/campaign/ChapterLevelItemScript.h"

#include "config/tables/ConfSkill.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/Graphic.h"
#include "features/heroes/HeroViewParts.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
void Place(engine::SceneObject* o, engine::Vector2 at) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(at);
}
}  // namespace

ChapterLevelItemScript::ChapterLevelItemScript(engine::SceneObject& item) : item_(item) {
    DialogWindow::OnClick(hero_view::Find<GameButton>(&item_, "Rect_State/GameButton_Atk"), [this] { OnAtkClick(); });
    for (const char* box : {"GameButton_NoneBoxLock", "GameButton_BossBoxLock"})
        DialogWindow::OnClick(hero_view::Deep<GameButton>(&item_, box), [this] { OnBoxClick(false); });
    for (const char* box : {"GameButton_NoneBoxUnlock", "GameButton_BossBoxUnlock"})
        DialogWindow::OnClick(hero_view::Deep<GameButton>(&item_, box), [this] { OnBoxClick(true); });
}

// The clock lets the item go before the item goes: its owner calls this while the clocks still stand.
void ChapterLevelItemScript::StopReveal() { WorldMapServices::StopReveal(onReveal_); }

engine::SceneObject* ChapterLevelItemScript::find(std::string_view path) const { return hero_view::Find(&item_, path); }

void ChapterLevelItemScript::SetData(int, const ChapterInfo& chapter, const LevelInfo& level, bool isLast, std::any data,
                                     bool play) {
    m_IsLast = isLast;
    m_LevelInfo = &level;
    m_ChapterInfo = &chapter;
    chapter.GetLevelCoinNum(level.Index(), m_CurCoin, m_MaxCoin);
    m_Data = std::move(data);
    m_IsEffect = play;
    UpdateView();
}

void ChapterLevelItemScript::UpdateView() {
    const LevelState state = m_LevelInfo->LevelState();
    engine::SceneObject* marker = find("Rect_State");
    Place(marker, m_LevelInfo->Pos());
    auto* number = hero_view::Find<engine::Text>(&item_, "Rect_State/Rect_Level/Text_Level");
    hero_view::SetText(number, std::to_string(m_LevelInfo->Index()));
    hero_view::Show(number, m_LevelInfo->LevelType() != LevelType::Pvp);
    hero_view::Show(find("Rect_State/Rect_Coin"), m_MaxCoin > 0);
    hero_view::SetText(hero_view::Find<engine::Text>(&item_, "Rect_State/Rect_Coin/Text_Coin"),
                       engine::Format("{0}/{1}", m_CurCoin, m_MaxCoin));
    const float scale = state == LevelState::Unlock ? 1.1f : 1.0f;
    if (marker) marker->transform().SetLocalScale({scale, scale, scale});
    hero_view::Show(find("Rect_State/GameButton_Atk"), state != LevelState::Lock);
    const int skill = m_LevelInfo->ConfLevelInfo().battleSkill;
    hero_view::Show(find("Rect_State/Rect_Skill"), skill >= 1);
    if (const auto& row = skill >= 1 ? ConfSkill::Get(skill) : nullptr)
        hero_view::SetIcon(find("Rect_State/Rect_Skill/Image_Skill"), IconType::Buff, row->icon);
    const engine::Vector2 dots[] = {m_LevelInfo->PointPos1(), m_LevelInfo->PointPos2(), m_LevelInfo->PointPos3()};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* dot = find(engine::Format("Rect_Points/Image_Point{0}", i + 1));
        Place(dot, dots[i]);
        hero_view::SetIcon(dot, IconType::WorldMap, state == LevelState::Lock ? "UI_mission_004" : "UI_mission_005");
    }
    SetLevelType();
    SetLevelState();
    SetEffect();
}

// Each type shows its own variants of the marker; a dash in the look table leaves an object as it was.
void ChapterLevelItemScript::SetLevelType() {
    const auto show = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names) hero_view::Show(find(std::string("Rect_State/") + name), on);
    };
    const std::initializer_list<const char*> boss{"Rect_UnlockBoss", "Rect_WorkingBoss", "Rect_LockBoss"};
    const std::initializer_list<const char*> pvp{"Rect_UnlockPvp", "Rect_WorkingPvp", "Rect_LockPvp"};
    switch (m_LevelInfo->LevelType()) {
        case LevelType::Normal: show(boss, false); show(pvp, false); show({"Rect_Box/Rect_NoneBox"}, true);
            show({"Rect_Box/Rect_BossBox", "Rect_awardHero"}, false); break;
        case LevelType::Elite: show(boss, true); show(pvp, false); show({"Rect_Box/Rect_NoneBox"}, true);
            show({"Rect_Box/Rect_BossBox", "Rect_awardHero"}, false); break;
        case LevelType::Boss: show(boss, true); show(pvp, false); show({"Rect_Box/Rect_NoneBox", "Rect_awardHero"}, false);
            show({"Rect_Box/Rect_BossBox"}, true); break;
        case LevelType::Pvp: show(boss, false); show(pvp, true); show({"Rect_Box/Rect_NoneBox"}, true);
            show({"Rect_Box/Rect_BossBox"}, false);
            if (m_LevelInfo->ChapterId == 3) show({"Rect_awardHero"}, true);
            break;
        default: break;
    }
}

void ChapterLevelItemScript::SetLevelState() {
    const auto set = [this](bool unlock, bool working, bool level, bool lock) {
        hero_view::Show(find("Rect_State/Rect_Unlock"), unlock);
        hero_view::Show(find("Rect_State/Rect_Working"), working);
        hero_view::Show(find("Rect_State/Rect_Level"), level);
        hero_view::Show(find("Rect_State/Rect_Lock"), lock);
        hero_view::Show(find("Rect_State/Rect_Box"), false);
    };
    switch (m_LevelInfo->LevelState()) {
        case LevelState::Pass: set(true, false, true, false); break;
        case LevelState::Unlock: set(false, true, true, false); break;
        case LevelState::Lock: set(false, false, false, true); break;
    }
    SetLastLevelState();
}

// The box face follows the last level's own state: locked until that level is passed.
void ChapterLevelItemScript::SetLastLevelState() {
    if (!m_IsLast) return;
    const ChapterBoxState box = m_ChapterInfo->ChapterBoxState();
    if (box == ChapterBoxState::Receive) {
        hero_view::Show(find("Rect_State/Rect_Box"), false);
    } else {
        const bool passed = m_LevelInfo->LevelState() == LevelState::Pass;
        hero_view::Show(find("Rect_State/Rect_Box"), m_ChapterInfo->ConfChapterList().chapterBoxUnlock > 0);
        for (const char* lock : {"Rect_NoneBox/Rect_NoneBoxLock", "Rect_BossBox/Rect_BossBoxLock"})
            hero_view::Show(find(std::string("Rect_State/Rect_Box/") + lock), !passed);
        for (const char* unlock : {"Rect_NoneBox/Rect_NoneBoxUnlock", "Rect_BossBox/Rect_BossBoxUnlock"})
            hero_view::Show(find(std::string("Rect_State/Rect_Box/") + unlock), passed);
        hero_view::Show(find("Rect_State/Rect_awardHero"), false);
    }
    Place(find("Rect_State/Rect_Model/Rect_ModelParent"),
          {static_cast<float>(m_LevelInfo->ConfLevelInfo().bossPosX), static_cast<float>(m_LevelInfo->ConfLevelInfo().bossPosY)});
}

// Every item restarts the one shared clock and adds itself to it, so a whole list appears
// together 0.43 s after its last item was set.
void ChapterLevelItemScript::SetEffect() {
    if (!m_IsEffect) {
        item_.SetActive(true);
        return;
    }
    item_.SetActive(false);
    WorldMapServices::StartReveal(onReveal_);
}

void ChapterLevelItemScript::OnCompleteTimer() {
    item_.transform().SetLocalScale({1, 1, 1});
    item_.SetActive(true);
}

void ChapterLevelItemScript::OnAtkClick() {
    if (!m_LevelInfo) return;
    UITwoManager::ShowWindow(WorldMapServices::Window_LevelInfo, std::any(LevelInfoParam{m_LevelInfo->Id}), nullptr, -1,
                             AlignType::None);
}

// The locked face shows the box's contents; the unlocked one offers the claim.
void ChapterLevelItemScript::OnBoxClick(bool canGet) {
    if (!m_ChapterInfo) return;
    const bool boss = m_LevelInfo && m_LevelInfo->LevelType() == LevelType::Boss;
    ChapterBoxParam record{m_ChapterInfo, nullptr, canGet, boss ? "UI_box_boss" : "UI_box_normal"};
    WindowMemoryManager::ShowWindow(WorldMapServices::Window_ChapterInfo, m_Data, WorldMapServices::Window_ChapterBox,
                                    std::any(record));
}
