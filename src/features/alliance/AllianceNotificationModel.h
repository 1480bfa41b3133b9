#pragma once
#include <any>
#include <functional>
#include <string>

#include "features/alliance/AllianceError.h"
#include "foundation/Singleton.h"

// How the alliance speaks to the player outside its own windows: the error tips and one-button
// error dialogs of refused requests, the confirm dialogs of window 1810, the dialog after an
// alliance notice, and the alliance entry of the main interface. It keeps no state.
class AllianceNotificationModel : public Singleton<AllianceNotificationModel> {
public:
    static constexpr int kAllianceCreated = 1801, kAlliance = 1802, kTwiceNotarize = 1810;

    // A second tip within a second of the last one is not shown.
    void ShowErrorTip(AllianceError errorCode);
    void ShowErrorTwiceNotarize(AllianceError errorCode);
    void ShowAllianceTwiceNotarizeOneOK(const std::string& title, const std::string& desc, const std::string& OKId);
    void ShowAllianceTwiceNotarizeOneTwoButton(const std::string& title, const std::string& desc, const std::string& notarizeId,
                                               const std::string& cancelId, std::function<void()> notarizeCallback,
                                               std::function<void()> cancelCallback);
    // The dialog of an alliance notice push; anything but a notice does nothing.
    void ShowAllianceTwiceNotarize(const std::any& data);
    // Below the opening level the unlock dialog; else create-or-join, or the alliance window.
    void ShowAllianceWindow(const std::any& data);
    // The titan battle's result (1813), and the hunt's result queued as a home prompt (1814).
    void ShowAllianceTitanHuntResult(const std::any& data);
    void ShowAllianceTitanHuntResults(const std::any& data);

private:
    friend class Singleton<AllianceNotificationModel>;
    AllianceNotificationModel() = default;
};
