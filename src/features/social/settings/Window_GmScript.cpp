/*
 * Turns typed text or a button press into game-master requests for the server, while the
 * auto-battle step and the map-unlock setting stay on the device. The order button handles a text
 * beginning with 99 locally and passes any other through Orders, which splits it, checks each
 * entry and builds the requests that are then sent in typed order. The other request buttons skip
 * the parser and go straight to Send. OnLaterOpen hides the console again when neither test mode
 * nor a developer build allows it.
 */
#include "features/social/settings/Window_GmScript.h"

#include <charconv>

#include "battle/board/SysModel.h"
#include "engine/EngineLog.h"
#include "engine/InputField.h"
#include "engine/SettingsStore.h"
#include "features/social/settings/DeveloperBuild.h"
#include "foundation/GameConfigManager.h"
#include "net/Net.h"
#include "state/PlayerModel.h"
#include "ui/GameButton.h"
#include "ui/UITwoManager.h"

namespace {
constexpr const char* kAutoBattle = "99";
constexpr const char* kWholeParam = "26";

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result is never empty, so Orders can read fields[0] without a check.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1) parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The whole field must be a number: "12x" stops before the end and fails, as do an empty field, a
// leading blank or plus, and a value past int's range.
bool Number(const std::string& field, int& value) {
    const char* end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && at == end;
}

void Refuse(const std::string& entry) { engine::EngineLog::Warning("gm: the entry \"" + entry + "\" is not a command, left out"); }
}  // namespace

std::vector<msg::CSGmCmd> Window_GmScript::Orders(const std::string& text) {
    std::vector<msg::CSGmCmd> orders;
    for (const std::string& entry : Split(text, ';')) {
        msg::CSGmCmd order;
        // Two characters are the least an entry may have, which drops the empty entry left by a
        // closing ';' and also a lone digit.
        if (entry.size() < 2) {
            Refuse(entry);
            continue;
        }
        if (entry.compare(0, 2, kWholeParam) == 0) {
            // "26 " sends an empty parameter; only "26" without its blank is too short.
            if (entry.size() < 3) {
                Refuse(entry);
                continue;
            }
            order.set_operatetype(26);
            // The rest is one parameter with its commas kept: "26 a,b" sends "a,b". It cannot hold
            // a ';', because the line was split there first.
            order.add_params(entry.substr(3));
        } else {
            const std::vector<std::string> fields = Split(entry, ',');
            int type = 0;
            if (!Number(fields[0], type)) {
                Refuse(entry);
                continue;
            }
            order.set_operatetype(type);
            for (std::size_t i = 1; i < fields.size(); ++i) order.add_params(fields[i]);
        }
        orders.push_back(std::move(order));
    }
    return orders;
}

// The player's ID in the key gives each player on the device a separate switch.
std::string Window_GmScript::MapUnlockKey() { return "WorldMapUnlock" + std::to_string(PlayerModel::Instance().ID); }

void Window_GmScript::OnInit() {
    OnClick(Bind<GameButton>("GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Order"), [this] { onHandleGameButton_Order(); });
    OnClick(Bind<GameButton>("GameButton_Item"), [this] { onHandleGameButton_Item(); });
    OnClick(Bind<GameButton>("GameButton_WordEnergy"), [] { Send(2); });
    OnClick(Bind<GameButton>("GameButton_RaidEnergy"), [] { Send(3); });
    OnClick(Bind<GameButton>("GameButton_TitanEnergy"), [] { Send(4); });
    OnClick(Bind<GameButton>("Rect_Bag/GameButton_ClearBag"), [] { Send(5); });
    OnClick(Bind<GameButton>("Rect_Map/GameButton_MapUnlock"), [] { engine::SettingsStore::SetInt(MapUnlockKey(), 1); });
    OnClick(Bind<GameButton>("Rect_Map/GameButton_MapRecover"), [] { engine::SettingsStore::SetInt(MapUnlockKey(), 0); });
}

// The console is the test mode's, whose configuration shows its button, and a developer build's;
// otherwise every such command is left to the server's own tools.
void Window_GmScript::OnLaterOpen() {
    UIWindow::OnLaterOpen();
    if (DeveloperBuild::On || GameConfigManager::Instance().TestPattern) return;
    engine::EngineLog::Warning("gm: the console exists only in test mode and developer builds");
    UITwoManager::HideWindow(Id);
}

void Window_GmScript::onHandleGameButton_Order() {
    auto* input = Bind<engine::InputField>("InputField_Order");
    const std::string text = input ? input->text() : std::string();
    if (text.empty()) return;
    if (text.compare(0, 2, kAutoBattle) == 0) {
        // "99 abc" hands on "abc"; with nothing after the third character the command does
        // nothing. Either way the return below keeps the text from being sent.
        if (text.size() > 3) SysModel::Instance().SetAutoBattleStep(text.substr(3));
        return;
    }
    for (msg::CSGmCmd& order : Orders(text)) Functions::Net::Send(order, false);
}

void Window_GmScript::onHandleGameButton_Item() {
    auto* id = Bind<engine::InputField>("InputField_ItemID");
    auto* num = Bind<engine::InputField>("InputField_ItemNum");
    // The two texts are checked only for being empty, and go out as typed.
    if (!id || !num || id->text().empty() || num->text().empty()) return;
    Send(1, {id->text(), num->text()});
}

void Window_GmScript::Send(int operateType, std::vector<std::string> params) {
    msg::CSGmCmd order;
    order.set_operatetype(operateType);
    for (std::string& p : params) order.add_params(std::move(p));
    Functions::Net::Send(order, false);
}
