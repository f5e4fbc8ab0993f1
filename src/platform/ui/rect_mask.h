// RectMask: clips what lies below an object to the object's rectangle.
#pragma once

#include "platform/engine/component.h"

namespace hm {

// The hit test ignores the parts of descendants outside the rectangle (a scroll view's rows
// that are scrolled away cannot be pressed), and the client clips their drawing the same way.
// A marker: the rectangle is the object's own, so being present is all it has to say.
class RectMask : public Component {};

} // namespace hm
