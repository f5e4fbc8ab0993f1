// Small records that use every member form the saved-record writer and reader support.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"

namespace hm::json::test {

// Supplies the record types that the JSON tests write and read, each listing its members through
// Describe, which hands the visitor a name and a reference for each one.
enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 7 };

struct Inner {
    int A = 0;
    std::string B;

    template <class V>
    void Describe(V& v) {
        v("A", A);
        v("B", B);
    }
};

// The defaults matter: tests that begin with an empty Sample rely on them for members they do not
// set.
struct Sample {
    bool Flag = false;
    int Count = 0;
    float Ratio = 0.0f;
    Colour Tint = Colour::Red;
    std::string Name;
    std::vector<Inner> Items;
    std::shared_ptr<Inner> Link;
    std::optional<DateTime> When;
    std::int64_t Big = 0;
    double Precise = 0.0;
    std::optional<int> Maybe;
    std::vector<float> Values;
    Inner Nested;

    // The order of these calls is the order of the members in the written text, so moving one
    // breaks the golden texts.
    template <class V>
    void Describe(V& v) {
        v("Flag", Flag);
        v("Count", Count);
        v("Ratio", Ratio);
        v("Tint", Tint);
        v("Name", Name);
        v("Items", Items);
        v("Link", Link);
        v("When", When);
        v("Big", Big);
        v("Precise", Precise);
        v("Maybe", Maybe);
        v("Values", Values);
        v("Nested", Nested);
    }
};

} // namespace hm::json::test
