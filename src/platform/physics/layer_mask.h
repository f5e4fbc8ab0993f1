// Layer masks for physics queries: bit i selects objects on layer i (GameObject::Layer()).
#pragma once

namespace hm {

constexpr int LAYER_COUNT = 32;
// Every layer. A mask is an int so that game values such as -513 (all but layer 9) read as
// written; bit 31 is the sign bit.
constexpr int ALL_LAYERS = -1;

constexpr int LayerBit(int layer) {
    return (layer >= 0 && layer < LAYER_COUNT) ? static_cast<int>(1u << layer) : 0;
}

// A layer outside 0..31 is in no mask.
constexpr bool IsLayerInMask(int layer, int layerMask) {
    return (LayerBit(layer) & layerMask) != 0;
}

// Whether queries report trigger colliders.
enum class QueryTriggers {
    Ignore = 0,
    Collide = 1,
};

} // namespace hm
