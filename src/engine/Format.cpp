/*
 * Turns numbers, booleans and text into strings from a format specifier, and fills
 * "{index,width:spec}" items in a template. FormatArgs parses the template and hands each item's
 * spec to FormatValue, which wraps a numeric argument in a Number and passes it to FormatNumber;
 * booleans and text skip the spec. From there an empty spec takes the default form, a letter with
 * up to three digits goes to Standard, and anything else is read as a custom pattern. Numeric
 * output other than hexadecimal and plain default integers is built from decimal digits already
 * rounded to the places shown, so zero tests and signs follow what the reader sees. Malformed
 * templates and specifiers throw FormatError.
 */
#include "engine/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/DecimalDigits.h"

namespace engine {
namespace {

const FormatError kBadSpecifier("Format specifier was invalid.");

// The number behind an argument, in the form that keeps its exact value.
struct Number {
    // Selects the field that holds the value: integer for Int, real for the other two. Single
    // stays apart from Double because FormatGeneral must narrow real back to a float.
    enum Kind { Int, Single, Double } kind;
    FormatArg::Integer integer{0, false, 32};
    double real = 0;  // the float or double value; a float widens exactly

    // Integers go to digits directly and not through a double, which could not hold
    // 9007199254740993 exactly. The count may be negative when Shifted scales down, which asks for
    // rounding to the left of the decimal point.
    DecimalDigits Fixed(int decimals) const {
        if (kind != Int) return DecimalDigits::Fixed(real, decimals);
        DecimalDigits out = DecimalDigits::OfInteger(integer.value, integer.isUnsigned);
        out.RoundFixed(decimals);
        return out;
    }
    DecimalDigits Significant(int count) const {
        if (kind != Int) return DecimalDigits::Significant(real, count);
        DecimalDigits out = DecimalDigits::OfInteger(integer.value, integer.isUnsigned);
        out.RoundSignificant(count);
        return out;
    }
    // Fixed digits of value × 10^shift, rounded after the shift.
    DecimalDigits Shifted(int shift, int decimals) const {
        // Rounding first at decimals + shift places gives the same digits as shifting and then
        // rounding, without multiplying the value. 0.1234 with shift 2 and one decimal is rounded
        // to 0.123, then the scale moves by two to give 12.3.
        DecimalDigits out = Fixed(decimals + shift);
        // Zero keeps its scale, because Custom takes a positive scale to mean that there are whole
        // digits to print.
        if (!out.IsZero()) out.scale += shift;
        return out;
    }
    bool IsNegative() const {
        // An unsigned value shares the signed field, so one with its top bit set would look
        // negative without the flag.
        if (kind == Int) return !integer.isUnsigned && integer.value < 0;
        return std::signbit(real) && real != 0;
    }
};

// Expects bare digits without a sign. A comma goes in wherever the digits still to come are a
// multiple of three, so "1234567" gets one before the 2 and one before the 5.
std::string Grouped(const std::string& whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i != 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// A shown zero carries no minus sign.
std::string Signed(const DecimalDigits& digits, std::string body) {
    // The digits arrive rounded, so -0.004 with two decimals is zero here and prints as 0.00.
    return digits.negative && !digits.IsZero() ? "-" + body : body;
}

// The digits must already be rounded to the same number of decimals; nothing is rounded here.
std::string FixedText(const DecimalDigits& digits, int decimals, bool group) {
    std::string whole = digits.WholeDigits();
    std::string body = group ? Grouped(whole) : whole;
    if (decimals > 0) body += "." + digits.FractionDigits(decimals);
    return Signed(digits, body);
}

std::string Hexadecimal(const FormatArg::Integer& integer, bool upper, int precision) {
    std::uint64_t bits = static_cast<std::uint64_t>(integer.value);
    // A negative 32-bit value is sign-extended in the wider field. Without the mask -1 would print
    // sixteen F digits and not eight.
    if (integer.bits == 32) bits &= 0xFFFFFFFFu;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The test comes last so that zero still yields one digit.
    do {
        out.insert(out.begin(), alphabet[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(out.size()) < precision) out.insert(0, precision - out.size(), '0');
    return out;
}

std::string Exponential(const Number& number, char letter, int precision) {
    // One digit stands before the point, hence precision + 1. 12345 with E2 keeps "123" at scale 5
    // and becomes 1.23E+004.
    DecimalDigits digits = number.Significant(precision + 1);
    std::string body(1, digits.IsZero() ? '0' : digits.digits[0]);
    if (precision > 0) {
        std::string rest = digits.digits.size() > 1 ? digits.digits.substr(1) : "";
        rest.resize(static_cast<std::size_t>(precision), '0');
        body += "." + rest;
    }
    // The scale counts the digits before the decimal point, while the exponent belongs to a point
    // after the first digit, so it is one less.
    int exponent = digits.IsZero() ? 0 : digits.scale - 1;
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 3) e.insert(0, 3 - e.size(), '0');
    body += letter;
    body += exponent < 0 ? '-' : '+';
    return Signed(digits, body + e);
}

// A precision of zero or below means as many digits as the value needs, which is how "G", "G0",
// "R" and an empty spec all arrive here. The letter is the one used for an exponent.
std::string FormatGeneral(const Number& number, int precision, char letter) {
    if (precision <= 0) {
        if (number.kind == Number::Int) return number.Fixed(0).General(std::numeric_limits<int>::max(), letter);
        // The narrowing cast restores the original float exactly. The shortest digits of the
        // widened double would show 0.1f as 0.10000000149011612.
        DecimalDigits digits = number.kind == Number::Single
                                   ? DecimalDigits::Shortest(static_cast<float>(number.real))
                                   : DecimalDigits::Shortest(number.real);
        // The limit given to General is 7 digits for a float and 15 for a double, and rises to the
        // digit count when the shortest form is longer.
        int floor = number.kind == Number::Single ? 7 : 15;
        return digits.General(std::max(floor, static_cast<int>(digits.digits.size())), letter);
    }
    return number.Significant(precision).General(precision, letter);
}

// Any letter qualifies, so an unknown one such as "Q" throws in Standard, while "Qx" is a custom
// pattern of literal text. At most three digits follow, which keeps the stoi in Standard within
// range.
bool IsStandard(std::string_view format) {
    if (format.empty() || format.size() > 4 || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    return std::all_of(format.begin() + 1, format.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Standard(const Number& number, std::string_view format) {
    char letter = format[0];
    int precision = format.size() > 1 ? std::stoi(std::string(format.substr(1))) : -1;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'D': {
            if (number.kind != Number::Int) throw kBadSpecifier;
            DecimalDigits digits = number.Fixed(0);
            std::string whole = digits.IsZero() ? "0" : digits.WholeDigits();
            // Zeros are added before the sign, so the precision counts digits only: -5 with D3
            // gives -005. An omitted precision is -1 and adds none.
            if (static_cast<int>(whole.size()) < precision) whole.insert(0, precision - whole.size(), '0');
            return Signed(digits, whole);
        }
        case 'X':
            if (number.kind != Number::Int) throw kBadSpecifier;
            return Hexadecimal(number.integer, letter == 'X', precision);
        case 'F':
        case 'N': {
            int decimals = precision < 0 ? 2 : precision;
            return FixedText(number.Fixed(decimals), decimals, std::toupper(letter) == 'N');
        }
        case 'P': {
            int decimals = precision < 0 ? 2 : precision;
            return FixedText(number.Shifted(2, decimals), decimals, true) + "%";
        }
        case 'E': return Exponential(number, letter, precision < 0 ? 6 : precision);
        case 'G': return FormatGeneral(number, precision, letter == 'g' ? 'e' : 'E');
        // Any precision written after R is ignored.
        case 'R': return FormatGeneral(number, 0, 'E');
        default: throw kBadSpecifier;
    }
}

// ---- custom patterns: "0", "#", ".", ",", "%", literals, quotes, escapes, sections

std::vector<std::string_view> Sections(std::string_view format) {
    // The result has at least one section, possibly empty, and its views point into format. Quotes
    // and backslashes are skipped just as WalkSection reads them, so a ';' inside a literal does
    // not split.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

// What Analyse learns from one section. "#,##0.0#" gives four whole placeholders with minWhole 1,
// two decimals with minDecimals 1, and grouping.
struct Pattern {
    int wholePlaceholders = 0;
    int minWhole = 0;  // placeholders from the first '0' to the decimal point
    int decimals = 0;
    int minDecimals = 0;  // fraction placeholders up to the last '0'
    bool group = false;
    int shift = 0;  // powers of ten: +2 a percent, -3 a scaling comma
};

// Walks a section, calling on(kind, text) for each piece: 'w' a whole-part
// placeholder, 'f' a fraction placeholder, '.' the decimal point, 'l' literal text.
template <class On>
void WalkSection(std::string_view section, On&& on) {
    // Analyse and Custom both walk the section through here, so they agree on which characters are
    // placeholders. Commas, '%' and the per-mille sign are passed on as kinds ',', '%' and 'm'.
    bool inFraction = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '0':
            case '#': on(inFraction ? 'f' : 'w', section.substr(i, 1)); break;
            case '.':
                // Only the first point counts; later ones are dropped.
                if (!inFraction) {
                    inFraction = true;
                    on('.', section.substr(i, 1));
                }
                break;
            case ',': on(',', section.substr(i, 1)); break;
            case '%': on('%', section.substr(i, 1)); break;
            case '\\':
                if (i + 1 < section.size()) on('l', section.substr(++i, 1));
                break;
            case '\'':
            case '"': {
                std::size_t end = section.find(c, i + 1);
                // An unclosed quote takes the rest of the section as literal text.
                if (end == std::string_view::npos) end = section.size();
                on('l', section.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            default:
                if (section.substr(i, 3) == "\xE2\x80\xB0") {  // per mille
                    on('m', section.substr(i, 3));
                    i += 2;
                } else {
                    // Other multi-byte characters pass through one byte at a time and come out
                    // whole, since the bytes are appended in order.
                    on('l', section.substr(i, 1));
                }
        }
    }
}

Pattern Analyse(std::string_view section) {
    Pattern p;
    bool inFraction = false, seenZero = false, afterDigit = false;
    int pendingCommas = 0;
    WalkSection(section, [&](char kind, std::string_view text) {
        if (kind == 'w') {
            // A comma between two whole placeholders means grouping. One with no whole placeholder
            // after it scales instead, so its meaning stays pending until the next placeholder,
            // the point or the end.
            if (pendingCommas > 0 && afterDigit) p.group = true;
            pendingCommas = 0;
            ++p.wholePlaceholders;
            if (text[0] == '0') seenZero = true;
            if (seenZero) ++p.minWhole;
            afterDigit = true;
        } else if (kind == 'f') {
            ++p.decimals;
            if (text[0] == '0') p.minDecimals = p.decimals;
        } else if (kind == ',') {
            if (!inFraction && afterDigit) ++pendingCommas;
        } else if (kind == '.') {
            // Commas right before the point divide by a thousand each: 1234 under "0,.0" shows
            // 1.2.
            p.shift -= 3 * pendingCommas;
            pendingCommas = 0;
            inFraction = true;
        } else if (kind == '%') {
            p.shift += 2;
        } else if (kind == 'm') {
            p.shift += 3;
        }
    });
    if (!inFraction) p.shift -= 3 * pendingCommas;  // commas that end the whole part scale
    return p;
}

std::string Custom(const Number& number, std::string_view format) {
    auto sections = Sections(format);
    bool negative = number.IsNegative();
    std::string_view section = sections[0];
    bool sectionSigned = false;  // the chosen section writes its own sign
    // A negative number uses a non-empty second section, which gets no automatic minus: -5 under
    // "0;(0)" gives (5).
    if (negative && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        sectionSigned = true;
    }
    Pattern p = Analyse(section);
    DecimalDigits digits = number.Shifted(p.shift, p.decimals);
    // Zero is judged after rounding, so -0.4 under "0;(0);none" first picks the second section and
    // then moves to the third.
    if (digits.IsZero() && sections.size() > 2 && !sections[2].empty()) {
        section = sections[2];
        sectionSigned = true;
        p = Analyse(section);
        digits = DecimalDigits{};
    }

    // Values below one have no whole digits here, so "#.0" shows 0.5 as .5; a '0' placeholder
    // brings the zero back through minWhole.
    std::string whole = digits.scale > 0 ? digits.WholeDigits() : "";
    if (static_cast<int>(whole.size()) < p.minWhole) whole.insert(0, p.minWhole - whole.size(), '0');
    std::string fraction = digits.FractionDigits(p.decimals);
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();

    std::string out;
    int wholeSeen = 0, fractionSeen = 0;
    // Digits beyond the placeholders are written at the first one: 1234 under "0-00" has one extra
    // and gives 12-34. When negative, the leading placeholders write nothing.
    const int extra = static_cast<int>(whole.size()) - p.wholePlaceholders;
    auto emitWhole = [&](int from, int to) {
        for (int k = std::max(from, 0); k < to; ++k) {
            out += whole[k];
            int right = static_cast<int>(whole.size()) - 1 - k;
            if (p.group && right > 0 && right % 3 == 0) out += ',';
        }
    };
    WalkSection(section, [&](char kind, std::string_view text) {
        switch (kind) {
            case 'w': {
                int index = extra + wholeSeen;
                emitWhole(wholeSeen == 0 ? 0 : index, index + 1);
                ++wholeSeen;
                break;
            }
            case 'f':
                if (fractionSeen < static_cast<int>(fraction.size())) out += fraction[fractionSeen];
                ++fractionSeen;
                break;
            case '.':
                // With all optional decimals trimmed the point goes too, so 3 under "0.##" is 3.
                if (!fraction.empty()) out += '.';
                break;
            case ',': break;
            default: out += text;  // literals, '%' and the per-mille sign
        }
    });
    if (p.wholePlaceholders == 0 && p.decimals == 0) return out;
    if (p.wholePlaceholders == 0) out.insert(0, whole);  // ".##" still shows the whole part
    // The minus goes before leading literals as well: -5 under "$0" gives -$5.
    if (negative && !sectionSigned && !digits.IsZero()) out.insert(0, "-");
    return out;
}

std::string FormatNumber(const Number& number, std::string_view format) {
    // Infinities and NaN have no decimal digits, so they leave here, whatever the format says.
    if (number.kind != Number::Int && !std::isfinite(number.real)) {
        if (std::isnan(number.real)) return "NaN";
        return number.real < 0 ? "-Infinity" : "Infinity";
    }
    if (format.empty() && number.kind == Number::Int) {
        // The commonest case (ids and counts in names and keys) needs no digit arithmetic.
        char buffer[24];
        // Even a 64-bit value needs at most 20 characters, so the buffer suffices. to_chars writes
        // no terminator, hence the end pointer.
        const auto end = number.integer.isUnsigned
                             ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(number.integer.value)).ptr
                             : std::to_chars(buffer, buffer + sizeof buffer, number.integer.value).ptr;
        return std::string(buffer, end);
    }
    if (format.empty()) return FormatGeneral(number, 0, 'E');
    if (IsStandard(format)) return Standard(number, format);
    return Custom(number, format);
}

std::size_t CodePoints(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so padding goes by
    // characters and not bytes.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view format) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, FormatArg::Integer>) {
                return FormatNumber(Number{Number::Int, v, 0}, format);
            } else if constexpr (std::is_same_v<T, float>) {
                return FormatNumber(Number{Number::Single, {}, static_cast<double>(v)}, format);
            } else if constexpr (std::is_same_v<T, double>) {
                return FormatNumber(Number{Number::Double, {}, v}, format);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else {
                return v;
            }
        },
        value.value());
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    // This always throws; the code after each call relies on it not returning.
    auto fail = [] { throw FormatError("Input string was not in a correct format."); };
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            fail();
        }
        if (c != '{') {
            std::size_t next = format.find_first_of("{}", i);
            if (next == std::string_view::npos) next = format.size();
            out.append(format.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the item, even inside a quoted literal of its spec.
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) fail();
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close + 1;

        std::string_view spec;
        // The spec is cut off before the width is looked for, so the comma in "{0:#,##0}" is not
        // taken for a width.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view w = item.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
            bool minus = !w.empty() && w.front() == '-';
            if (minus) w.remove_prefix(1);
            // Six digits at most keep stoi from overflowing; the index below has the same limit.
            if (w.empty() || !std::all_of(w.begin(), w.end(), [](char d) { return d >= '0' && d <= '9'; }) ||
                w.size() > 6)
                fail();
            width = std::stoi(std::string(w)) * (minus ? -1 : 1);
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty() || item.size() > 6 ||
            !std::all_of(item.begin(), item.end(), [](char d) { return d >= '0' && d <= '9'; }))
            fail();
        std::size_t index = static_cast<std::size_t>(std::stoi(std::string(item)));
        if (index >= args.size()) throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");

        std::string text = FormatValue(args[index], spec);
        std::size_t shown = CodePoints(text);
        std::size_t pad = static_cast<std::size_t>(std::abs(width));
        // A positive width aligns right and a negative one left: 42 gets three spaces in front
        // with 5 and three behind with -5. Longer text is never cut.
        if (pad > shown && width > 0) out.append(pad - shown, ' ');
        out += text;
        if (pad > shown && width < 0) out.append(pad - shown, ' ');
    }
    return out;
}

}  // namespace engine
