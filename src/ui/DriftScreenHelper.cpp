/*
 * Fits rectangles to the safe area: each component passes the insets it needs and a small
 * edge-moving function to one shared helper, which reads and parses the platform text anew on each
 * call and applies the function only if those insets are present.
 */
#include "ui/DriftScreenHelper.h"

#include <charconv>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/DialogServices.h"

namespace {
// The whole piece must be a number: "44" gives 44, while "44px" stops early and is refused, as is
// a value too large for an int.
bool parseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Applies the insets to the component's rectangle when the ones it needs are there.
template <class F>
void withInsets(engine::Component& c, bool needTop, bool needBottom, F&& apply) {
    SafeAreaInsets in = SafeAreaInsets::Parse(DialogServices::SDKManagerSafeArea());
    auto* rect = dynamic_cast<engine::RectTransform*>(&c.gameObject().transform());
    if (!rect || (needTop && !in.top) || (needBottom && !in.bottom)) return;
    // An absent inset gets here only if the caller did not ask for it, so the 0 merely fills an
    // unused argument.
    apply(*rect, static_cast<float>(in.top.value_or(0)), static_cast<float>(in.bottom.value_or(0)));
}
void setTop(engine::RectTransform& r, float top) { r.SetOffsetMax({r.offsetMax().x, top}); }
void setBottom(engine::RectTransform& r, float bottom) { r.SetOffsetMin({r.offsetMin().x, bottom}); }
}  // namespace

SafeAreaInsets SafeAreaInsets::Parse(const std::string& text) {
    SafeAreaInsets insets;
    std::string_view s = text;
    const auto amp = s.find('&');
    int v = 0;
    // "44&34" gives top 44 and bottom 34; "44" alone has no separator, so the whole text is the
    // top and bottom stays absent.
    if (parseInt(s.substr(0, amp), v)) insets.top = v;
    if (amp != std::string_view::npos && parseInt(s.substr(amp + 1), v)) insets.bottom = v;
    return insets;
}

void DriftScreenHelper::Start() {
    withInsets(*this, true, true, [](engine::RectTransform& r, float top, float bottom) {
        // Offsets grow upwards, so the top edge moves down by a negative value and the bottom edge
        // up by a positive one.
        setTop(r, -top);
        setBottom(r, bottom);
    });
}

void DriftScreenTopHelper::Start() {
    withInsets(*this, true, false, [](engine::RectTransform& r, float top, float) { setTop(r, -top); });
}

void DriftScreenBottomHelper::UpdateDrift() {
    withInsets(*this, false, true, [](engine::RectTransform& r, float, float bottom) {
        setBottom(r, bottom);
        setTop(r, 0);
    });
}

void DriftScreenRevertHelper::UpdateDrift() {
    withInsets(*this, true, false, [](engine::RectTransform& r, float top, float) {
        // The positive sign pushes the top edge outwards, the reverse of the shrinking helpers.
        setTop(r, top);
        setBottom(r, 0);
    });
}
