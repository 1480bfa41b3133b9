#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class UIWindow;

enum class AlignType : int {
    Center = 0, TopLeft = 1, Top = 2, TopRight = 3, Left = 4, Right = 5,
    BottomLeft = 6, Bottom = 7, BottomRight = 8, None = 9,
};

struct GaiBianEventArgs {};

// A list that tells its listeners when values are added, inserted, cleared or overwritten; removals
// tell nobody.
template <class T>
class ListShouJiQi : public std::vector<T> {
public:
    using GaiBianEventHandler = engine::Delegate<void(ListShouJiQi&, const GaiBianEventArgs&)>;
    engine::Event<void(ListShouJiQi&, const GaiBianEventArgs&)> OnGaiBian;

    void Add(T value) {
        this->push_back(std::move(value));
        ZhiXingGaiBian(GaiBianEventArgs{});
    }
    void Insert(T value, std::size_t index) {
        this->insert(this->begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
        ZhiXingGaiBian(GaiBianEventArgs{});
    }
    void Clear() {
        this->clear();
        ZhiXingGaiBian(GaiBianEventArgs{});
    }
    void Set(std::size_t index, T value) {
        (*this)[index] = std::move(value);
        ZhiXingGaiBian(GaiBianEventArgs{});
    }
    void ZhiXingGaiBian(const GaiBianEventArgs& e) { OnGaiBian.Invoke(*this, e); }
};

// The data a window group receives for one opening: the member asked for and its data.
struct WindowGroupData {
    int SelectedId = 0;
    std::any Data;
};

// Run states of a registration.
namespace WindowState {
constexpr int Closed = -1, Loading = 0, Preparing = 1, Open = 2;
}

// The registration and run state of one window or screen id.
struct WindowData {
    using Factory = std::function<std::shared_ptr<UIWindow>()>;

    int Id = 0;
    int Level = 1;
    int LevelGroup = 1;
    int State = WindowState::Closed;
    std::string ResourceId;
    // Empty: the window has no template.
    std::string ResourcePath;
    // What the window is made from on first use; once made, Content holds it.
    Factory ContentClass;
    std::shared_ptr<UIWindow> Content;
    std::any Data;
    AlignType Align = AlignType::Center;
    bool HasModal = false;
    bool ManualCloseOnly = false;
    bool ModalAutoHide = false;
    // Between the start of its opening and the opening's end; a hide asked for then waits for the end.
    bool Showing = false;
    std::optional<bool> HideOnOpen;  // the hide's dispose flag
    engine::WeakRef<engine::Transform> Parent;
    // Members of a window group in display order, and the open ones in that order.
    std::optional<std::vector<int>> FullList;
    std::shared_ptr<ListShouJiQi<int>> OpenList;

    bool IsActive() const { return State >= 0; }
    bool IsLoading() const { return State == WindowState::Loading; }
    bool IsPreparing() const { return State == WindowState::Preparing; }
    bool IsOpen() const { return State == WindowState::Open; }

    virtual ~WindowData() = default;
    virtual void Inject(int id, Factory contentClass, std::shared_ptr<UIWindow> content,
                        std::optional<std::vector<int>> members, AlignType align, bool hasModal, bool modalAutoHide,
                        bool manualCloseOnly, std::string resourceId, std::string resourcePath, int level);
};
