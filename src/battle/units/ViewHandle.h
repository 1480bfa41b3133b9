#pragma once
#include <memory>

// A unit's pointer to its view that reads null once the view is gone: the rules' records outlive
// the views of their wave (a troop still running when the next wave stands lands its hits on
// them). The view answers `lifetime()` with a token that expires with it.
template <class View>
class ViewHandle {
public:
    ViewHandle() = default;
    ViewHandle(View* view) { *this = view; }  // NOLINT: stands where a plain pointer stood
    ViewHandle& operator=(View* view) {
        view_ = view;
        life_ = view ? view->lifetime() : std::weak_ptr<int>{};
        return *this;
    }
    View* get() const { return life_.expired() ? nullptr : view_; }
    operator View*() const { return get(); }  // NOLINT: reads as the pointer it replaces
    View* operator->() const { return get(); }

private:
    View* view_ = nullptr;
    std::weak_ptr<int> life_;
};
