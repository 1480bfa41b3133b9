#pragma once
// The alliance model on the packed sample tables with the UI framework's fixture: windows 1801,
// 1802, 1803 and 1810 as recording stand-ins, the bus and the red dots fresh, requests recorded.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "engine/Canvas.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "features/PixelCheck.h"
#include "foundation/GlobalConstants.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "features/alliance/SCLeagueHandler.h"
#include "features/viewparts/BoxRewardScript.h"
#include "engine/LayoutRebuilder.h"
#include <limits>
#include "net/Net.h"
#include "protocol/MsgCatalog.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/HongDianManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/Window_DriftMessageScript.h"

namespace alliance_fixture {

constexpr std::int64_t kPlayer = 10001001;
// The server time the fixture wars and hunts are set around.
constexpr std::int64_t kNow = 1'700'000'000'000;

inline msg::DLeagueMember Member(std::int64_t id, int rank, int medal, std::int64_t joinTime, const std::string& name = "m") {
    msg::DLeagueMember m;
    m.set_humanid(id);
    m.set_name(name);
    m.set_imageid(101);
    m.set_medal(medal);
    m.set_rank(rank);
    m.set_level(10);
    m.set_jointime(joinTime);
    return m;
}

inline msg::DLeagueRequest Request(std::int64_t id, std::int64_t at, const std::string& name = "r") {
    msg::DLeagueRequest r;
    r.set_humanid(id);
    r.set_requesttime(at);
    r.set_requestcontent("hi");
    r.set_name(name);
    r.set_imageid(101);
    r.set_level(5);
    return r;
}

// A sample hero (table row 10001) standing at a position of a war grid with its hit points left.
inline msg::DWarGridHero& AddWarHero(msg::DWarGrid& g, int position, int hp, int level = 1) {
    auto& h = *g.add_heros();
    auto& m = *h.mutable_hero();
    auto& d = *m.mutable_hero();
    d.set_id(position);
    d.set_confid(10001);
    d.set_level(level);
    d.set_exp(0);
    d.set_rank(1);
    d.set_skilllevel(1);
    d.set_locked(false);
    m.set_position(position);
    m.set_troopsn(0);
    m.set_trooplevel(1);
    h.set_hp(hp);
    return h;
}

inline msg::DLeagueBoss Boss(int status, std::int64_t nextTime, int hp = 5000) {
    msg::DLeagueBoss b;
    b.set_sn(1);
    b.set_hp(hp);
    b.set_status(status);
    b.set_nexttime(nextTime);
    return b;
}

inline void Attack(msg::DLeagueBoss& b, std::int64_t id, const std::string& name, int damage, std::int64_t at) {
    auto& e = *b.add_events();
    e.set_humanid(id);
    e.set_name(name);
    e.set_damage(damage);
    e.set_logtime(at);
}

inline msg::DLeagueInfo Info(std::int64_t id = 9001, const std::string& name = "Sample Alliance") {
    msg::DLeagueInfo i;
    i.set_leagueid(id);
    i.set_name(name);
    i.set_description("desc");
    i.set_banner(201);
    i.set_bannerbackgroud(101);
    i.set_needrequest(false);
    i.set_requiredtrophies(100);
    i.set_language(1);
    i.set_createtime(0);
    i.set_memberamount(3);
    i.set_leadername("Lead");
    i.set_totalmedals(10);
    i.set_titanscore(20);
    i.set_warscore(30);
    return i;
}

}  // namespace alliance_fixture

class AllianceTest : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    AllianceTest() {
        for (int id : {1801, 1802, 1803, 1810, 1127, 1902}) Window(id, 1);
        TipManager::ResetRun();
        Window_DriftMessageScript::clickTime = -100.0f;
        HongDianManager::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        PlayerModel::Instance().ID = alliance_fixture::kPlayer;
        PlayerModel::Instance().Level = 20;
        // After the fixture's fresh bus, so the own alliance hears the chat on it.
        AllianceModel::Reset();
        handler.Register();
        Functions::Net::SendWait.Add(recordSend);
    }
    ~AllianceTest() override {
        Functions::Net::SendWait.Remove(recordSend);
        handler.UnRigester();
        AllianceModel::Reset();
        MessageQueueManager::Instance().Clear();
        HongDianManager::Instance().Clear();
        TipManager::ResetRun();
    }

    static AllianceModel& Model() { return AllianceModel::Instance(); }

public:
    // The message as the dispatch table hands it over.
    template <class M>
    void Deliver(const M& message) {
        Utils::MsgHandler::RealCall(protocol::MsgCatalog::Id(message), std::make_shared<M>(message));
    }

protected:
    // The own alliance with the player at `rank` among `others`.
    void Join(int rank, std::vector<msg::DLeagueMember> others = {}, std::vector<msg::DLeagueRequest> requests = {}) {
        msg::SCLeagueInit init;
        init.set_hasleague(true);
        *init.mutable_leagueinfo() = alliance_fixture::Info();
        *init.add_members() = alliance_fixture::Member(alliance_fixture::kPlayer, rank, 500, 1, "Me");
        for (auto& m : others) *init.add_members() = m;
        for (auto& r : requests) *init.add_requests() = r;
        Deliver(init);
    }
    // The own alliance with the player as leader, hunting `boss` when one is given.
    void JoinWithTitan(const msg::DLeagueBoss* boss, std::vector<msg::DLeagueMember> others = {}) {
        msg::SCLeagueInit init;
        init.set_hasleague(true);
        *init.mutable_leagueinfo() = alliance_fixture::Info();
        *init.add_members() = alliance_fixture::Member(alliance_fixture::kPlayer, 1, 500, 1, "Me");
        for (auto& m : others) *init.add_members() = m;
        if (boss) *init.mutable_bossinfo() = *boss;
        Deliver(init);
    }
    // A part of a row by its path: whether it is active, and its label's text.
    static bool Active(engine::SceneObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t && t->gameObject().activeSelf();
    }
    static std::string TextOf(engine::SceneObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        auto* label = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return label ? label->text() : "<none>";
    }
    void Listen(const std::vector<std::string>& names) {
        for (const auto& name : names)
            NotificationManager::Instance().Add(name, MsgCallback([this, name](const std::any&) { heard.push_back(name); }));
    }
    void DeliverNotifications() { NotificationManager::Instance().Update(); }
    static std::string LastErrorTip() {
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && tip->activeSelf() ? script->Context : std::string();
    }
    static const param::Window_AllianceTwiceNotarizeScript* Dialog() {
        CompleteLoads();
        if (!UITwoManager::IsOpen(1810)) return nullptr;
        return std::any_cast<param::Window_AllianceTwiceNotarizeScript>(&UITwoManager::GetWindow(1810)->Data());
    }
    // How far the middle of a reward panel's laid-out row of cells stands from the middle of the
    // panel's host, in the host's units; NaN without cells.
    static float RowOffset(engine::SceneObject* host) {
        auto* panel = host ? host->GetComponentInChildren<BoxRewardScript>() : nullptr;
        engine::SceneObject* row = panel ? panel->Rect_RewardsContent.get() : nullptr;
        if (!row || row->transform().childCount() == 0) return std::numeric_limits<float>::quiet_NaN();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row->GetComponent<engine::RectTransform>());
        float sum = 0;
        const int n = row->transform().childCount();
        for (int i = 0; i < n; ++i) sum += host->transform().InverseTransformPoint(row->transform().GetChild(i)->position()).x;
        return sum / static_cast<float>(n);
    }
    static int Dot(int id) { return HongDianManager::Instance().GetDianShu(id); }
    // The colour drawn at a point of an object (local offset from its pivot), the whole screen
    // rendered offscreen.
    static engine::Color32 PixelAt(engine::SceneObject* o, float dx = 0, float dy = 0) {
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        const engine::Vector3 world = o->transform().TransformPoint({dx, dy, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    SCLeagueHandler handler;
    std::vector<std::string> heard;
    std::vector<std::string> sent;
    std::vector<std::string> sentBytes;
    engine::Delegate<void(Utils::msg_base&, bool)> recordSend{this, 1, [this](Utils::msg_base& m, bool) {
        sent.push_back(m.GetTypeName() + " " + m.ShortDebugString());
    }};
};
