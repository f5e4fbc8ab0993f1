// GameTime: hundredth steps in float, single carries per call, and the text form.
#include "core/game_time.h"

namespace hm {

namespace {
constexpr float HUNDREDTH = 0.01f;
} // namespace

void GameTime::AddTime(float deltaTime) {
    if (StopTimer)
        return;
    _time += deltaTime;
    _compareValue += deltaTime;
    while (_time >= HUNDREDTH) {
        _time -= HUNDREDTH;
        _millisecond += 1;
    }
    // At most one carry per call: on a long frame the hundredths past the carry are lost in
    // the reset to 0 (and to 99 when counting down).
    if (_millisecond >= 100) {
        _second += 1;
        _millisecond = 0;
        OnChangeSeconds.Raise();
    }
    if (_second >= 60) {
        _second = 0;
        OnChangeSeconds.Raise();
        _minute += 1;
    }
}

void GameTime::SubstractTime(float deltaTime) {
    if (StopTimer)
        return;
    _time -= deltaTime;
    // Counting down still grows the total: it measures time fed in, not the shown value.
    _compareValue += deltaTime;
    while (_time <= -HUNDREDTH) {
        _time += HUNDREDTH;
        _millisecond -= 1;
    }
    if (_millisecond < 0) {
        _second -= 1;
        _millisecond = 99;
        OnChangeSeconds.Raise();
    }
    if (_second < 0) {
        _minute -= 1;
        _second = 59;
        OnChangeSeconds.Raise();
    }
}

std::string GameTime::FormattedTime(bool WithMillisecond) {
    std::string text = ZeroAdder(_formattedMinute, _minute);
    text += ':';
    text += ZeroAdder(_formattedSecond, _second);
    if (WithMillisecond) {
        text += ':';
        text += ZeroAdder(_formattedMillisecond, _millisecond);
    }
    return text;
}

GameTime& GameTime::Compare(GameTime& a, GameTime& b) {
    return a.CompareValue() < b.CompareValue() ? a : b;
}

const GameTime& GameTime::Compare(const GameTime& a, const GameTime& b) {
    return a.CompareValue() < b.CompareValue() ? a : b;
}

std::string& GameTime::ZeroAdder(std::string& builder, int value) {
    builder.clear();
    if (value <= 9)
        builder += '0';
    builder += std::to_string(value);
    return builder;
}

} // namespace hm
