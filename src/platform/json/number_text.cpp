// Number texts of the saved form: the shortest decimal that reads back as the same value.
#include "platform/json/detail/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/json/detail/writer.h"

namespace hm::json::detail {

namespace {

// Decimal exponents written positionally ("0.00001", "123456789012345.0"); outside this range
// the text is "d.dddE+XX". The bounds keep ordinary game values readable and giant or tiny
// ones short.
constexpr int POSITIONAL_MIN_EXPONENT = -5;
constexpr int POSITIONAL_MAX_EXPONENT = 14;

// Half an ulp above FLT_MAX: doubles below it narrow to a finite float, the rest to infinity.
constexpr double FLOAT_ROUNDING_LIMIT = 0x1.ffffffp+127;

struct Decimal {
    char digits[24];
    int count = 0;
    int exponent = 0; // value = d0.d1d2... x 10^exponent
    bool isNegative = false;
};

// Reads the "%.*e" form, "-d.ddde+XX".
Decimal FromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    if (*p == '-') {
        d.isNegative = true;
        ++p;
    }
    d.digits[d.count++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9' && d.count < static_cast<int>(sizeof d.digits))
            d.digits[d.count++] = *p++;
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    if (*p == 'e') {
        ++p;
        const bool isNegativeExponent = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        int e = 0;
        while (*p >= '0' && *p <= '9')
            e = e * 10 + (*p++ - '0');
        d.exponent = isNegativeExponent ? -e : e;
    }
    return d;
}

void AppendDecimal(std::string& out, const Decimal& d) {
    if (d.isNegative)
        out += '-';
    const int e = d.exponent;
    if (e >= POSITIONAL_MIN_EXPONENT && e <= POSITIONAL_MAX_EXPONENT) {
        if (e >= 0) {
            const int integerDigits = e + 1;
            for (int i = 0; i < integerDigits; ++i)
                out += i < d.count ? d.digits[i] : '0';
            out += '.';
            if (d.count > integerDigits)
                out.append(d.digits + integerDigits, d.count - integerDigits);
            else
                out += '0';
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-e - 1), '0');
            out.append(d.digits, d.count);
        }
        return;
    }
    out += d.digits[0];
    out += '.';
    if (d.count > 1)
        out.append(d.digits + 1, d.count - 1);
    else
        out += '0';
    out += 'E';
    out += e < 0 ? '-' : '+';
    const int magnitude = e < 0 ? -e : e;
    if (magnitude < 10)
        out += '0';
    AppendInt64(out, magnitude);
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "\"-Infinity\"" : "\"Infinity\"";
        return true;
    }
    return false;
}

// Whole numbers are the common case (quantities, defaults such as 4.0); they skip the search.
template <class Float>
bool AppendWhole(std::string& out, Float value, Float limit) {
    if (!(std::fabs(value) < limit))
        return false;
    const auto whole = static_cast<std::int64_t>(value);
    if (static_cast<Float>(whole) != value)
        return false;
    if (whole == 0 && std::signbit(value))
        out += '-';
    AppendInt64(out, whole);
    out += ".0";
    return true;
}

bool FloatRoundTrips(const char* text, float value) {
    // Our reader parses numbers as doubles and narrows them, so the text must come back the
    // same way as well as through a direct float parse.
    const double wide = std::strtod(text, nullptr);
    return std::strtof(text, nullptr) == value && std::fabs(wide) < FLOAT_ROUNDING_LIMIT &&
           static_cast<float>(wide) == value;
}

// Short decimals such as 30.657 or 2.75 are found by scaling instead of formatting, and the
// text is the same as the search below gives: value * 10^k is exact (24 + 28 bits fit in a
// double), so rounding it half-even is the rounding of the k-digit decimal, the smallest k that
// comes back through a double is the smallest the search could accept, and the float parse is
// checked before the text is kept.
bool AppendShortDecimal(std::string& out, float value) {
    static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                               1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    const float magnitude = std::fabs(value);
    if (!(magnitude >= 1e-5f && magnitude < 1e7f))
        return false;
    for (int k = 1; k <= 12; ++k) {
        const double scaled = static_cast<double>(magnitude) * POWERS_OF_TEN[k];
        if (scaled >= 1e9)
            return false; // more than the nine digits that always suffice: leave it to the search
        const double rounded = std::nearbyint(scaled);
        if (static_cast<float>(rounded / POWERS_OF_TEN[k]) != magnitude)
            continue;
        char digits[16];
        const int count = static_cast<int>(
            std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(rounded)).ptr -
            digits);
        std::string text = value < 0 ? "-" : "";
        if (count > k) {
            text.append(digits, count - k);
            text += '.';
            text.append(digits + count - k, k);
        } else {
            text += "0.";
            text.append(static_cast<std::size_t>(k - count), '0');
            text.append(digits, count);
        }
        if (std::strtof(text.c_str(), nullptr) != value)
            return false;
        out += text;
        return true;
    }
    return false;
}

} // namespace

void AppendFloatBySearch(std::string& out, float value) {
    if (AppendNonFinite(out, value) || AppendWhole(out, value, 1e7f))
        return;
    char text[40];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (FloatRoundTrips(text, value))
            break;
    }
    AppendDecimal(out, FromScientific(text));
}

void AppendFloat(std::string& out, float value) {
    if (AppendNonFinite(out, value) || AppendWhole(out, value, 1e7f) ||
        AppendShortDecimal(out, value))
        return;
    AppendFloatBySearch(out, value);
}

void AppendDouble(std::string& out, double value) {
    if (AppendNonFinite(out, value) || AppendWhole(out, value, 1e15))
        return;
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    AppendDecimal(out, FromScientific(text));
}

bool FloatFromDouble(double value, float& out) {
    if (std::isfinite(value) && std::fabs(value) >= FLOAT_ROUNDING_LIMIT)
        return false;
    out = static_cast<float>(value);
    return true;
}

} // namespace hm::json::detail
