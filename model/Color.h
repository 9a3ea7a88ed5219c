#pragma once
#include <cstdint>

// An RGB colour as the canvas uses it; value type.
struct CColor {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const CColor&, const CColor&) = default;
};

// Agents and background pages are coloured by creation order: with n the
// number of records after the addition, bit 2 gives red, bit 1 green, bit 0 blue.
constexpr CColor ColorForCreationOrder(int n)
{
    return CColor{static_cast<std::uint8_t>((n & 4) ? 255 : 0),
                  static_cast<std::uint8_t>((n & 2) ? 255 : 0),
                  static_cast<std::uint8_t>((n & 1) ? 255 : 0)};
}
