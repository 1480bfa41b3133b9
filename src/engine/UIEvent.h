#pragma once
// The listener list of a widget (a button's click, a slider's value change).
// Copying a widget, as copying a view template does, gives the copy an empty
// list: listeners are added by the code that binds the copy.

#include <utility>

#include "engine/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Handler = Delegate<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    void AddListener(Handler handler) { event_.Add(std::move(handler)); }
    bool RemoveListener(const Handler& handler) { return event_.Remove(handler); }
    void RemoveAllListeners() { event_.Clear(); }
    std::size_t GetListenerCount() const { return event_.Count(); }
    void Invoke(Args... args) const { event_.Invoke(args...); }

private:
    Event<void(Args...)> event_;
};

}  // namespace engine
