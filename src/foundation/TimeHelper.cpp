#include "foundation/TimeHelper.h"

#include <cmath>

#include "engine/Format.h"

using engine::Format;
using engine::FormatValue;

namespace {

template <class N>
std::string countDown(N n) {
    if (n >= 86400) return Format("{0:D1}{1}", n / 86400, "d ") + Format("{0:D1}{1}", n % 86400 / 3600, "h ");
    if (n % 86400 >= 3600) return Format("{0:D1}{1}", n % 86400 / 3600, "h ") + Format("{0:D2}{1}", n % 3600 / 60, "m ");
    if (n % 3600 >= 60) return Format("{0:D1}{1}", n % 3600 / 60, "m ") + Format("{0}s", n % 60);
    if (n % 60 >= 0) return Format("{0}s", n % 60);
    return {};
}

// A two-digit clock field followed by ":" when it is worth showing, else "00:".
std::string field(bool shown, int value) { return shown ? Format("{0:D2}", value) + ":" : std::string("00:"); }

}  // namespace

std::string TimeHelper::ToTimeText(int n) {
    std::string s;
    if (n >= 60) s = Format("{0}分", n / 60);
    const int sec = n % 60;
    if (sec > 0 || s.empty()) s += Format("{0}秒", sec);
    return s;
}

std::string TimeHelper::ToTimeText2(int n) {
    std::string s;
    if (n >= 60) s = Format("{0}:", FormatValue(n / 60, "00"));
    return s + FormatValue(n % 60, "00");
}

std::string TimeHelper::ToTimeText3(float x) {
    const int t = static_cast<int>(x);
    std::string s;
    if (t >= 60) s = Format("{0}:", FormatValue(t / 60, "00"));
    return s + FormatValue(std::fmod(x, 60.0f), "00.0");
}

std::string TimeHelper::ToTimeText4(int n) { return countDown(n); }

std::string TimeHelper::ToTimeText5(int n) { return FormatValue(n / 60, "00") + ":" + FormatValue(n % 60, "00"); }

std::string TimeHelper::ToTimeText6(int n) {
    std::string s;
    if (n >= 86400) s = Format("{0:D2}", n / 86400) + ":";
    s += field(n % 86400 >= 3600, n % 86400 / 3600);
    s += field(n % 3600 >= 60, n % 3600 / 60);
    if (n % 60 >= 0) s += Format("{0:D2}", n % 60);
    return s;
}

std::string TimeHelper::ToTimeText7(int n) {
    if (n >= 86400) return Format("{0}d {1}h", n / 86400, n % 86400 / 3600);
    if (n % 86400 >= 3600) return Format("{0}h {1}m", n % 86400 / 3600, n % 3600 / 60);
    return Format("{0}m {1}s", n % 3600 / 60, n % 60);
}

std::string TimeHelper::ToTimeText8(int n) {
    std::string s;
    if (n >= 86400000) s = Format("{0:D2}", n / 86400000) + ":";
    if (n % 86400000 >= 3600000) s += Format("{0:D2}", n % 86400000 / 3600000) + ":";
    s += field(n % 3600000 >= 60000, n % 3600000 / 60000);
    if (n % 60000 / 1000 >= 0) s += Format("{0:D2}", n % 60000 / 1000);
    if (n % 1000 >= 0) s += Format(".{0}", n % 1000 / 100);
    return s;
}

std::string TimeHelper::ToTimeText9(std::int64_t n) { return countDown(n); }

std::string TimeHelper::ToTimeText10(std::int64_t n) {
    std::string s;
    if (n >= 86400) s = Format("{0:D1}{1}", n / 86400, "d ");
    const bool days = !s.empty();
    s += Format("{0:D1}{1}", n % 86400 / 3600, "h ");
    s += Format("{0:D2}{1}", n % 3600 / 60, "m ");
    if (!days) s += Format("{0}s", n % 60);
    return s;
}

std::string TimeHelper::TimeFormatHead(int n) {
    if (n <= 59) return "小于1分钟";
    if (n <= 3599) return Format("{0}分钟", n / 60);
    return ToTimeText4(n);
}
