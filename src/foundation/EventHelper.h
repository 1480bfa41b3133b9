#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace foundation_detail {
// True when f holds nothing to call (an empty function object, a null function pointer, an empty
// delegate). Anything without an emptiness test always holds something.
template <class F>
bool isEmptyCallable(const F& f) {
    if constexpr (requires { static_cast<bool>(f); })
        return !static_cast<bool>(f);
    else
        return false;
}
}  // namespace foundation_detail

// Runs callbacks that cross layers so that an exception thrown by a listener is reported to the sink
// instead of unwinding through the caller. Callable from any thread; runs on the calling thread.
class EventHelper {
public:
    using ExceptionSink = std::function<void(std::exception_ptr)>;

    static EventHelper Instance;

    // Empty until the game loop's start-up installs the log writer; until then caught exceptions are
    // dropped. An exception thrown by the sink itself is dropped too, which ends the chain.
    inline static ExceptionSink OnException;

    template <class F, class... Args>
    void Do(F&& action, Args&&... args) const {
        if (foundation_detail::isEmptyCallable(action)) return;
        try {
            std::invoke(action, std::forward<Args>(args)...);
        } catch (...) {
            DoException(std::current_exception());
        }
    }

    static void DoException(std::exception_ptr exception);
    static void DoException(std::string_view message);

    // "<type>: <message>" of a caught exception, the text the log writer and the workers write.
    static std::string ExceptionText(const std::exception_ptr& exception);
    // The readable name of a type ("std::runtime_error").
    static std::string TypeName(const std::type_info& type);
};

inline EventHelper EventHelper::Instance{};

// Null-safe invocation without any catching: the caller's own exception handling applies.
namespace Utils::EventsExtension {
template <class F, class... Args>
auto SafeInvoke(const F& evt, Args&&... args) -> decltype(std::invoke(evt, std::forward<Args>(args)...)) {
    using R = decltype(std::invoke(evt, std::forward<Args>(args)...));
    if (foundation_detail::isEmptyCallable(evt)) return R();
    return std::invoke(evt, std::forward<Args>(args)...);
}
}  // namespace Utils::EventsExtension
