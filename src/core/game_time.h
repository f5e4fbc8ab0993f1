// GameTime: a minutes, seconds and hundredths timer fed with frame time, counting up or down.
#pragma once

#include <string>

#include "platform/engine/event.h"

namespace hm {

class GameTime {
public:
    GameTime() = default;

    // While true, AddTime and SubstractTime leave the timer untouched.
    bool StopTimer = false;
    // Raised on every carry into or out of the seconds, and again on a minute carry.
    Event<> OnChangeSeconds;

    int Minute() const { return _minute; }
    void SetMinute(int value) { _minute = value; }
    int Second() const { return _second; }
    void SetSecond(int value) { _second = value; }
    int Millisecond() const { return _millisecond; }
    void SetMillisecond(int value) { _millisecond = value; }
    // Everything ever fed in, whichever direction the timer ran.
    float CompareValue() const { return _compareValue; }

    void AddTime(float deltaTime);
    void SubstractTime(float deltaTime);

    // "mm:ss:hh" or "mm:ss"; reuses the timer's buffers, so it is not const.
    std::string FormattedTime(bool WithMillisecond);

    // The timer with the smaller CompareValue; `b` on a tie.
    static GameTime& Compare(GameTime& a, GameTime& b);
    static const GameTime& Compare(const GameTime& a, const GameTime& b);

    // Fills `builder` with `value`, with a leading "0" for 9 or less (so -1 reads "0-1").
    static std::string& ZeroAdder(std::string& builder, int value);

private:
    int _minute = 0;
    int _second = 0;
    int _millisecond = 0;
    // Not yet counted fraction of a hundredth, in seconds. Kept as a 32-bit float on purpose:
    // the hundredth steps below are float steps, and their rounding decides how many fit.
    float _time = 0.0f;
    float _compareValue = 0.0f;
    std::string _formattedMinute;
    std::string _formattedSecond;
    std::string _formattedMillisecond;
};

} // namespace hm
