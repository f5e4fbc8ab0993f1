// PhysicsWorld: trigger pairs found each step, and their enter and exit messages.
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/message_dispatch.h"
#include "platform/physics/physics_world.h"

namespace hm {

namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

constexpr auto KEY_LESS = [](const auto& p, const auto& q) { return p.key < q.key; };

} // namespace

void PhysicsWorld::UpdateTriggers() {
    // Only pairs with a moving side (a body or a character) can start or stop touching, so
    // each of those asks the tree for what it overlaps; still-still pairs are never tested.
    _freshPairs.clear();
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        const ColliderEntry& a = _colliders[i];
        if (a.serial == 0 || !IsDynamic(a))
            continue;
        const GameObject* objectA = &a.collider->GetGameObject();
        _tree.Query(a.bounds, [&](std::uint32_t j) {
            const ColliderEntry& b = _colliders[j];
            if (j == i || (!a.isTrigger && !b.isTrigger))
                return true;
            if (IsDynamic(b) && j < i)
                return true; // found from b's side
            if (&b.collider->GetGameObject() == objectA || (a.body >= 0 && a.body == b.body))
                return true;
            if (!a.bounds.Overlaps(b.bounds) || !detail::ShapesOverlap(a.shape, b.shape))
                return true;
            const bool aFirst = a.serial < b.serial;
            _freshPairs.push_back({PairKey(a.serial, b.serial),
                                   aFirst ? static_cast<int>(i) : static_cast<int>(j),
                                   aFirst ? static_cast<int>(j) : static_cast<int>(i)});
            return true;
        });
    }
    std::sort(_freshPairs.begin(), _freshPairs.end(), KEY_LESS);

    // Exits, then enters, each in key order so the messages come out the same every run.
    _pairEvents.clear();
    std::set_difference(_pairs.begin(), _pairs.end(), _freshPairs.begin(), _freshPairs.end(),
                        std::back_inserter(_pairEvents), KEY_LESS);
    const std::size_t exitCount = _pairEvents.size();
    std::set_difference(_freshPairs.begin(), _freshPairs.end(), _pairs.begin(), _pairs.end(),
                        std::back_inserter(_pairEvents), KEY_LESS);
    // Handlers may change the tables, so every event is looked up again before it is sent.
    const std::vector<TriggerPair> events = _pairEvents;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const TriggerPair& event = events[e];
        const auto at = std::lower_bound(_pairs.begin(), _pairs.end(), event, KEY_LESS);
        const bool isKnown = at != _pairs.end() && at->key == event.key;
        if (e < exitCount) {
            if (!isKnown)
                continue; // already ended while an earlier message was handled
            const TriggerPair ended = *at;
            _pairs.erase(at);
            SendTriggerExit(*_colliders[ended.slotA].collider, *_colliders[ended.slotB].collider,
                            ended.isAEntered, ended.isBEntered);
        } else {
            const auto serialA = static_cast<std::uint32_t>(event.key >> 32);
            const auto serialB = static_cast<std::uint32_t>(event.key & 0xffffffffu);
            if (isKnown || !IsLive(event.slotA, serialA) || !IsLive(event.slotB, serialB))
                continue;
            _pairs.insert(at, event);
            SendTriggerEnter(event.key);
        }
    }
}

PhysicsWorld::TriggerPair* PhysicsWorld::FindPair(std::uint64_t key) {
    const auto at = std::lower_bound(_pairs.begin(), _pairs.end(), TriggerPair{key}, KEY_LESS);
    return at != _pairs.end() && at->key == key ? &*at : nullptr;
}

void PhysicsWorld::SendTriggerEnter(std::uint64_t key) {
    TriggerPair* pair = FindPair(key);
    Ref<Collider> a(_colliders[pair->slotA].collider);
    Ref<Collider> b(_colliders[pair->slotB].collider);
    pair->isAEntered = true;
    detail::SendToComponents(a->GetGameObject(), [&](Component& c) {
        if (FindPair(key))
            c.OnTriggerEnter(*b);
    });
    pair = FindPair(key);
    if (!pair)
        return;
    pair->isBEntered = true;
    detail::SendToComponents(b->GetGameObject(), [&](Component& c) {
        if (FindPair(key))
            c.OnTriggerEnter(*a);
    });
}

void PhysicsWorld::SendTriggerExit(Collider& a, Collider& b, bool isATold, bool isBTold) {
    Ref<Collider> refA(a);
    Ref<Collider> refB(b);
    if (isATold) {
        detail::SendToComponents(a.GetGameObject(), [&](Component& c) {
            if (refA && refB)
                c.OnTriggerExit(b);
        });
    }
    if (isBTold && refA && refB) {
        detail::SendToComponents(b.GetGameObject(), [&](Component& c) {
            if (refA && refB)
                c.OnTriggerExit(a);
        });
    }
}

// A collider leaving the world ends its pairs at once, while both sides still exist. The other
// side always hears of it; the leaving side's own object only when the collider alone was
// switched off (an object going inactive or being destroyed hears nothing more).
void PhysicsWorld::EndPairsOf(int slot, Collider& leaving) {
    struct Partner {
        Ref<Collider> collider;
        bool isPartnerEntered;
        bool isLeavingEntered;
    };
    std::vector<Partner> partners;
    std::erase_if(_pairs, [&](const TriggerPair& p) {
        if (p.slotA != slot && p.slotB != slot)
            return false;
        const bool isLeavingA = p.slotA == slot;
        partners.push_back({Ref<Collider>(_colliders[isLeavingA ? p.slotB : p.slotA].collider),
                            isLeavingA ? p.isBEntered : p.isAEntered,
                            isLeavingA ? p.isAEntered : p.isBEntered});
        return true;
    });
    const bool isLeavingTold = !leaving.IsEnabled();
    Ref<Collider> leavingRef(leaving);
    for (const Partner& partner : partners) {
        if (partner.collider && leavingRef)
            SendTriggerExit(*partner.collider, leaving, partner.isPartnerEntered,
                            isLeavingTold && partner.isLeavingEntered);
    }
}

} // namespace hm
