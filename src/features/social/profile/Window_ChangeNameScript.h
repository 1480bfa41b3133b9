#pragma once
// The rename window (1142): free while the server leaves free renames, else for gems. The name
// rules are the set-name window's; the server's answer closes the window.
#include <string>

#include "features/social/profile/NameField.h"
#include "ui/DialogWindow.h"

class Window_ChangeNameScript : public DialogWindow {
public:
    static constexpr int Id = 1142;
    struct Param {
        std::string Name;  // empty: the player's current name
    };
    // The name sent last; the answer's handler stores it as the player's name.
    inline static std::string Name;

    void onHandleClickConFirm();
    void onHandleClickConFirmTok();
    int tokenNum() const { return tokenNum_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnCharactersLeft(int used, int left);
    void RefreshConfirm();
    // The rules on the typed name; a failure hides this window behind the dialog that leads back.
    bool Check(std::string& name);
    void goShop();

    Param param_;
    int tokenNum_ = 0, canfreenum = 0;
    NameField field_;
};
