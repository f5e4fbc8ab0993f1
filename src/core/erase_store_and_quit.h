// Development aid: wipes the whole key store when it starts, then asks the application to quit,
// so the next launch behaves as a first installation. Never placed in a playing scene.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class EraseStoreAndQuit final : public Component {
public:
    void Start() override;
};

} // namespace hm
