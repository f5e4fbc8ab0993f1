// Text: a string drawn in an interface rectangle.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace hm {

enum class TextAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text : public Graphic {
public:
    // UTF-8.
    std::string Value;
    float FontSize = 14.0f;
    TextAlignment Alignment = TextAlignment::UpperLeft;
};

} // namespace hm
