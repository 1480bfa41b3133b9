#pragma once
#include <span>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "ui/AppEngine.h"
#include "ui/WindowData.h"

// One registration of the client's screens or windows: the id, the class the navigator makes on
// the first opening (found by name, see ViewClasses) and the view template below the UI folder.
struct ViewRegistration {
    int id;
    const char* className;
    const char* viewPath;
    int level;
    bool hasModal;
    bool modalAutoHide;
    bool manualCloseOnly;
};

// Registers the client's screens; every screen is level 1 and centred.
class UIOneController : public AppController, public Singleton<UIOneController> {
public:
    void InitController() override;
    static std::span<const ViewRegistration> Screens();

    // A screen of the named class.
    static void RegistScreen(int screenId, const std::string& className, const std::string& resourceId,
                             AlignType align);
};

// Registers the client's windows, all centred.
class UITwoController : public AppController, public Singleton<UITwoController> {
public:
    void InitController() override;
    static std::span<const ViewRegistration> Windows();

    static void RegistWindow(int windowId, const std::string& className, const std::string& resourceId,
                             int windowLevel, bool hasModal, bool modalAntoHide, AlignType align,
                             bool manualCloseOnly);
    // No window group is registered by the client.
    static void RegistWindowGroup(int, const std::vector<int>&, const std::string&, bool, AlignType, bool) {}
};

// Sounds play by id from the audio table; this controller registers none.
class SoundController : public AppController, public Singleton<SoundController> {
public:
    void InitController() override {}
    static void registSound(const std::string&, bool, int) {}
};
