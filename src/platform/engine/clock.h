// Wall-clock time with its UTC offset; tests set it to a fixed moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hm {

// A moment as local time plus the offset of that local time from UTC. Ticks are 100 ns units
// since 0001-01-01T00:00:00 of the local calendar, the resolution our saved records keep.
struct DateTime {
    std::int64_t ticks = 0;
    std::int32_t offsetMinutes = 0;

    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    static DateTime FromUnixSeconds(double unixSeconds, std::int32_t offsetMinutes = 0);
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              std::int64_t fractionTicks = 0, std::int32_t offsetMinutes = 0);

    std::int64_t UtcTicks() const;
    double ToUnixSeconds() const;
    DateTime AddSeconds(double seconds) const;
    // Seconds from `earlier` to this moment, comparing the UTC instants.
    double SecondsSince(const DateTime& earlier) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::int64_t FractionTicks() const;

    // ISO 8601 with up to seven fraction digits (trailing zeros dropped) and the offset,
    // for example "2026-12-23T04:44:17.25+03:00".
    std::string ToIso8601() const;
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // Two moments are equal when they are the same instant with the same offset.
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
public:
    DateTime Now() const;
    DateTime UtcNow() const;

    // Freezes "now" at a moment; Advance moves a frozen clock forward.
    void SetNow(const DateTime& now);
    void Advance(double seconds);
    void UseSystemTime();
    bool IsFrozen() const { return _frozen.has_value(); }

private:
    std::optional<DateTime> _frozen;
};

} // namespace hm
