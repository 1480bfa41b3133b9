/*
 * Draws one level of a chapter as a map marker and answers presses on it. SetData keeps the
 * chapter and level and redraws everything through UpdateView, which places the parts, then
 * applies the level's type, then its state, then the reveal; later steps override earlier ones, so
 * their order matters. The chapter's last level also gets the box, the boss figure and a glow
 * borrowed from a pool, which is given back on each refill and on destruction. Presses lead to the
 * PvP stage, the level window, the guide or the chapter box.
 */
#include "features/worldmap/campaign/ChapterLevelItemScript.h"

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetItemManager.h"
#include "assets/media/PoolInstantiater.h"
#include "battle/flow/BattleHooks.h"
#include "config/tables/ConfSkill.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "features/home/models/WatchtowerModel.h"
#include "features/raids/RaidWindowParams.h"
#include "foundation/OrbexUtil.h"
#include "foundation/PoolManager.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/Window_FunctionOpenTip.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/Graphic.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
// Does nothing for a missing object or one without a RectTransform, so callers pass the result of
// find unchecked.
void Place(engine::SceneObject* o, engine::Vector2 at) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(at);
}
}  // namespace

ChapterLevelItemScript::ChapterLevelItemScript(engine::SceneObject& item) : item_(item) {
    // The marker is drawn over the dots that lead to it.
    if (engine::SceneObject* dots = find("Rect_Points")) dots->transform().SetSiblingIndex(1);
    if (engine::SceneObject* marker = find("Rect_State")) marker->transform().SetSiblingIndex(2);
    DialogWindow::OnClick(hero_view::Find<GameButton>(&item_, "Rect_State/GameButton_Atk"), [this] { OnAtkClick(); });
    // Four buttons share one handler. The face that was pressed fixes the flag, so OnBoxClick does
    // not look at the box state itself and relies on SetLastLevelState to show the right face.
    for (const char* box : {"GameButton_NoneBoxLock", "GameButton_BossBoxLock"})
        DialogWindow::OnClick(hero_view::Deep<GameButton>(&item_, box), [this] { OnBoxClick(false); });
    for (const char* box : {"GameButton_NoneBoxUnlock", "GameButton_BossBoxUnlock"})
        DialogWindow::OnClick(hero_view::Deep<GameButton>(&item_, box), [this] { OnBoxClick(true); });
}

ChapterLevelItemScript::~ChapterLevelItemScript() { ReturnBossEffect(); }

// The clock lets the item go before the item goes: its owner calls this while the clocks still stand.
void ChapterLevelItemScript::StopReveal() { WorldMapServices::StopReveal(onReveal_); }

engine::SceneObject* ChapterLevelItemScript::find(std::string_view path) const { return hero_view::Find(&item_, path); }

// The chapter and level are kept as plain pointers and read again on later presses, so both must
// stay alive until the next SetData or the end of this item. The first argument is not used.
void ChapterLevelItemScript::SetData(int, const ChapterInfo& chapter, const LevelInfo& level, bool isLast, std::any data,
                                     bool play) {
    m_IsLast = isLast;
    m_LevelInfo = &level;
    m_ChapterInfo = &chapter;
    chapter.GetLevelCoinNum(level.Index(), m_CurCoin, m_MaxCoin);
    m_Data = std::move(data);
    m_IsEffect = play;
    // Must come before UpdateView: LoadBossFigure notes this number when it starts a load, and
    // counting afterwards would make that load look out of date and drop its figure.
    ++fills_;
    UpdateView();
    // A level listed in kGuideSteps hands its attack button to the guide under the matching step;
    // other levels register nothing.
    for (const auto& [levelId, step] : kGuideSteps)
        if (levelId == level.Id) DialogServices::GuideManagerAdd(step, find("Rect_State/GameButton_Atk"));
}

void ChapterLevelItemScript::UpdateView() {
    const LevelState state = m_LevelInfo->LevelState();
    engine::SceneObject* marker = find("Rect_State");
    Place(marker, m_LevelInfo->Pos());
    auto* number = hero_view::Find<engine::Text>(&item_, "Rect_State/Rect_Level/Text_Level");
    hero_view::SetText(number, std::to_string(m_LevelInfo->Index()));
    hero_view::Show(number, m_LevelInfo->LevelType() != LevelType::Pvp);
    // A level with no coins to win hides the whole counter, so its text of 0/0 is not seen.
    hero_view::Show(find("Rect_State/Rect_Coin"), m_MaxCoin > 0);
    hero_view::SetText(hero_view::Find<engine::Text>(&item_, "Rect_State/Rect_Coin/Text_Coin"),
                       engine::Format("{0}/{1}", m_CurCoin, m_MaxCoin));
    // The level that is open but not yet passed stands out at 1.1 times the size; passed and
    // locked ones keep 1.0. Writing the scale in every case also resets a marker that was larger
    // in an earlier fill.
    const float scale = state == LevelState::Unlock ? 1.1f : 1.0f;
    if (marker) marker->transform().SetLocalScale({scale, scale, scale});
    // OnAtkClick does not test for a locked level; hiding the button here is what keeps such a
    // level from being opened by a press.
    hero_view::Show(find("Rect_State/GameButton_Atk"), state != LevelState::Lock);
    const int skill = m_LevelInfo->ConfLevelInfo().battleSkill;
    hero_view::Show(find("Rect_State/Rect_Skill"), skill >= 1);
    // Ids below 1 mean no skill and are not looked up. An id without a row leaves the icon as it
    // was, though the frame around it is shown.
    if (const auto& row = skill >= 1 ? ConfSkill::Get(skill) : nullptr)
        hero_view::SetIcon(find("Rect_State/Rect_Skill/Image_Skill"), IconType::Buff, row->icon);
    const engine::Vector2 dots[] = {m_LevelInfo->PointPos1(), m_LevelInfo->PointPos2(), m_LevelInfo->PointPos3()};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* dot = find(engine::Format("Rect_Points/Image_Point{0}", i + 1));
        Place(dot, dots[i]);
        hero_view::SetIcon(dot, IconType::WorldMap, state == LevelState::Lock ? "UI_mission_004" : "UI_mission_005");
    }
    // The type goes first because the state step may overrule it: SetLastLevelState can hide
    // Rect_awardHero and swap the box that the type chose. SetEffect comes last, as it decides
    // whether the finished item is visible now or only after the clock.
    SetLevelType();
    SetLevelState();
    SetEffect();
}

// Each type shows its own variants of the marker; a dash in the look table leaves an object as it was.
void ChapterLevelItemScript::SetLevelType() {
    const auto show = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names) hero_view::Show(find(std::string("Rect_State/") + name), on);
    };
    // The unlocked, working and locked variants are switched together, because only the level's
    // type counts here and not its state.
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
            // In other chapters Rect_awardHero is not touched and keeps the visibility it had
            // before.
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
        // The box is off for every state by default; only SetLastLevelState, called below, may
        // turn it on again.
        hero_view::Show(find("Rect_State/Rect_Box"), false);
    };
    switch (m_LevelInfo->LevelState()) {
        case LevelState::Pass: set(true, false, true, false); break;
        case LevelState::Unlock: set(false, true, true, false); break;
        case LevelState::Lock: set(false, false, false, true); break;
    }
    // Called for every item and not just the last one, because it also clears the figure and glow
    // left from an earlier fill.
    SetLastLevelState();
}

// The pooled effect goes back to the pool's root, shown again for its next user; an item gives it
// back once.
void ChapterLevelItemScript::ReturnBossEffect() {
    engine::SceneObject* effect = m_BossBodyEffect.get();
    // Cleared before the effect is handed back, so a further call finds null and stops instead of
    // returning the same object to the pool twice.
    m_BossBodyEffect = nullptr;
    if (!effect) return;
    PoolInstantiater::UnSpawn(true, effect);
    if (auto* pools = BattleFramework::PoolManager::SingleTon()) effect->transform().SetParent(&pools->transform(), false);
    effect->SetActive(true);
}

// The box face follows the last level's own state: locked until that level is passed. The last
// level also carries the chapter's boss figure over its pooled glow.
void ChapterLevelItemScript::SetLastLevelState() {
    // The glow has to leave before the children are cleared: it hangs under the same holder, and
    // clearing first would destroy an object that belongs to the pool.
    ReturnBossEffect();
    engine::SceneObject* holder = find("Rect_State/Rect_Model/Rect_ModelParent");
    if (holder) OrbexUtil::ClearChildrenImmediate(&holder->transform());
    // An item refilled with a level that is not the last stops here, with its old figure and glow
    // already gone.
    if (!m_IsLast) return;
    const ChapterBoxState box = m_ChapterInfo->ChapterBoxState();
    if (box == ChapterBoxState::Receive) {
        hero_view::Show(find("Rect_State/Rect_Box"), false);
    } else {
        const bool passed = m_LevelInfo->LevelState() == LevelState::Pass;
        // The chapter's row decides whether the box appears in this state, while the faces below
        // depend only on whether the level is passed. A box can therefore be shown with its locked
        // face before the level is won.
        hero_view::Show(find("Rect_State/Rect_Box"), m_ChapterInfo->ConfChapterList().ShowsBoxOnLastLevel(box));
        for (const char* lock : {"Rect_NoneBox/Rect_NoneBoxLock", "Rect_BossBox/Rect_BossBoxLock"})
            hero_view::Show(find(std::string("Rect_State/Rect_Box/") + lock), !passed);
        for (const char* unlock : {"Rect_NoneBox/Rect_NoneBoxUnlock", "Rect_BossBox/Rect_BossBoxUnlock"})
            hero_view::Show(find(std::string("Rect_State/Rect_Box/") + unlock), passed);
        hero_view::Show(find("Rect_State/Rect_awardHero"), false);
    }
    const ::ConfLevelInfo& row = m_LevelInfo->ConfLevelInfo();
    Place(holder, {static_cast<float>(row.bossPosX), static_cast<float>(row.bossPosY)});
    // Without a boss animation there is no figure or glow to set up, and the plain box replaces
    // whichever one SetLevelType picked, even on a boss level.
    if (row.bossAnimation.empty()) {
        hero_view::Show(find("Rect_State/Rect_Box/Rect_NoneBox"), true);
        hero_view::Show(find("Rect_State/Rect_Box/Rect_BossBox"), false);
        return;
    }
    hero_view::Show(find("Rect_State/Rect_Model"), true);
    // A boss size of 100 gives a scale of 0.8, and 150 gives 1.2.
    LoadBossFigure(row.bossAnimation, static_cast<float>(row.bossSize) / 100.0f * 0.8f);
    if (engine::SceneObject* effect = PoolInstantiater::GetPoolObject(kBossEffect, {0, 0, 0}, true, true, 1, false, -1)) {
        // Remembered so that ReturnBossEffect can give it back. If the pool has no object to
        // offer, the field stays null and the level is drawn without the glow.
        m_BossBodyEffect = effect;
        if (holder) effect->transform().SetParent(&holder->transform(), false);
        // Scale and position are set after the new parent, since a reused effect may still carry
        // the values of its last use and both are relative to the holder.
        effect->transform().SetLocalScale({1, 1, 1});
        effect->transform().SetLocalPosition({0, 0, 0});
        // A held effect leaves the pool as the pool keeps it (the copy made ahead is inactive).
        effect->SetActive(true);
    }
}

void ChapterLevelItemScript::LoadBossFigure(const std::string& name, float scale) {
    // Before the archives are open (a test's scene) no figure can load.
    if (!ResourcesManager::instance().IsInit()) return;
    engine::WeakRef<engine::SceneObject> holder(find("Rect_State/Rect_Model/Rect_ModelParent"));
    engine::WeakRef<engine::SceneObject> self(&item_);
    const int fill = fills_;
    AssetItemManager_Spine::Instance().LoadOneAssetItemAsync(
        name,
        AssetItemCallback([this, self, holder, fill, scale](const LoadAssetItemPtr& loaded) {
            const auto tmpl = loaded && loaded->Obj ? loaded->Obj->As<engine::ViewTemplate>() : nullptr;
            // The load can end after the scene objects are gone or the item was filled again. A
            // load begun in fill 1 that ends during fill 2 adds nothing; otherwise the old boss
            // would stand in the same holder as the new one, or on a level that has none.
            if (!self || !holder || !tmpl || fill != fills_) return;
            engine::SceneObject* figure = tmpl->Instantiate(holder.get());
            if (!figure) return;
            figure->transform().SetLocalScale({scale, scale, scale});
            figure->transform().SetLocalPosition({0, 0, 0});
        }),
        AssetLoadedEvents::none);
}

// Every item restarts the one shared clock and adds itself to it, so a whole list appears
// together 0.43 s after its last item was set.
void ChapterLevelItemScript::SetEffect() {
    // Without the reveal the item is switched on explicitly, because an earlier fill may have left
    // it hidden while waiting for the clock.
    if (!m_IsEffect) {
        item_.SetActive(true);
        return;
    }
    item_.SetActive(false);
    // For items set at 0.00, 0.05 and 0.10 seconds, the last restart counts and all three appear
    // at about 0.53.
    WorldMapServices::StartReveal(onReveal_);
}

void ChapterLevelItemScript::OnCompleteTimer() {
    // A tween still running from an earlier reveal would fight over the scale, so it is ended
    // first. The item is shrunk to 0.97 before it becomes active, so it is not seen at full size
    // before it grows back to 1 within 0.1 seconds.
    engine::Tweens::Kill(&item_.transform());
    item_.transform().SetLocalScale({0.97f, 0.97f, 0.97f});
    engine::Tweens::Scale(item_.transform(), 1.0f, 0.1f);
    item_.SetActive(true);
}

// While the guide stands at the first two attack steps it leads the player on by itself.
void ChapterLevelItemScript::OnAtkClick() {
    if (!m_LevelInfo) return;
    // PvP levels are settled before the guide is looked at, so a press on one never moves the
    // guide on from here. While the watchtower is not valid, the press only shows the lock tip.
    if (m_LevelInfo->LevelType() == LevelType::Pvp) {
        if (!WatchtowerModel::Instance().WatchtowerValid())
            return Window_FunctionOpenTip::ShowOutpostLock("outpost_unlock_title_001", "outpost_unlock_desc_001");
        raid_params::StagePvp record;
        record.levelInfo = ::ConfLevelInfo::Get(m_LevelInfo->Id);
        record.isComplete = m_LevelInfo->LevelState() == LevelState::Pass;
        record.StagePvpFrom = StagePvpFrom::Stage;
        WindowMemoryManager::ShowWindow(WorldMapServices::Window_ChapterInfo, m_Data, WindowType::WINDOW_STAGEPVP, std::any(record));
        return;
    }
    const int step = BattleHooks::GuideId();
    // At these two steps the press only advances the guide and this method opens no level window.
    // At any other step the window opens first and a running guide advances afterwards, so one
    // press moves the guide at most once.
    if (step == 60003 || step == 90001) {
        StateHooks::GuideNext();
        return;
    }
    UITwoManager::ShowWindow(WorldMapServices::Window_LevelInfo, std::any(LevelInfoParam{m_LevelInfo->Id}), nullptr, -1,
                             AlignType::None);
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

// The locked face shows the box's contents; the unlocked one offers the claim. The box window
// shows the picture the item shows.
void ChapterLevelItemScript::OnBoxClick(bool canGet) {
    if (!m_ChapterInfo) return;
    // The record carries the chapter as a plain pointer, so the chapter must outlive the window's
    // use of it. The box task stays empty, and the picture's name is read from the marker at the
    // moment of the press.
    ChapterBoxParam record{m_ChapterInfo, nullptr, canGet, BoxPicture()};
    WindowMemoryManager::ShowWindow(WorldMapServices::Window_ChapterInfo, m_Data, WorldMapServices::Window_ChapterBox,
                                    std::any(record));
}

std::string ChapterLevelItemScript::BoxPicture() const {
    const engine::SceneObject* plain = find("Rect_State/Rect_Box/Rect_NoneBox");
    const char* icon = plain && plain->activeInHierarchy() ? "Rect_State/Rect_Box/Rect_NoneBox/Rect_NoneBoxLock/Rect_NoneBoxIcon"
                                                           : "Rect_State/Rect_Box/Rect_NoneBox/Rect_NoneBoxUnlock/Rect_NoneBoxUnlockIcon";
    const auto* image = hero_view::Find<engine::Image>(&item_, icon);
    // A missing image and one without a sprite both fall through to the fixed names; if no level
    // has been set, the normal box is named.
    if (image && image->sprite()) return image->sprite()->name;
    // Box faces drawn without a picture of their own name the world map's box by the level's kind.
    return m_LevelInfo && m_LevelInfo->LevelType() == LevelType::Boss ? "UI_box_boss" : "UI_box_normal";
}
