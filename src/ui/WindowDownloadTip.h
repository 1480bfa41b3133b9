#pragma once
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

// A label in the battle-preparation windows that shows the progress of asset downloads only when
// they take long: it appears once a count-down of `checkTimeoutDuration` seconds has run out and
// stays until StopCheck. Every tip shares clock 15, so a second start restarts the one count-down.
class WindowDownloadTip : public engine::Copyable<WindowDownloadTip> {
public:
    float checkTimeoutDuration = 10;
    int index = 0;

    void StartDownload();
    void SetProgress(int current, int max);
    void StopCheck();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void showTip();
    void bind();

    bool bound_ = false;

    engine::WeakRef<engine::Text> progressText, descText;
};
