// SaveDataOnly: holds a physics object still (kinematic) while the terrain under it has not been
// built, so it does not fall through; it lets go in the frame its chunk is rendered.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace hm {

class Rigidbody;
class VoxelWorld;
class WorldChunk;

class SaveDataOnly : public Component {
public:
    void Start() override;

    bool IsHolding() const { return _isHolding; }

private:
    Routine Hold(Ref<WorldChunk> chunk);

    Ref<Rigidbody> _body;
    bool _isHolding = false;
};

} // namespace hm
