#pragma once
// The gift code (2521): a code of the allowed length is sent, the confirm waits out a cool-down,
// and the server's answer shows as a tip whether or not the window is open.
#include <string>

#include "protocol/schema/account.pb.h"
#include "ui/DialogWindow.h"

class Window_GiftCodeScript : public DialogWindow {
public:
    static constexpr int Id = 2521;
    Window_GiftCodeScript();
    ~Window_GiftCodeScript() override;

    void SendGiftCode();
    bool isGoodCode(const std::string& code) const;
    // The tip's key for an answer.
    static const char* OutcomeKey(const msg::SCKeyActivate& answer);
    static void OnSCKeyActivate(const msg::SCKeyActivate& answer);
    float mCdTime() const { return mCdTime_; }

protected:
    void OnInit() override;

private:
    void OnUpdate();

    float mCdTime_ = 10, oldTime = 0;
    int codeMin = 6, codeMax = 10;
};
