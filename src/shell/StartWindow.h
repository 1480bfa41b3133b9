#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/UIWindow.h"

namespace engine {
class Image;
class Slider;
class Text;
class WebRequest;
}  // namespace engine

// The first window (1102): a bar and a status line that follow the start-up state from 60 to 100.
// It takes two steps itself: at 90 it asks the login endpoint for the server addresses, at 96 it
// asks the host for the screen notch; at 100, with the bar full, it opens the login window.
class StartWindow : public UIWindow {
public:
    // Where an update of archives or tables stands, as the update managers count it.
    struct UpdateCount {
        int downloaded = 0;
        int total = 0;
        float progress = 0.0f;  // 0 to 1
    };
    // The update managers' counters, installed once the update road exists; none reads as no update.
    inline static std::function<UpdateCount()> ArchiveUpdate;
    inline static std::function<UpdateCount()> TableUpdate;

    // The credential-store key of a platform user's login token.
    static std::string TokenKey(const std::string& sdkId);
    // The login request's JSON text, members in the endpoint's order.
    static std::string LoginBody(const std::string& userId, const std::string& token);
    // What the login endpoint's reply names: the game and chat servers and the login token.
    struct LoginReply {
        std::string serverHost, chatServerHost, token;
        int serverPort = 0, chatServerPort = 0;
    };
    // The reply read, or nothing with why: not a JSON object, a respCode other than "200", or a
    // server address missing (a port is a number from 1 to 65535).
    static std::optional<LoginReply> ReadLoginReply(const std::string& reply, std::string& why);

    ~StartWindow() override;
    bool IsAutoClose() override { return false; }

    bool CheckHotUpdate();
    void GetIP();
    void GetNotch();
    void GetIPPort(std::function<void(const std::optional<std::string>&)> handler);
    void GetIPCallBack(const std::optional<std::string>& text);

    float currentProgress = 0.0f;
    float reachProgress = 0.0f;

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnUpdate();
    void StopUpdates();
    void ShowText(const std::string& text);
    void Fail(const std::string& why);

    engine::Slider* Slider_Loading = nullptr;
    engine::Text* stateText = nullptr;
    std::shared_ptr<engine::WebRequest> request_;
    // Expires with the window, so a reply that comes later finds no window to answer.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    engine::Delegate<void()> onUpdate_{this, &StartWindow::OnUpdate};
    bool updating_ = false;  // while onUpdate_ listens to the run timer
};

// The start scene's background: enlarged with the canvas and by 3 % more, so it covers the screen.
// It acts before the first frame, once the scene has set its image.
class SplashScreen : public engine::Component {
public:
    engine::Image* BgImage = nullptr;

protected:
    void Start() override;
};
