#include "ClientRun.h"

#include "ClientBattle.h"
#include "WorldClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "assets/update/DownloadManager.h"
#include "assets/update/GameUpdateManager.h"
#include "contentserver/ContentServer.h"
#include "contentserver/TestAuthority.h"
#include "config/ConfFact.h"
#include "config/tables/ConfHero.h"
#include "engine/Application.h"
#include "engine/DesktopHost.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/InputField.h"
#include "engine/SettingsStore.h"
#include "engine/UnsavedFiles.h"
#include "engine/WebRequest.h"
#include "features/gifts/GiftModel.h"
#include "foundation/GlobalConstants.h"
#include "foundation/StartUpState.h"
#include "loginroad/AllianceRoad.h"
#include "loginroad/ChatRoad.h"
#include "loginroad/SocialRoad.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/GiftRoad.h"
#include "loginroad/EnergyRoad.h"
#include "loginroad/EquipRoad.h"
#include "loginroad/HeroRoad.h"
#include "loginroad/TeamRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/PlayerFile.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/SummonRoad.h"
#include "loginroad/ShopRoad.h"
#include "loginroad/WorldMapRoad.h"
#include "loginroad/RaidRoad.h"
#include "loginroad/MazeRoad.h"
#include "net/MessageManger.h"
#include "net/NetConnectManager.h"
#include "net/WaitManager.h"
#include "protocol/MsgCatalog.h"
#include "shell/LoginWindow.h"
#include "shell/Main.h"
#include "state/EditTeamNewModel.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/TroopData.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

// The address the content folder's version document names for its asset server and endpoints.
// The loopback content server listens on a free port and serves the document with its own address
// in place of this one, so runs that share the machine never meet on one port.
constexpr const char* kDocumentBase = "https://127.0.0.1:8790";
constexpr const char* kVersionDocument = "/heros/client/ClientSetting.xml";

// The version document of the folder with the document's address replaced by `base`; empty when
// the folder has none.
std::string DocumentServedFrom(const std::filesystem::path& root, const std::string& base) {
    std::ifstream in(root / std::string(kVersionDocument).substr(1), std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = kDocumentBase;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + base.size()))
        text.replace(at, from.size(), base);
    return text;
}

std::int64_t NowMs() { return WorldClock::NowMs(); }

const char* StateName(InitializeState state) {
    switch (state) {
        case InitializeState::None: return "None";
        case InitializeState::StartUpdateRes: return "StartUpdateRes";
        case InitializeState::StartUpdateExcelData: return "StartUpdateExcelData";
        case InitializeState::UpdateComplete: return "UpdateComplete";
        case InitializeState::GetNoticeComplete: return "GetNoticeComplete";
        case InitializeState::SDKLoginSucceed: return "SDKLoginSucceed";
        case InitializeState::GetIP: return "GetIP";
        case InitializeState::GetIPWait: return "GetIPWait";
        case InitializeState::GetNotch: return "GetNotch";
        case InitializeState::GetNotchWait: return "GetNotchWait";
        case InitializeState::LobbyLoginSucceed: return "LobbyLoginSucceed";
    }
    // Before the first state is set the value is 0.
    return static_cast<int>(state) == 0 ? "NotStarted" : "?";
}

// The login endpoint's answer: the loopback game and chat servers, and a token for next time.
std::string LoginReply(int gamePort, int chatPort) {
    return R"({"respCode":"200","token":"loopback-)" + std::to_string(NowMs()) + R"(","uid":"","serverHost":"127.0.0.1",)" +
           R"("serverPort":)" + std::to_string(gamePort) + R"(,"chatServerHost":"127.0.0.1","chatServerPort":)" +
           std::to_string(chatPort) + "}";
}

// The developer form, filled and sent as a person would once it shows.
bool SubmitDeveloperForm(const ClientRun::Options& options) {
    // A start-up that ended on an error never installed the navigator; the deadline then tells why.
    if (!UITwoManager::Navigator) return false;
    auto* login = dynamic_cast<LoginWindow*>(UITwoManager::GetWindow(WindowType::WINDOW_LOGIN));
    if (!login || !login->InputField_ID || !login->InputField_ID->gameObject().activeInHierarchy()) return false;
    login->InputField_ID->set_text(options.account);
    login->InputField_PassWord->set_text(options.password);
    login->LoginFun();
    return true;
}

// What the log last said of a fault, and its last line of any kind: the why of a start-up that
// stalls, which otherwise only the log (and not its stderr copy) would hold.
// The version document's fetch records its failure in the terms of the update step's report
// ("Finished_StatusCode_404", "Request Finished with Error! Exception: ..."); the run's last line
// says it in words.
std::string FetchFailureInWords(const std::string& reason) {
    constexpr std::string_view status = "_StatusCode_", error = "Request Finished with Error! ",
                               exception = "Exception: ", parse = "ParseError_";
    if (const auto at = reason.find(status); at != std::string::npos)
        return "the server answered with status " + reason.substr(at + status.size());
    if (reason.starts_with(error)) {
        const std::string rest = reason.substr(error.size());
        return rest.starts_with(exception) ? rest.substr(exception.size()) : "the request failed";
    }
    if (reason == "ConnectionTimedOut") return "no connection within the time allowed";
    if (reason == "TimedOut") return "no answer within the time allowed";
    if (reason.starts_with(parse)) return "it cannot be used: " + reason.substr(parse.size());
    return reason;
}

class LastWords {
public:
    LastWords() { engine::EngineLog::MainThreadMessage().Add(listener_); }
    ~LastWords() { engine::EngineLog::MainThreadMessage().Remove(listener_); }
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;

    // The fetch of the version document keeps its own reason; later steps log theirs.
    std::string Why() const {
        if (GlobalConstants::initializeState < InitializeState::UpdateComplete && !GameUpdateManager::csFailReason.empty())
            return "the version document " + GlobalConstants::GetUpdateUrl() + ": " +
                   FetchFailureInWords(GameUpdateManager::csFailReason);
        if (!fault_.empty()) return fault_;
        // A recorded reason outranks whatever plain line came after it.
        if (!NewDownloader::LastFailure.empty()) return NewDownloader::LastFailure;
        if (!WaitManager::FirstTimeOut.empty()) return WaitManager::FirstTimeOut;
        return line_.empty() ? "nothing was logged" : "its last log line: " + line_;
    }

private:
    // The first fault is the cause: what follows it (a retry's "no reply", a dialog's line) is its
    // consequence.
    void heard(const std::string& message, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Log)
            line_ = message;
        else if (fault_.empty())
            fault_ = message;
    }
    std::string fault_, line_;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> listener_{this, &LastWords::heard};
};

}  // namespace

namespace {
// Lock-free, so that a signal handler may set it.
std::atomic<int> interruption{0};
static_assert(std::atomic<int>::is_always_lock_free);
}  // namespace

void ClientRun::Interrupt(int signal) noexcept { interruption.store(signal, std::memory_order_relaxed); }

int ClientRun::Interruption() noexcept { return interruption.load(std::memory_order_relaxed); }

std::string ClientRun::UnloadedTables() {
    std::string names;
    for (const auto& table : Game::ConfFact::Tables())
        if (!*table.resLoaded)
            names += (names.empty() ? "" : ", ") + std::string(table.name) + " (" + std::string(table.fileName) + ")";
    return names;
}

void ClientRun::PrintSummary() {
    const PlayerModel& pd = PlayerModel::Instance();
    std::printf("player %lld \"%s\", level %d (exp %d of %d)\n", static_cast<long long>(pd.ID), pd.Name.c_str(),
                pd.Level, pd.Exp, pd.MaxExp);
    std::printf("resources: gems %lld, food %lld of %lld, iron %lld of %lld, recruits %lld\n",
                static_cast<long long>(pd.Gem), static_cast<long long>(pd.Food),
                static_cast<long long>(pd.Max_Food()), static_cast<long long>(pd.Mineral),
                static_cast<long long>(pd.Max_Mineral()), static_cast<long long>(pd.PeopleNum));
    std::printf("energies: campaign %d/%d, raid %d/%d, titan %d/%d; hero bag %d\n", pd.PveEnergy, pd.Max_PveEnergy,
                pd.RaidEnergy, pd.Max_RaidEnergy, pd.BossEnergy, pd.Max_BossEnergy, pd.MaxHeroBagNum);
    std::printf("heroes: %d\n", HeroModel::Instance().Length());
    for (const auto& hero : HeroModel::Instance().GetSYValue())
        std::printf("  %5d %-24s star %d rank %d level %2d  attack %5d defence %4d hp %6d  power %6d cost %d\n",
                    hero->ID, hero->Name.c_str(), hero->ConfHero->star, hero->Dhero.rank(), hero->HeroLevel,
                    hero->Attack, hero->Defence, hero->Hp, hero->FightNum, hero->TeamCost);
    std::printf("equipment: %d, items: %d, troops: %d\n", EquipModel::Instance().Length(),
                ItemModel::Instance().Length(), TroopModel::Instance().Length());
    for (const auto& [teamId, team] : EditTeamNewModel::Instance().SavedTeams()) {
        std::int32_t cost = 0, power = 0;
        team->GetTeamCostAndPower(cost, power);
        std::printf("team %d: heroes", teamId);
        for (const auto& [position, hero] : team->heroDict) std::printf(" %d:%d", position, hero);
        std::printf("  cost %d power %d\n", cost, power);
    }
}

bool ClientRun::Run(engine::FrameLoop& loop, const Options& options, const std::function<void()>& betweenFrames,
                    const std::function<void()>& atEnd) {
    namespace fs = std::filesystem;
    // The loopback servers, each on a port of its own.
    loopserver::LoopServer game;
    loopserver::LoopServer chat;
    // The loopback server's player is made from the sample tables, which the client's own start-up
    // reloads later as the login window does.
    Game::ConfFact::Register();
    // The account typed into the developer form picks the player: the sample player, or one who
    // has just signed up.
    loginroad::SamplePlayer player = loginroad::BuildAccountPlayer(options.account, NowMs());
    // The guide of a new account starts its battles itself: the run starts none of its own.
    const bool guided = loginroad::IsNewAccount(options.account);
    // The servers keep the player in the player's folder, so that the next start continues it.
    const fs::path own = fs::path(engine::Application::persistentDataPath()) / "loopback";
    loginroad::PlayerFile kept(own / loginroad::KeptFileName(options.account));
    // A player who has won the first level before comes back to the home screen, as the start-up
    // leaves every player: at the window no battle is played for it, nor its energy spent.
    const bool returning = loginroad::RestorePlayer(player, kept, NowMs()) &&
                           loginroad::LevelPassed(player, ClientBattle::FirstCampaignLevel());
    loginroad::Teach(game, player, NowMs);
    // Battles played in a row replay one seed, so that they can be compared.
    loginroad::TeachBattles(game, player, 1000, options.battleRuns > 1 ? 0 : 1);
    loginroad::TeachHeroes(game, player);
    loginroad::TeachTeams(game, player);
    loginroad::TeachEquipment(game, player);
    loginroad::ChatServer chatServer(player.character.human().id(), loginroad::PlayerAsSender(game, player));
    chatServer.Teach(chat, NowMs);
    chatServer.Keep(chat, kept);
    loginroad::TeachChatReports(game);
    loginroad::TeachSocial(game, player, NowMs);
    loginroad::TeachSummon(game, player, NowMs);
    loginroad::TeachShop(game, player, NowMs);
    loginroad::TeachWorldMap(game, player);
    loginroad::TeachAlliance(game, player, loginroad::MakeAllianceServer(player, NowMs()));
    loginroad::TeachGifts(game, player);
    loginroad::TeachRaids(game, player, NowMs);
    loginroad::TeachMaze(game, player, NowMs);
    // Last of the roads: it counts the energies that came back into the login the others answer.
    loginroad::TeachEnergies(game, player, NowMs);
    if (options.teachGame) options.teachGame(game, player);
    loginroad::KeepPlayer(game, player, kept);
    // The server's thread may still answer a late request as the run returns: not into a player
    // and file that are gone.
    struct Unkeep {
        loopserver::LoopServer& game;
        loopserver::LoopServer& chat;
        ~Unkeep() {
            game.AfterEachScript(nullptr);
            chat.AfterEachScript(nullptr);
        }
    } unkeep{game, chat};
    // A code typed into the invite tab goes to the platform, whose service stands for the
    // loopback server here; the host goes back to the plain stand-in before the server closes.
    engine::DesktopHostSettings host = engine::DesktopHostSettings::FromEnvironment();
    host.checkInviteCode = loginroad::TeachInvites(game, player);
    host.urlNotOpened = [](const std::string& url) {
        TipManager::Instance().ShowErrorTip(LanguageManager::Instance().GetLanguageText("web_page_not_opened_tips", url), 200, false, 2);
    };
    engine::HostBridge::Install(std::make_unique<engine::DesktopHost>(std::move(host)));
    struct HostReset {
        ~HostReset() { engine::HostBridge::Install(nullptr); }
    } hostReset;

    // The run cannot go on without these files: one it cannot write ends it, saying which and why.
    const auto cannotWrite = [](const fs::path& what, const std::string& why) {
        std::fprintf(stderr, "client: cannot write %s: %s\n", what.string().c_str(), why.c_str());
        return false;
    };
    if (std::error_code made; !fs::create_directories(own / "content", made) && made)
        return cannotWrite(own / "content", made.message());
    contentserver::TestAuthority authority;
    if (std::string why; !authority.WriteAuthority(own / "authority.pem", &why))
        return cannotWrite(own / "authority.pem", why);
    engine::WebRequest::SetTrustedAuthorityFile((own / "authority.pem").string());
    const fs::path contentRoot = options.contentDir.empty() ? own / "content" : fs::path(options.contentDir);
    contentserver::ContentServer content(contentRoot, authority);
    if (!content.ok()) {
        std::fprintf(stderr, "the loopback content server cannot listen on 127.0.0.1\n");
        return false;
    }
    if (std::string document = DocumentServedFrom(contentRoot, content.base()); !document.empty())
        content.SetBody(kVersionDocument, std::move(document));
    // The login endpoint: the one the version document names, and the one the client starts with.
    content.SetBody("/lobby", LoginReply(game.Port(), chat.Port()));
    content.SetBody("/api", LoginReply(game.Port(), chat.Port()));
    content.SetBody("/ServerState", R"([{"server_id":")" + GlobalConstants::ServerID + R"(","server_status":1}])");
    GlobalConstants::GameLobbyCheckLogin = content.base() + "/api?type=login";
    GlobalConstants::GameServerState = content.base() + "/ServerState";
    GlobalConstants::GameUpdateUrl = content.base() + kVersionDocument;
    GlobalConstants::AssetTestUrl = content.base() + "/";
    std::printf("loopback content server %s, game server on port %d, chat server on port %d\n", content.base().c_str(),
                game.Port(), chat.Port());

    // Only while the start-up runs: a log listener makes every entry carry its stack.
    auto lastWords = std::make_unique<LastWords>();
    NewDownloader::LastFailure.clear();
    WaitManager::FirstTimeOut.clear();
    bool finished = false;
    engine::Delegate<void()> onFinish{&finished, 1, [&finished] { finished = true; }};
    SCCommonHandler::OnConnectSucceed.Add(onFinish);
    const ClientBattle::WallClock now =
        options.wallClock ? options.wallClock : ClientBattle::WallClock(&std::chrono::steady_clock::now);
    const auto start = now();
    // Each state as it is set: several may pass within one frame.
    engine::Delegate<void(InitializeState)> printState{&start, 1, [&start, &now](InitializeState state) {
        const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(now() - start);
        std::printf("start-up state %d %s (%lld ms)\n", static_cast<int>(state), StateName(state),
                    static_cast<long long>(at.count()));
    }};
    StartUpState::OnChange().Add(printState);
    // A run after another in this process is a re-login: it must find no more of the earlier
    // session than the way back to the login window leaves (pop-ups queued and never shown, the
    // guide's step that turns the map button into a jump to the chapter). It is dropped here, not
    // as a run ends, so that what a run leaves can still be read once it returns.
    NetConnectManager::Instance().ClearData();
    Main::Create();

    const auto deadline = start + std::chrono::milliseconds(static_cast<long long>(options.timeoutSeconds * 1000));
    // Headless, no one answers a dialog: once one waits for the player (a store update, a refusal
    // after its retries), the start-up has gone as far as it can, and its reason is known now.
    const auto stopped = [&options] {
        return !options.interactiveBattle &&
               (TipManager::IsShowing(TipElement::Dialog) || TipManager::IsShowing(TipElement::SystemDialog));
    };
    bool submitted = false, stop = false;
    while (!finished && !stop && !Interruption() && now() < deadline) {
        loop.RunFrame();
        if (!submitted && SubmitDeveloperForm(options)) {
            submitted = true;
            std::printf("login window: developer account \"%s\"\n", options.account.c_str());
        }
        betweenFrames();
        stop = stopped();
    }
    SCCommonHandler::OnConnectSucceed.Remove(onFinish);
    StartUpState::OnChange().Remove(printState);
    const std::string why = finished ? std::string() : lastWords->Why();
    lastWords.reset();
    // The login window reloaded every table: one that neither its download nor its packaged copy
    // gave is a run that cannot go on, whatever the options.
    const std::string unloaded = finished ? UnloadedTables() : std::string();
    // The line that ends a failed run: printed last, after whatever the closing saves report.
    std::string verdict;
    // At the window the person may close it during the start's battle: the run ends there, as asked.
    bool leftBattle = false;
    if (Interruption()) {
        finished = false;
    } else if (!unloaded.empty()) {
        verdict = "client: tables that did not load: " + unloaded;
        finished = false;
    } else if (finished) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now() - start);
        std::string requests;
        for (const auto& frame : game.Received())
            requests += (requests.empty() ? "" : ", ") + std::string(protocol::MsgCatalog::Name(frame.id));
        std::printf("logged in as \"%s\" in %lld ms (SCInitFinish received); the server got %zu requests: %s\n",
                    options.account.c_str(), static_cast<long long>(ms.count()), game.Received().size(),
                    requests.c_str());
        PrintSummary();
        if (options.battleClock && guided) {
            std::printf("battle: none at the start, the guide leads the new account \"%s\" into its own\n",
                        options.account.c_str());
        } else if (options.battleClock && options.interactiveBattle && returning) {
            std::printf("battle: none at the start, the player has won level %d before and starts at home\n",
                        ClientBattle::FirstCampaignLevel());
        } else if (options.battleClock) {
            for (int run = 0; run < std::max(options.battleRuns, 1) && finished && !Interruption() && !leftBattle; ++run) {
                const auto left = std::chrono::duration<double>(deadline - now()).count();
                const auto battle = ClientBattle::Play(loop, *options.battleClock, betweenFrames, std::max(left, 1.0),
                                                       options.interactiveBattle, now);
                if (!battle) {
                    finished = false;
                    break;
                }
                if (battle->leftByPlayer) {
                    leftBattle = true;
                    break;
                }
                std::printf("%s", ClientBattle::SummaryText(*battle).c_str());
                if (options.onBattle) options.onBattle(*battle);
            }
        }
        if (Interruption())
            finished = false;
        else if (atEnd && !leftBattle)
            atEnd();
    } else {
        const InitializeState state = GlobalConstants::initializeState;
        const std::string at = "at state " + std::to_string(static_cast<int>(state)) + " " + StateName(state) + ": " + why;
        if (stop) {
            verdict = "client: the start-up stopped at a dialog for the player, " + at;
        } else {
            char within[64];
            std::snprintf(within, sizeof within, "%.0f s", options.timeoutSeconds);
            verdict = std::string("client: the start-up did not finish within ") + within + ", " + at;
        }
    }
    // Saved now, so that a store the disk refuses says so before the run's last line.
    engine::SettingsStore::Save();
    if (const auto unsaved = engine::UnsavedFiles::List(); !unsaved.empty() && !Interruption()) {
        std::string list;
        for (const auto& entry : unsaved) list += (list.empty() ? "" : "; ") + entry.file + " (" + entry.why + ")";
        std::printf("not saved: %s\n", list.c_str());
        // A run that failed for another reason keeps that reason as its last line.
        if (verdict.empty()) {
            verdict = "client: cannot write " + unsaved.front().file + ": " + unsaved.front().why;
            finished = false;
        }
    }
    // Each run tells only what it failed to write itself.
    engine::UnsavedFiles::Clear();
    if (!verdict.empty()) std::fprintf(stderr, "%s\n", verdict.c_str());
    // The servers close as the run returns: the client's session with them ends first, as at the
    // application's quit, so that no reconnect loop of this run calls them after they are gone, in
    // the next run of the same process.
    MessageManger::Dispose();
    NetConnectManager::Instance().Dispose();
    engine::WebRequest::SetTrustedAuthorityFile("");
    return finished;
}

bool ClientRun::ResultComing() {
    return UITwoManager::Navigator && (UITwoManager::Navigator->IsLoading(WindowType::Window_BattleResult) ||
                                       UITwoManager::IsOpen(WindowType::Window_BattleResult));
}

void ClientRun::AwaitLeavingResult(engine::FrameLoop& loop, const std::function<void()>& betweenFrames,
                                   const std::function<bool()>& leaving) {
    // Its Next may lead to a screen that is still loading when the window closes: the home screen
    // must come after that one, not under it.
    const auto screenComing = [] {
        return UIOneManager::Navigator && UIOneManager::Navigator->IsLoading(JumpManager::Instance().ChangeToScreen());
    };
    while ((ResultComing() || screenComing()) && !engine::Application::isQuitRequested() && !(leaving && leaving())) {
        loop.RunFrame();
        if (betweenFrames) betweenFrames();
    }
}

void ClientRun::HoldLaterGiftPacks() {
    msg::SCGiftInit later;
    loginroad::AddLaterGiftPacks(later, WorldClock::NowMs());
    msg::SCGiftUpdate held;
    *held.mutable_mods() = later.giftinfos();
    GiftModel::Instance().OnSCGiftUpdate(held);
}

void ClientRun::ReturnHome(engine::FrameLoop& loop, const std::function<void()>& betweenFrames) {
    if (!UITwoManager::Navigator) return;
    UITwoManager::HideAllWindow();
    // A returning start is at home already: a second entry would only be refused with a warning.
    if (UIOneManager::CurrentScreen() != ScreenType::HOME_SCREEN) JumpManager::Instance().EnterHomeScreen(false, true);
    UIFaceManager::Show();
    for (int i = 0; i < 10; ++i) {
        loop.RunFrame();
        if (betweenFrames) betweenFrames();
    }
    std::printf("home screen: the HUD %s\n", UIFaceManager::GetUIElement(UIFaceType::MAINMENU) ? "shows" : "is missing");
}
