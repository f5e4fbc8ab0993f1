// Calendar arithmetic for DateTime and the system or frozen clock.
#include "platform/engine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace hm {

namespace {
// Turns dates into ticks and back, reads and writes ISO 8601 text, and supplies the current time.
// A DateTime keeps local wall-clock ticks counted from 0001-01-01 plus its offset from UTC;
// calendar fields come from the local ticks, while differences and Unix time go through UtcTicks.
// The civil-date helpers count days from 1970, so UNIX_EPOCH_DAYS is added or taken off wherever
// the two scales meet. Clock returns either the system time or a frozen DateTime that moves only
// when told to.
constexpr std::int64_t TICKS_PER_DAY = DateTime::TICKS_PER_SECOND * 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_DAYS = 719162;

// Days since 1970-01-01 for a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment for negative years makes the division
    // round down, so yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. The -3 becomes unsigned and wraps, which still yields m
    // - 3.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, y is
    // 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil. Day 0 becomes 719468, then era 4, doe 135080, yoe 369, doy 306 and
// mp 10, which is January 1; the last line moves the year from 1969 to 1970.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
    // era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

std::int64_t DayIndex(std::int64_t ticks) {
    // Rounds down rather than toward zero: tick -1 belongs to day -1, and TickOfDay then gives the
    // last tick of that day instead of a negative time.
    return ticks >= 0 ? ticks / TICKS_PER_DAY : (ticks - TICKS_PER_DAY + 1) / TICKS_PER_DAY;
}

std::int64_t TickOfDay(std::int64_t ticks) {
    return ticks - DayIndex(ticks) * TICKS_PER_DAY;
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(DayIndex(ticks) - UNIX_EPOCH_DAYS);
}

std::int32_t LocalOffsetMinutes(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC and is that of the moment t, so daylight saving is
    // included.
    return static_cast<std::int32_t>(local.tm_gmtoff / 60);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, since it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Takes exactly count digits; on failure neither pos nor out changes.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

// Moves pos only on a match, so it can also test for optional parts such as the fraction.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}
} // namespace

DateTime DateTime::FromUnixSeconds(double unixSeconds, std::int32_t offsetMinutes) {
    const auto utc = static_cast<std::int64_t>(std::llround(unixSeconds * TICKS_PER_SECOND)) +
                     UNIX_EPOCH_DAYS * TICKS_PER_DAY;
    // The offset is added because ticks are local: 0 seconds with an offset of 120 reads 02:00 on
    // 1970-01-01, and UtcTicks takes the two hours off again.
    return {utc + static_cast<std::int64_t>(offsetMinutes) * 60 * TICKS_PER_SECOND, offsetMinutes};
}

// Does no range checks; ParseIso8601 makes its own before calling this.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t fractionTicks, std::int32_t offsetMinutes) {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        UNIX_EPOCH_DAYS;
    const std::int64_t secs = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return {days * TICKS_PER_DAY + secs * TICKS_PER_SECOND + fractionTicks, offsetMinutes};
}

std::int64_t DateTime::UtcTicks() const {
    return ticks - static_cast<std::int64_t>(offsetMinutes) * 60 * TICKS_PER_SECOND;
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(UtcTicks() - UNIX_EPOCH_DAYS * TICKS_PER_DAY) / TICKS_PER_SECOND;
}

DateTime DateTime::AddSeconds(double seconds) const {
    return {ticks + static_cast<std::int64_t>(std::llround(seconds * TICKS_PER_SECOND)),
            offsetMinutes};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Comparing in UTC lets the offsets differ: 12:00+02:00 and 10:00Z are 0 seconds apart.
    return static_cast<double>(UtcTicks() - earlier.UtcTicks()) / TICKS_PER_SECOND;
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return static_cast<int>(CivilOf(ticks).month);
}
int DateTime::Day() const {
    return static_cast<int>(CivilOf(ticks).day);
}
int DateTime::Hour() const {
    return static_cast<int>(TickOfDay(ticks) / (TICKS_PER_SECOND * 3600));
}
int DateTime::Minute() const {
    return static_cast<int>(TickOfDay(ticks) / (TICKS_PER_SECOND * 60) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TickOfDay(ticks) / TICKS_PER_SECOND % 60);
}
std::int64_t DateTime::FractionTicks() const {
    return TickOfDay(ticks) % TICKS_PER_SECOND;
}

std::string DateTime::ToIso8601() const {
    char buffer[48];
    const Civil c = CivilOf(ticks);
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", c.year, c.month,
                          c.day, Hour(), Minute(), Second());
    std::int64_t fraction = FractionTicks();
    if (fraction != 0) {
        int digits = 7;
        // Drops trailing zeros and narrows the width to match, keeping the leading ones: 50000
        // ticks become 5 with width 3, printed as ".005". The loop ends because fraction is not 0.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        n += std::snprintf(buffer + n, sizeof buffer - n, ".%0*lld", digits,
                           static_cast<long long>(fraction));
    }
    // The sign is split off first so that hours and minutes both print as positive numbers: -90
    // gives "-01:30". Offset 0 is written "+00:00", not "Z".
    const int sign = offsetMinutes < 0 ? -1 : 1;
    const int abs = offsetMinutes * sign;
    std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", sign < 0 ? '-' : '+', abs / 60,
                  abs % 60);
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, second))
        return std::nullopt;
    // The month is tested before DaysInMonth is called, and the short circuit keeps a bad month
    // out of its table.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    std::int64_t fraction = 0;
    if (Expect(text, pos, '.')) {
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits after the seventh are read but dropped, without rounding.
            if (digits < 7) {
                fraction = fraction * 10 + (text[pos] - '0');
                ++digits;
            }
            ++pos;
        }
        if (digits == 0)
            return std::nullopt;
        // Scales a short fraction up to seven digits: ".5" becomes 5000000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    std::int32_t offset = 0;
    if (Expect(text, pos, 'Z')) {
        offset = 0;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = 0, om = 0;
        if (!ReadDigits(text, pos, 2, oh) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        offset = sign * (oh * 60 + om);
    } else {
        // A time with neither Z nor an offset is refused, as its instant would be unknown.
        return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    return FromParts(year, month, day, hour, minute, second, fraction, offset);
}

DateTime Clock::Now() const {
    if (_frozen)
        return *_frozen;
    const auto now = std::chrono::system_clock::now();
    const double unixSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    return DateTime::FromUnixSeconds(unixSeconds,
                                     LocalOffsetMinutes(static_cast<std::time_t>(unixSeconds)));
}

DateTime Clock::UtcNow() const {
    const DateTime now = Now();
    // The same instant with offset 0, so its calendar fields read in UTC.
    return {now.UtcTicks(), 0};
}

void Clock::SetNow(const DateTime& now) {
    _frozen = now;
}

void Clock::Advance(double seconds) {
    // Has no effect while the system time is in use.
    if (_frozen)
        _frozen = _frozen->AddSeconds(seconds);
}

void Clock::UseSystemTime() {
    _frozen.reset();
}

} // namespace hm
