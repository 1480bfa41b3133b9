#pragma once
// The developers' console (1122): game-master commands typed as "type,param,...;type,..." or sent
// by its buttons, and the local switch that lifts the chapters' opening dates. Only a developer
// build opens it.
#include <string>
#include <vector>

#include "protocol/schema/system.pb.h"
#include "ui/DialogWindow.h"

class Window_GmScript : public DialogWindow {
public:
    static constexpr int Id = 1122;

    // The requests a command line makes, in order; an entry that does not fit is logged and left out.
    static std::vector<msg::CSGmCmd> Orders(const std::string& text);
    static std::string MapUnlockKey();

    void onHandleGameButton_Order();
    void onHandleGameButton_Item();

protected:
    void OnInit() override;
    void OnLaterOpen() override;

private:
    static void Send(int operateType, std::vector<std::string> params = {});
};
