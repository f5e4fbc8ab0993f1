// Development aid: wipes the whole key store when it starts and says so in the log; the
// record owners then create their records as on a first installation.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class EraseStoreWithWarning final : public Component {
public:
    void Start() override;
};

} // namespace hm
