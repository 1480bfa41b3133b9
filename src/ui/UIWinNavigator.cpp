/*
 * Drives each window from request to open to closed through a record found by id. ShowWindow
 * stores the request and calls SetCurrentWindow, which loads the view; loadedForOpening prepares
 * the window, answered takes its verdict, start closes the windows it displaces and shows it, and
 * openCallback marks it Open. Hiding an open window ends in closeCallback. An id stands in
 * activeWindows from the start of loading, so later steps look there to learn whether the request
 * still holds. The modal blocker is static and shared between navigators.
 */
#include "ui/UIWinNavigator.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/RectTransform.h"
#include "foundation/OrbexUtil.h"
#include "ui/ModalBlocker.h"
#include "ui/UIEventListener.h"

namespace {
void eraseFirst(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}
bool holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

UIWinNavigator::UIWinNavigator(engine::Transform* container, float alpha, std::shared_ptr<ILoading> loadingView)
    : LoadingView(std::move(loadingView)), windowContainer(container), modalAlpha(alpha) {
    SetScaleFactor(1.0f);
}

UIWinNavigator::~UIWinNavigator() {
    *alive_ = false;
    // The blocker's tap handler reaches a navigator through this static pointer, so it must not
    // outlive its target; a claim held by another navigator is left alone.
    if (modalOwner == this) modalOwner = nullptr;
}

// Returns shared ownership, so a record in use stays alive even if a window's hook unregisters its
// id meanwhile.
std::shared_ptr<WindowData> UIWinNavigator::find(int id) const {
    auto it = WindowMap.find(id);
    return it == WindowMap.end() ? nullptr : it->second;
}

bool UIWinNavigator::inActive(int id) const { return holds(activeWindows, id); }

void UIWinNavigator::RegistWindow(int id, WindowData::Factory contentClass, std::shared_ptr<UIWindow> content,
                                  std::optional<std::vector<int>> members, const std::string& resourceId,
                                  const std::string& resourcePath, bool hasModal, bool modalAutoHide, AlignType align,
                                  bool manualCloseOnly, int level) {
    // The first registration of an id wins; a later one is ignored.
    if (WindowMap.contains(id)) return;
    auto record = std::make_shared<WindowData>();
    record->Inject(id, std::move(contentClass), std::move(content), std::move(members), align, hasModal, modalAutoHide,
                   manualCloseOnly, resourceId, resourcePath, level);
    WindowMap.emplace(id, record);
    order_.push_back(std::move(record));
}

void UIWinNavigator::UnRegistWindow(int id) {
    auto it = WindowMap.find(id);
    if (it == WindowMap.end()) return;
    // Goes before the map erase, which would invalidate the iterator that this search reads.
    order_.erase(std::find(order_.begin(), order_.end(), it->second));
    WindowMap.erase(it);
}

WindowData* UIWinNavigator::GetWindowData(int id) const { return find(id).get(); }
bool UIWinNavigator::IsOpen(int id) const {
    auto r = find(id);
    return r && r->IsOpen();
}
bool UIWinNavigator::IsActive(int id) const {
    auto r = find(id);
    return r && r->IsActive();
}
bool UIWinNavigator::IsLoading(int id) const {
    auto r = find(id);
    return r && r->IsLoading();
}

// Builds the content on first demand through its factory, while a record with a member list goes
// through CreateWindowGroup on each call. Null means an unknown id or no content to be had. The id
// is stamped on the window because openCallback and closeCallback find the record by window->Id.
UIWindow* UIWinNavigator::GetWindow(int id) {
    auto record = find(id);
    if (!record) return nullptr;
    UIWindow* window = nullptr;
    if (record->FullList) {
        window = CreateWindowGroup(*record);
    } else {
        if (!record->Content && record->ContentClass) record->Content = record->ContentClass();
        window = record->Content.get();
    }
    if (window) window->Id = id;
    return window;
}

int UIWinNavigator::CurrentWindow() const { return activeWindows.empty() ? -1 : activeWindows.back(); }

// The request is written to the record before SetCurrentWindow runs, so a window still loading
// starts with the latest data, parent, alignment and level. A level of -1 keeps the stored one,
// except that a stored 120 drops to 1. AlignType::None keeps the alignment, whereas a null parent
// does replace the stored parent.
void UIWinNavigator::ShowWindow(int id, std::any data, engine::Transform* parent, int level, AlignType align) {
    auto record = find(id);
    if (!record) return;
    // A level of 100 or more (set ahead of need) lasts one opening.
    if (level != -1) record->Level = level;
    else if (record->Level >= 100) record->Level = 1;
    record->Data = std::move(data);
    if (align != AlignType::None) record->Align = align;
    record->Parent = parent;
    SetCurrentWindow(id);
}

void UIWinNavigator::SetCurrentWindow(int v) {
    engine::EngineLog::Log("Set CurrentWindow ID:" + std::to_string(v));
    if (v == -1) {
        HideAllWindow();
        return;
    }
    auto asked = find(v);
    if (!asked) return;
    int w = v;
    int real = GetRealWindowId(v);
    // A member of a group normally opens its group instead. If 12 belongs to group 10 and is asked
    // for without a parent, 10 opens with data naming 12 and carrying its data; asked for with a
    // parent, 12 itself opens under it. Asking for 10 directly clears the group's data.
    if (real != v || IsWindowGroup(real)) {
        if (auto group = find(real); group && group->FullList) {
            if (v != real) {
                asked->LevelGroup = real;
                group->Data = WindowGroupData{v, asked->Data};
            } else {
                group->Data.reset();
            }
            w = asked->Parent ? v : real;
        }
    }
    UIWindow* window = GetWindow(w);
    auto record = find(w);
    if (!window || !record) return;
    if (record->State == WindowState::Closed) {
        record->State = WindowState::Loading;
        // Listed before the load starts, since loadedForOpening drops any id it does not find
        // here.
        if (!inActive(w)) activeWindows.push_back(w);
        eraseFirst(inActiveWindows, w);
        if (record->ResourcePath.empty() || window->IsLoaded()) {
            loadedForOpening(w);
            return;
        }
        if (window->HasLoadingState) SetLoadingState(true);
        // The load may finish after the navigator has been destroyed. The token expires with
        // alive_, so the lambdas test it before they touch this.
        std::weak_ptr<bool> alive = alive_;
        window->Load(
            record->ResourceId, record->ResourcePath,
            [this, alive, w](UIWindow*) {
                if (!alive.expired()) loadedForOpening(w);
            },
            [this, alive](float progress, const std::string& message) {
                if (!alive.expired() && LoadingView) LoadingView->onLoading(progress, message);
            },
            true);
    } else if (record->State == WindowState::Open) {
        // An open window just receives the new data; it is neither shown again nor moved, so the
        // requested parent is dropped.
        window->SetData(record->Data);
        record->Parent.reset();
    }
    // Loading or preparing: the data, parent, alignment and level wait in the record.
}

void UIWinNavigator::loadedForOpening(int id) {
    // Hidden while its template loaded: the view stays with the window for its next opening.
    if (!inActive(id)) return;
    auto record = find(id);
    UIWindow* window = GetWindow(id);
    if (!record || !window) return;
    // Set before Prepare is called: an answer given from inside that call goes straight to start,
    // which accepts no other state.
    record->State = WindowState::Preparing;
    std::weak_ptr<bool> alive = alive_;
    window->Prepare(
        [this, alive, id](bool show) {
            if (!alive.expired()) answered(id, show);
        },
        {});
}

void UIWinNavigator::answered(int id, bool show) {
    if (show) {
        start(id);
        return;
    }
    // A refused window was never shown, so it leaves the list here without passing through
    // closeCallback: OnWindowClose does not run and the id does not enter inActiveWindows.
    if (auto record = find(id)) record->State = WindowState::Closed;
    eraseFirst(activeWindows, id);
}

void UIWinNavigator::start(int id) {
    auto record = find(id);
    UIWindow* window = GetWindow(id);
    // HideWindow sets a pending record to Closed, so a consent that arrives after the hide stops
    // here.
    if (!record || !window || !record->IsPreparing()) return;
    SetLoadingState(false);
    HideCurrentOpen(*record);
    engine::Transform* parent = record->Parent ? record->Parent.get() : windowContainer.get();
    std::weak_ptr<bool> alive = alive_;
    // Set before Show, because the state stays Preparing until openCallback. It tells HideWindow
    // to postpone a hide and HideCurrentOpen to leave this window alone.
    record->Showing = true;
    window->Show(
        parent, record->Data, record->Align,
        [this, alive](UIWindow* w) {
            if (!alive.expired()) openCallback(w);
        },
        [this, alive](UIWindow* w) {
            if (!alive.expired()) closeCallback(w);
        });
    // A requested parent serves one opening; the next one falls back to the container unless it
    // names its own.
    record->Parent.reset();
}

void UIWinNavigator::openCallback(UIWindow* window) {
    auto record = find(window->Id);
    std::optional<bool> hide;
    if (record) {
        record->State = WindowState::Open;
        record->Showing = false;
        // Taking the postponed hide out of the record keeps it from closing the next opening as
        // well.
        hide = std::exchange(record->HideOnOpen, std::nullopt);
        // Dropped from the list by a hide of all windows while it opened.
        if (hide && !inActive(window->Id)) activeWindows.push_back(window->Id);
    }
    OnWindowOpen(window);
    if (engine::SceneObject* root = window->ViewRoot()) root->transform().SetLocalPosition({0, 0, 0});
    // Comes last, since HideWindow closes a window for real only in the Open state, and the open
    // hook should have run before the close hook.
    if (hide) HideWindow(window->Id, *hide);
}

void UIWinNavigator::closeCallback(UIWindow* window) {
    int id = window->Id;
    if (auto record = find(id)) {
        record->State = WindowState::Closed;
        record->Data.reset();
        record->Showing = false;
        record->HideOnOpen.reset();
    }
    // Both lists are updated before OnWindowClose, whose default picks the modal window from those
    // still active.
    inActiveWindows.push_back(id);
    eraseFirst(activeWindows, id);
    OnWindowClose(window);
}

void UIWinNavigator::HideCurrentOpen(const WindowData& opening) {
    // A window asked for before this one and still loading or preparing goes too, as it would have
    // had its view come in time: otherwise it opens later over this one, and which of the two ends
    // on top depends on how long its view took to load.
    const auto openingAt = std::find(activeWindows.begin(), activeWindows.end(), opening.Id);
    // With activeWindows at 3, 5, 7 and 5 opening, only 3 was asked for before it, so 7 stays even
    // if it is open already.
    std::vector<int> askedBefore(activeWindows.begin(), openingAt);
    // Walked from the end: a closing window's hooks may close others, and removals at or above the
    // walking position leave the walk intact.
    for (int i = static_cast<int>(activeWindows.size()) - 1; i >= 0; --i) {
        // A hook may have shortened the list by more than one entry, leaving the index past its
        // end.
        if (i >= static_cast<int>(activeWindows.size())) continue;
        auto other = find(activeWindows[static_cast<std::size_t>(i)]);
        // Only windows of the same level group and of an equal or higher level give way: an
        // opening at level 1 closes levels 1 and 2 but leaves level 0. ManualCloseOnly windows are
        // exempt.
        if (!other || other->Level < opening.Level || other->LevelGroup != opening.LevelGroup || other->ManualCloseOnly) continue;
        // One asked after this one is meant to lie over it, though its view came first.
        if (!holds(askedBefore, other->Id)) continue;
        const bool pending = (other->IsLoading() || other->IsPreparing()) && !other->Showing;
        if (other->IsOpen() || pending) HideWindow(other->Id, AutoDiposeOnHide);
    }
}

// What happens depends on how far the window has come. An open one is told to hide and leaves the
// active list through closeCallback. One in the middle of being shown gets a note in HideOnOpen,
// where a single request to dispose outweighs later ones without it. One still loading or
// preparing is closed on the spot, without the close hook.
void UIWinNavigator::HideWindow(int id, bool dispose) {
    auto record = find(id);
    if (!record) return;
    UIWindow* window = GetWindow(id);
    if (record->IsOpen()) {
        if (window) window->Hide(dispose);
        mPreviousWindow = id;
    } else if (record->Showing && window && window->ViewRoot()) {
        // The opening cannot be stopped half-way; the window closes as it completes.
        record->HideOnOpen = record->HideOnOpen.value_or(false) || dispose;
    } else if (record->IsActive()) {
        // The pending load goes on (a view that failed to load never opens); its completion finds
        // the id gone and shows nothing.
        record->State = WindowState::Closed;
        record->Showing = false;
        eraseFirst(activeWindows, id);
    }
    // Placed after the hide, whose close step may just have added the id to this list.
    if (dispose) eraseFirst(inActiveWindows, id);
}

void UIWinNavigator::ToggleWindow(int id) {
    auto record = find(id);
    if (!record) return;
    // Only an open window is hidden; one that is still loading keeps loading, with its request
    // renewed.
    if (record->IsOpen()) HideWindow(id);
    else ShowWindow(id, {}, nullptr, -1, AlignType::None);
}

void UIWinNavigator::HideAllWindow(bool dispose, bool containInActive) {
    // Takes the front id afresh on each pass, because hiding changes the list and hooks may close
    // further windows. For a group member the group is hidden too, with the default dispose flag.
    while (!activeWindows.empty()) {
        int id = activeWindows.front();
        HideWindow(id, dispose);
        int real = GetRealWindowId(id);
        if (real != id) HideWindow(real);
        // A window whose hide never reached its close step would hold the loop for ever.
        if (!activeWindows.empty() && activeWindows.front() == id) activeWindows.erase(activeWindows.begin());
    }
    if (!containInActive) return;
    // Walks a copy, as HideWindow erases from inActiveWindows when it disposes.
    std::vector<int> closed = inActiveWindows;
    for (int id : closed) HideWindow(id, dispose);
}

// True means that something was active, not that it closed: the window may be loading still, or
// decline through IsAutoClose. When the last window belongs to a group, the group gets the back
// step as well.
bool UIWinNavigator::HidePopWindow() {
    if (activeWindows.empty()) return false;
    int id = activeWindows.back();
    BackWindow(id);
    int real = GetRealWindowId(id);
    if (real != id) BackWindow(real);
    return true;
}

void UIWinNavigator::BackWindow(int id) {
    auto record = find(id);
    if (!record || !record->IsOpen()) return;
    UIWindow* window = GetWindow(id);
    if (!window) return;
    // The hook runs for every open window, even one that stays; IsAutoClose is asked afterwards,
    // so OnBack can still influence the answer.
    window->OnBack();
    if (window->IsAutoClose()) HideWindow(id, AutoDiposeOnHide);
}

// Groups are searched in registration order, so an id listed in two groups belongs to the one
// registered first. An id in no group stands for itself.
int UIWinNavigator::GetRealWindowId(int checkWindowId) const {
    for (const auto& record : order_)
        if (record->FullList && ContainsKey(*record->FullList, checkWindowId)) return record->Id;
    return checkWindowId;
}

bool UIWinNavigator::IsWindowGroup(int id) const {
    auto record = find(id);
    return record && record->FullList.has_value();
}

void UIWinNavigator::SetWindowOpen(int windowID, bool isOpen) {
    for (const auto& record : order_) {
        if (!record->FullList || !ContainsKey(*record->FullList, windowID)) continue;
        auto& open = *record->OpenList;
        if (isOpen) {
            if (holds(open, windowID)) return;
            // Keep the open list in the group's display order.
            std::size_t before = 0;
            // Counts the open members that precede the new one. With a full list of 4, 7, 9 and 4
            // and 9 open, adding 7 counts one and inserts at index 1, giving 4, 7, 9.
            for (int member : *record->FullList) {
                if (member == windowID) break;
                if (holds(open, member)) ++before;
            }
            open.Insert(windowID, before);
        } else {
            auto it = std::find(open.begin(), open.end(), windowID);
            if (it != open.end()) open.erase(it);
        }
        // Only the first group that holds the id is changed, matching GetRealWindowId.
        return;
    }
}

// Clearing empties the open list of every group, including those that none of the given ids
// belongs to.
void UIWinNavigator::SetWindowOpenList(const std::vector<int>& windowIDs, bool clear) {
    if (clear)
        for (const auto& record : order_)
            if (record->OpenList) record->OpenList->Clear();
    for (int id : windowIDs) SetWindowOpen(id, true);
}

bool UIWinNavigator::ContainsKey(const std::vector<int>& source, int key) { return holds(source, key); }

engine::Image* UIWinNavigator::addModalBlocker(engine::Transform& parent, UIWinNavigator* owner, float alpha) {
    (void)owner;
    // The handler captures no navigator and reads modalOwner at the time of the tap, so it does
    // nothing once the owner has been destroyed or ResetRun has cleared it.
    return AddModalBlocker(parent, [] {
        if (modalOwner) modalOwner->OnModalClick();
    }, alpha);
}

void UIWinNavigator::CheckWindowModal() {
    // Hidden first, so the blocker stays off when the walk finds no modal window with a view.
    if (engine::Image* blocker = modalBlocker.get()) blocker->gameObject().SetActive(false);
    // Walked from the end, so the modal window asked for last gets the blocker. Windows outside
    // level group 1 are passed over.
    for (int i = static_cast<int>(activeWindows.size()) - 1; i >= 0; --i) {
        int id = activeWindows[static_cast<std::size_t>(i)];
        auto record = find(id);
        if (!record || !record->HasModal || record->LevelGroup != 1) continue;
        modalId = id;
        UIWindow* window = GetWindow(id);
        engine::SceneObject* root = window ? window->ViewRoot() : nullptr;
        if (!root) continue;
        if (!modalBlocker && windowContainer) {
            modalBlocker = addModalBlocker(*windowContainer, this, modalAlpha);
            modalOwner = this;
        }
        engine::Image* blocker = modalBlocker.get();
        if (!blocker) return;
        int p = root->transform().GetSiblingIndex();
        blocker->gameObject().SetActive(true);
        // A window at sibling index 3 sends the blocker to 2; for a window at index 0 the max
        // gives 0 instead of -1.
        blocker->transform().SetSiblingIndex(std::max(p - 1, 0));
        return;
    }
}

void UIWinNavigator::OnModalClick() {
    // A modalId that is no longer registered, or is still -1, finds no record and the tap has no
    // effect.
    auto record = find(modalId);
    if (record && record->ModalAutoHide) HideWindow(modalId, AutoDiposeOnHide);
}

// Without a blocker nothing is changed, not even the guarded object. Otherwise an order of 50 puts
// the blocker at 50 and the guarded object at 51, reusing a canvas that either already has.
void UIWinNavigator::AddCanvas(int order, engine::SceneObject* guarded) {
    engine::Image* blocker = modalBlocker.get();
    if (!blocker) return;
    const auto canvasOf = [](engine::SceneObject& o) {
        auto* canvas = o.GetComponent<engine::Canvas>();
        return engine::WeakRef<engine::Canvas>(canvas ? canvas : o.AddComponent<engine::Canvas>());
    };
    // Held weakly because RemoveCanvas may destroy a canvas during the frame before the orders are
    // set.
    engine::WeakRef<engine::Canvas> below = canvasOf(blocker->gameObject());
    engine::WeakRef<engine::Canvas> above = guarded ? canvasOf(*guarded) : engine::WeakRef<engine::Canvas>();
    // The canvas takes its own order only once the engine has set it up, a frame on.
    OrbexUtil::SetFrameOut(1, [below, above, order] {
        for (auto [later, own] : {std::pair{below, order}, std::pair{above, order + 1}})
            if (engine::Canvas* c = later.get()) {
                c->SetOverrideSorting(true);
                c->SetSortingOrder(own);
            }
    });
}

void UIWinNavigator::RemoveCanvas(engine::SceneObject* guarded) {
    for (engine::SceneObject* o : {modalBlocker ? &modalBlocker->gameObject() : nullptr, guarded})
        if (auto* canvas = o ? o->GetComponent<engine::Canvas>() : nullptr) engine::Object::Destroy(canvas);
}

void UIWinNavigator::SetLoadingState(bool loading) {
    mLoadingState = loading;
    if (loading && LoadingView) LoadingView->Show(windowContainer.get());
}

void UIWinNavigator::SetScaleFactor(float f) {
    mScaleFactor = f;
    if (engine::Transform* container = windowContainer.get()) container->SetLocalScale({f, f, 1});
}

void UIWinNavigator::ResetRun() {
    modalBlocker.reset();
    modalOwner = nullptr;
}

// Calls SetCurrentWindow directly, so the given level is taken as it is; one of 100 or more lasts
// until a later ShowWindow with level -1 turns it into 1.
void UIWinNavigator::PreInitWindow(int id, int level) {
    auto record = find(id);
    if (!record) return;
    record->Level = level;
    record->Data = -1;
    record->Parent.reset();
    SetCurrentWindow(id);
    // Opened ahead of need, off screen.
    UIWindow* window = GetWindow(id);
    if (engine::SceneObject* root = window ? window->ViewRoot() : nullptr) root->transform().SetPosition({1000, 1000, 0});
}
