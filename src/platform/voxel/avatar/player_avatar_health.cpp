// PlayerAvatar: the life and hunger meters and the damage operation with its two events.
#include <algorithm>

#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

void PlayerAvatar::ChangeHealth(int points) {
    _life = std::max(0, _life + points);
    if (_life > TotalLife)
        _life = TotalLife;
}

void PlayerAvatar::ChangeHungry(int points) {
    _hungry = std::min(TotalHungry, std::max(0, _hungry + points));
}

void PlayerAvatar::Damage(int points) {
    // The life passed on is the one the points would leave, computed before any handler runs;
    // handlers that block the damage set the points to 0 and the life is left as it was.
    if (points >= 1 && !OnDamage.IsEmpty())
        OnDamage.Raise(points, _life - points);
    _life -= points;
    // Not only on the transition: a player lying dead hears it on every later damage call.
    if (_life <= 0)
        OnKilled.Raise();
}

const std::string& PlayerAvatar::GetPickUpSound(const ItemDefinition& item) const {
    return item.pickUpSound.empty() ? PickUpSound : item.pickUpSound;
}

} // namespace hm
