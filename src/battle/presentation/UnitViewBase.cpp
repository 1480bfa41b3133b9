/*
 * Answers a battle's requests for unit pop-ups by recording their text and running the callbacks
 * on time, and provides the tools for views that have real nodes. Attach creates the nodes and a
 * UnitViewHost, which passes on each frame and carries the delayed calls made through OnView. Both
 * are held by weak references, so a destroyed view reads as null. Press handling runs from
 * PressDown through PressFrame to PressUp over the shared isDown, isShowTip and downTime.
 */
#include "battle/presentation/UnitViewBase.h"

#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/ViewClock.h"
#include "config/tables/ConfImpact.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "engine/ViewTemplate.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"
#include "ui/NotificationManager.h"

void UnitViewBase::After(std::int32_t ms, Action action) { PlayAfter(ms, std::move(action)); }

void UnitViewBase::showHurtText(const std::string& text, const std::string& skin, bool) {
    texts.push_back(skin + ":" + text);
}

// The effect callback is issued first, then the text is recorded, then callBack follows after
// damageTime ms. A damage of -1 records no text, yet both callbacks still run, so the flow waiting
// on them goes on.
void UnitViewBase::skillHurt(const ConfImpact&, std::int32_t, const std::vector<std::int32_t>&, std::int32_t damageTime,
                             std::int32_t damage, std::int32_t realDamage, Action callBack, Action effctCallBack) {
    After(0, std::move(effctCallBack));
    if (damage != -1) texts.push_back("hurt:" + std::to_string(realDamage));
    After(damageTime, std::move(callBack));
}

void UnitViewBase::showDamageUI(std::int32_t realDamage, std::int32_t, Action callBack, const std::string&, bool) {
    texts.push_back("damage:" + std::to_string(realDamage));
    After(0, std::move(callBack));
}

void UnitViewBase::skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string&,
                                std::int32_t) {
    texts.push_back("recover:" + std::to_string(amount));
    After(delay, std::move(callBack));
}

void UnitViewBase::buffHurt(std::int32_t realDamage, std::int32_t, Action callBack, const std::string&,
                            std::int32_t hurtTime) {
    texts.push_back("buff:" + std::to_string(realDamage));
    After(hurtTime, std::move(callBack));
}

void UnitViewBase::ShowWhiteColor(std::int32_t) {}

engine::Transform* UnitViewBase::GetMinionGroup() {
    engine::SceneObject* row = Node(view(), "MinionGroup");
    return row ? &row->transform() : nullptr;
}

// The host component can outlive this object, and its onFrame may refer to it, so the link is cut
// here. The cast holds because Attach is where host_ is set, to a UnitViewHost.
UnitViewBase::~UnitViewBase() {
    if (auto* host = static_cast<UnitViewHost*>(host_.get())) host->onFrame = nullptr;
}

// The view template is the packaged one of `path` when none is given.
engine::SceneObject* UnitViewBase::Attach(engine::SceneObject* parent, std::shared_ptr<engine::ViewTemplate> tmpl,
                                          const char* path, std::function<void()> onFrame) {
    if (!tmpl) tmpl = ViewParts::Template(path);
    if (!tmpl) return nullptr;
    engine::SceneObject* root = tmpl->Instantiate(parent);
    auto* host = root->AddComponent<UnitViewHost>();
    host->onFrame = std::move(onFrame);
    view_ = root;
    host_ = host;
    return root;
}

// A frames value of 0 or more wins over seconds; the default of -1 selects the timed call.
void UnitViewBase::OnView(float seconds, Action action, int frames) {
    engine::Component* host = host_.get();
    if (!host) PlayAfter(0, std::move(action));
    else if (frames >= 0) OrbexUtil::DelayFrameCall(frames, host, std::move(action));
    else OrbexUtil::DelayTimeCall(seconds, host, std::move(action));
}

void UnitViewBase::PressDown() {
    downTime = engine::Time::unscaledTime();
    isDown = true;
}

void UnitViewBase::PressFrame(bool hasUnit, const Action& showTip, const char* releaseNotice) {
    if (isDown) {
        // Unscaled time keeps the long press at 0.35 s of real time whatever the game's time
        // scale. isShowTip is set before showTip runs, so the tip opens once per press.
        if (!isShowTip && hasUnit && engine::Time::unscaledTime() - downTime >= kLongPressSeconds) {
            isShowTip = true;
            showTip();
        }
    } else if (isShowTip) {
        NotificationManager::Instance().NotifyList(releaseNotice, std::nullopt);
        isShowTip = false;
    }
}

// The tip flag is copied first because closing the tip clears it. Released after 0.2 s the press
// is a tap; after 0.5 s it is not, even if no tip was opened.
bool UnitViewBase::PressUp(const char* releaseNotice) {
    const bool wasTip = isShowTip;
    if (isShowTip) {
        NotificationManager::Instance().NotifyList(releaseNotice, std::nullopt);
        isShowTip = false;
    }
    isDown = false;
    return !wasTip && engine::Time::unscaledTime() - downTime < kLongPressSeconds;
}

void UnitViewBase::ScheduleHits(const ConfImpact& impact, std::int32_t hurtAmount,
                                const std::vector<std::int32_t>& hurtInterval, const std::weak_ptr<int>& alive,
                                const std::function<void(std::int32_t)>& hit) {
    for (std::int32_t i = 0; i < hurtAmount; ++i) {
        // A row shorter than its hit count gives the missing hits no wait and no hold, rather
        // than stopping the skill before its damage lands.
        const auto at = static_cast<std::size_t>(i);
        const std::int32_t hold = at < impact.cutTime.size() ? impact.cutTime[at] : 0;
        const std::int32_t wait = at < hurtInterval.size() ? hurtInterval[at] : 0;
        if (wait == 0) {
            hit(hold);
            continue;
        }
        // The timer outlives this call, so it captures copies. The weak token is tested when it
        // fires, and a hit whose view has gone is dropped.
        Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(wait) / 1000.0f, [alive, hit, hold] {
            if (alive.lock()) hit(hold);
        });
    }
}

std::int32_t UnitViewBase::FirstHold(const ConfImpact& impact) { return impact.cutTime.empty() ? 0 : impact.cutTime.front(); }

void UnitViewBase::ShowPooledNumber(engine::SceneObject& number, const std::string& text, const std::string& skin,
                                    const std::string& icon, std::function<void()> finished) {
    if (auto* shown = number.GetComponent<DamageUI>()) {
        shown->show(text, skin, std::move(finished), icon);
        return;
    }
    if (auto* label = number.GetComponentInChildren<engine::Text>(true)) label->set_text(text);
    // The number may be destroyed before the time is up, so it is held weakly; finished runs
    // either way.
    engine::WeakRef<engine::SceneObject> kept = &number;
    Framework::Util::TimeUtil::SetTimeOut(DamageUI::kVisibleSeconds, [kept, finished = std::move(finished)] {
        if (engine::SceneObject* n = kept.get()) BattlePreLoadRes::unSpawnDamageUIItem(n);
        if (finished) finished();
    });
}
