#include "ui/DriftMessageItem.h"

#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "foundation/EventHelper.h"

void DriftMessageItem::InitInfo(const std::string& info, std::function<void()> ac) {
    callBack = std::move(ac);
    if (auto* label = Text_MessageInfo.Get(*this)) label->set_text(info);
    play();
}

void DriftMessageItem::play() {
    startPos = {0, -100, 0};
    engine::Transform& t = gameObject().transform();
    t.SetLocalPosition(startPos);
    if (auto* label = Text_MessageInfo.Get(*this)) {
        engine::Color c = label->color();
        c.a = alphaFrom;
        label->set_color(c);
        engine::Tweens::Fade(*label, alphaTo, alphaDuration)->SetDelay(alphaDelay)->SetIgnoreTimeScale(true);
    }
    engine::WeakRef<engine::SceneObject> self = &gameObject();
    engine::Tweens::LocalMove(t, moveTo, moveDuration)->SetIgnoreTimeScale(true)->OnComplete([this, self] {
        if (!self) return;
        EventHelper::Instance.Do(callBack);
        if (self) engine::Object::Destroy(self.get());
    });
}

void DriftImageMessageItem::InitInfo(const std::string& info, const std::string& num, std::function<void()> ac) {
    if (auto* label = numText.Get(*this)) label->set_text(num);
    DriftMessageItem::InitInfo(info, std::move(ac));
}
