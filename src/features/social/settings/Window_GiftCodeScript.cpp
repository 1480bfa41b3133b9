/*
 * Checks a typed gift code by its length, sends it to the server and shows the outcome as a tip. A
 * send starts a cool-down in mCdTime_, which OnUpdate, driven by RunTimer, counts down while it
 * switches the Confirm button and its label. The server's answer comes separately through
 * OnSCKeyActivate and does not shorten the wait, even for a refused code.
 */
#include "features/social/settings/Window_GiftCodeScript.h"

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfFilterWord.h"
#include "engine/FrameLoop.h"
#include "engine/InputField.h"
#include "engine/Time.h"
#include "foundation/RunTimer.h"
#include "net/Net.h"
#include "ui/GameButton.h"
#include "ui/TipManager.h"

namespace {
constexpr float kCoolDown = 10;
// The place in the table is the server's reason number. Place 0 is a filler that OutcomeKey does
// not read, and its upper bound of 9 must grow with the table.
const char* const kReasons[] = {nullptr,        "CODE_NOT_STARTED",  "CODE_TIME_END",     "CODE_INVALID",
                                "CODE_LEVEL_LIMIT", "CODE_UID_LIMIT", "CODE_HUMANID_LIMIT", "CODE_SERVER_LIMIT",
                                "CODE_SYSTEM_ERROR", "CODE_REPEAT_USE"};
}  // namespace

Window_GiftCodeScript::Window_GiftCodeScript() = default;
Window_GiftCodeScript::~Window_GiftCodeScript() {
    // At exit the frame loop and the timer's statics may already be gone: nothing to leave then.
    if (engine::FrameLoop::Current() && RunTimer::Instance())
        RunTimer::Instance()->OnUpdate.Remove({this, &Window_GiftCodeScript::OnUpdate});
}

void Window_GiftCodeScript::OnInit() {
    OnClick(Bind<GameButton>("GameButton_Close"), [this] {
        if (auto* field = Bind<engine::InputField>("CodeInputField")) field->set_text("");
        Close();
    });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [this] { SendGiftCode(); });
    mCdTime_ = 0;
    // A table without the limits keeps the window's own, rather than refusing every code.
    codeMin = ConfConstants::GetInt("CDK_client_check_min", codeMin, ConfConstants::Need::Optional);
    codeMax = ConfConstants::GetInt("CDK_client_check_max", codeMax, ConfConstants::Need::Optional);
    if (RunTimer::Instance()) {
        // Removing before adding keeps a single subscription if OnInit runs again; two would call
        // OnUpdate twice a frame.
        RunTimer::Instance()->OnUpdate.Remove({this, &Window_GiftCodeScript::OnUpdate});
        RunTimer::Instance()->OnUpdate.Add({this, &Window_GiftCodeScript::OnUpdate});
    }
}

bool Window_GiftCodeScript::isGoodCode(const std::string& code) const {
    // Length is counted in UTF-16 units, not in the bytes of the string: an "é" is two bytes in
    // UTF-8 but one unit. Both limits are themselves allowed.
    const auto units = static_cast<int>(ConfFilterWord::Utf16Length(code));
    return units >= codeMin && units <= codeMax;
}

void Window_GiftCodeScript::SendGiftCode() {
    auto* field = Bind<engine::InputField>("CodeInputField");
    const std::string code = field ? field->text() : std::string();
    // The empty test stands apart because a codeMin of 0 would let an empty code through. A code
    // refused here starts no cool-down.
    if (code.empty() || !isGoodCode(code)) {
        TipManager::Instance().ShowErrorTip("CDK_error", 0, true, 1);
        return;
    }
    mCdTime_ = kCoolDown;
    msg::CSKeyActivate request;
    request.set_keyactivate(code);
    Functions::Net::Send(request, true);
}

// One step a second of unscaled time. The step's clock is the last step's, so the first step
// follows the send at once and the button returns after nine seconds.
void Window_GiftCodeScript::OnUpdate() {
    const float now = engine::Time::unscaledTime();
    // While idle this returns before oldTime is touched, which is why the first step after a long
    // pause comes at once, taking 10 to 9.
    if (now - oldTime < 1 || mCdTime_ <= 0) return;
    oldTime = now;
    mCdTime_ -= 1;
    if (auto* confirm = Bind<GameButton>("GameButton_Confirm")) confirm->SetButtonEnable(mCdTime_ <= 0);
    SetShown(Bind<engine::RectTransform>("GameButton_Confirm/ConfirmCdTime"), mCdTime_ > 0);
    SetShown(Bind<engine::RectTransform>("GameButton_Confirm/ConfirmText"), mCdTime_ <= 0);
    SetText(Bind<engine::Text>("GameButton_Confirm/ConfirmCdTime"), std::to_string(static_cast<int>(mCdTime_)));
}

const char* Window_GiftCodeScript::OutcomeKey(const msg::SCKeyActivate& answer) {
    if (answer.result()) return "ui_battlepass_tip_reward_claimed_title";
    int reason = -1;
    try {
        std::size_t used = 0;
        reason = std::stoi(answer.reason(), &used);
        // The whole text must be a number: "3" gives CODE_INVALID, while "3x" stops after one
        // character and falls to CODE_SYSTEM_ERROR. Empty or overflowing text makes stoi throw and
        // ends there too.
        if (used != answer.reason().size()) reason = -1;
    } catch (const std::exception&) {
        reason = -1;
    }
    if (reason >= 1 && reason <= 9) return kReasons[reason];
    return "CODE_SYSTEM_ERROR";
}

void Window_GiftCodeScript::OnSCKeyActivate(const msg::SCKeyActivate& answer) {
    TipManager::Instance().ShowErrorTip(OutcomeKey(answer), 0, true, 1);
}
