// Image: sizing to the sprite.
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace hm {

void Image::SetNativeSize() {
    if (RectTransform* rect = GetComponent<RectTransform>())
        rect->SetSize(NativeSize);
}

} // namespace hm
