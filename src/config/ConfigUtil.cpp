#include "config/ConfigUtil.h"

#include <cmath>
#include <cstdio>

#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "engine/EngineLog.h"

void ConfigUtil::LoadRes(const std::string& name, const OnLoadFile& onLoadFile) {
    const CPathManager& paths = CPathManager::Instance();
    // The thread's relative path keeps its room from one table to the next.
    thread_local std::string relative;
    relative.assign(paths.configSaveDir).append("/").append(name);
    CFileSytem::ReadTableFile(relative, paths.innerRootDir, [&](const BytesView* decoded) { onLoadFile(name, decoded); });
}

void ConfigUtil::InitOrReport(void (*init)(), std::string_view fileName) {
    try {
        init();
    } catch (const std::exception& e) {
        LogError(MalformedText(fileName, e.what()));
    }
}

void ConfigUtil::LogError(std::string_view text) { engine::EngineLog::Error(text); }
void ConfigUtil::LogWarning(std::string_view text) { engine::EngineLog::Warning(text); }

void ConfigUtil::ReleaseAsset(const std::string& name, const void* obj) {
    if (ReleaseAssetHook) {
        ReleaseAssetHook(name, obj);
        return;
    }
    static bool reported = false;
    if (!reported) LogError("ConfigUtil.ReleaseAsset: no asset manager installed");
    reported = true;
}

std::string ConfigUtil::MalformedText(std::string_view fileName, std::string_view what) {
    std::string s = "malformed table file ";
    s += fileName;
    s += ": ";
    s += what;
    return s;
}

std::string ConfigUtil::InFile(std::string_view text, std::string_view fileName) {
    std::string s(text);
    s += " (";
    s += fileName;
    s += ')';
    return s;
}

std::string ConfigUtil::FloatText(double value, bool single) {
    char buf[64];
    const auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                          : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::int64_t ConfigUtil::ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw std::invalid_argument("not an integer: " + std::string(text));
    return n;
}

// Digits with at most one decimal point, whatever the locale; a leading minus for negative columns.
double ConfigUtil::ParseDecimal(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    bool point = false, any = false;
    for (char c : digits) {
        if (c == '.' && !point) point = true;
        else if (c >= '0' && c <= '9') any = true;
        else throw std::invalid_argument("not a number: " + std::string(text));
    }
    if (!any) throw std::invalid_argument("not a number: " + std::string(text));
    double d = 0;
    // Digits past the double's range read as no number, not as the 0 the failed read leaves.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(d))
        throw std::invalid_argument("not a finite number: " + std::string(text));
    return d;
}

bool ConfigUtil::ParseBool(std::string_view text) {
    auto lower = std::string(text);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument("not a bool: " + std::string(text));
}

namespace {

// Fixed-point text with n decimals, halves rounded away from zero on the exact binary value.
std::string fixedText(double v, int n) {
    // A percent of a value near the double's end is no longer a number to print.
    if (!std::isfinite(v)) throw std::invalid_argument("not a finite number: " + std::to_string(v));
    // The exact decimal expansion of a double has at most 1074 fraction digits; 40 past n decide
    // every rounding that the value can tell apart.
    std::vector<char> buf(400 + static_cast<std::size_t>(n));
    std::snprintf(buf.data(), buf.size(), "%.*f", n + 40, std::fabs(v));
    std::string s = buf.data();
    const auto dot = s.find('.');
    std::string intPart = s.substr(0, dot), frac = s.substr(dot + 1);
    const bool up = frac[static_cast<std::size_t>(n)] >= '5';
    std::string digits = intPart + frac.substr(0, static_cast<std::size_t>(n));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i)] = '0';
            else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    const std::size_t intLen = digits.size() - static_cast<std::size_t>(n);
    std::string out = digits.substr(0, intLen);
    if (n > 0) out += "." + digits.substr(intLen);
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(v) && !zero) out.insert(out.begin(), '-');
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWord(char c) { return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Matches "^[letters](\d*)(,\d+)?$" and gives the digits of the first group.
bool numberFormat(const std::string& f, std::string_view letters, std::string& digits) {
    if (f.empty() || letters.find(f[0]) == std::string_view::npos) return false;
    std::size_t i = 1;
    while (i < f.size() && isDigit(f[i])) ++i;
    digits = f.substr(1, i - 1);
    if (i == f.size()) return true;
    if (f[i] != ',' || i + 1 == f.size()) return false;
    for (++i; i < f.size(); ++i)
        if (!isDigit(f[i])) return false;
    return true;
}

// "name[index].member" (the last such tail wins, as a greedy name would take it).
bool listPlaceholder(const std::string& field, ConfigUtil::ReplacePattern& p) {
    for (std::size_t k = field.size(); k-- > 1;) {
        if (field[k] != '[') continue;
        std::size_t i = k + 1;
        while (i < field.size() && isDigit(field[i])) ++i;
        if (i == k + 1 || i + 2 >= field.size() || field[i] != ']' || field[i + 1] != '.' || !isWord(field[i + 2]))
            continue;
        std::size_t j = i + 2;
        while (j < field.size() && isWord(field[j])) ++j;
        p.list = true;
        // An index past the int is outside every list, so its placeholder stays in the text.
        const auto r = std::from_chars(field.data() + k + 1, field.data() + i, p.index);
        if (r.ec != std::errc()) p.index = -1;
        p.memberFieldName = field.substr(i + 2, j - i - 2);
        p.fieldName = field.substr(0, k);
        return true;
    }
    return false;
}

}  // namespace

std::string ConfigUtil::GetFormatValue(const std::string& value, const std::optional<std::string>& format) {
    if (!format) return value;
    const std::string& f = *format;
    const char first = f.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(f[0])));
    std::string digits;
    auto decimals = [&] {
        if (digits.empty()) throw std::invalid_argument("number format without digits: " + f);
        // More decimals than a number format takes would be a text of that length, or past the
        // int: refused, as a format without digits is.
        const std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
        if (significant.size() > 3 || (!significant.empty() && std::stoi(significant) > kMaxFormatDecimals)) {
            LogWarning("number format " + f + " asks for more than " + std::to_string(kMaxFormatDecimals) + " decimals");
            throw std::invalid_argument("number format with too many decimals: " + f);
        }
        return std::stoi(digits);
    };
    if (first == 'f' && numberFormat(f, "fF", digits)) return fixedText(ParseDecimal(value), decimals());
    if (first == '%' || first == 'p') {
        if (!numberFormat(f, "pP%", digits)) return value;
        return fixedText(ParseDecimal(value) * 100, decimals()) + "%";
    }
    return value;
}

std::string ConfigUtil::FormatWith(std::string content,
                                   const std::function<std::optional<std::string>(const ReplacePattern&)>& value) {
    std::vector<ReplacePattern> patterns;
    // Placeholders "{$" name "}", left to right; the name holds at least one character and no "}".
    for (std::size_t i = content.find("{$"); i != std::string::npos; i = content.find("{$", i)) {
        const std::size_t close = content.find('}', i + 2);
        if (close == std::string::npos) break;
        if (close == i + 2) {
            ++i;
            continue;
        }
        ReplacePattern p;
        p.text = content.substr(i, close - i + 1);
        const std::string name = content.substr(i + 2, close - i - 2);
        const auto colon = name.find(':');
        p.fieldName = colon == std::string::npos ? name : name.substr(0, colon);
        if (colon != std::string::npos) p.format = name.substr(colon + 1);
        listPlaceholder(p.fieldName, p);
        patterns.push_back(std::move(p));
        i = close + 1;
    }
    for (const auto& p : patterns) {
        const auto v = value(p);
        if (!v) continue;
        const std::string replacement = GetFormatValue(*v, p.format);
        for (std::size_t at = content.find(p.text); at != std::string::npos;
             at = content.find(p.text, at + replacement.size()))
            content.replace(at, p.text.size(), replacement);
    }
    return content;
}
