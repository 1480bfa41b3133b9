/*
 * Fills a toast's texts and starts its fade and rise; the end of the rise, not of the fade, runs
 * the callback and destroys the object.
 */
#include "ui/DriftMessageItem.h"

#include "engine/SceneObject.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"

void DriftMessageItem::InitInfo(const std::string& info, std::function<void()> ac) {
    // Stored before play, because the end handler reads it from the member.
    callBack = std::move(ac);
    if (auto* label = Text_MessageInfo.Get(*this)) label->set_text(info);
    play();
}

void DriftMessageItem::play() {
    startPos = {0, -100, 0};
    gameObject().transform().SetLocalPosition(startPos);
    if (UTweenAlpha* alpha = Alpha.Get(*this)) alpha->Play(true);
    UTweenPosition* position = Position.Get(*this);
    if (!position) {
        engine::EngineLog::Error("DriftMessageItem: no position tween");
        return;
    }
    // Only the start point is set; the end point stays as the tween holds it.
    position->from = startPos;
    // A row started again keeps one end handler.
    const engine::Event<void()>::Handler handler(this, &DriftMessageItem::ended);
    position->onFinished.Remove(handler);
    position->onFinished.Add(handler);
    position->Play(true);
}

void DriftMessageItem::ended() {
    // Taken before the callback, which may destroy this toast itself; the reference is then null
    // and the second destroy is skipped.
    engine::WeakRef<engine::SceneObject> self = &gameObject();
    EventHelper::Instance.Do(callBack);
    if (self) engine::Object::Destroy(self.get());
}

void DriftImageMessageItem::InitInfo(const std::string& info, const std::string& num, std::function<void()> ac) {
    // Set before the base call, which already starts the tweens.
    if (auto* label = numText.Get(*this)) label->set_text(num);
    DriftMessageItem::InitInfo(info, std::move(ac));
}
