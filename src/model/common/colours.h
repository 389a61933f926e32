#pragma once

#include <cstdint>

namespace common {

// A colour value: red in the lowest byte, then green, then blue.
using ColourValue = std::uint32_t;

constexpr ColourValue MakeColour(int red, int green, int blue)
{
    return static_cast<ColourValue>(red & 0xFF) | static_cast<ColourValue>(green & 0xFF) << 8 |
           static_cast<ColourValue>(blue & 0xFF) << 16;
}
constexpr int RedOf(ColourValue c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColourValue c) { return static_cast<int>(c >> 8 & 0xFF); }
constexpr int BlueOf(ColourValue c) { return static_cast<int>(c >> 16 & 0xFF); }

constexpr ColourValue Black = MakeColour(0, 0, 0);
constexpr ColourValue Red = MakeColour(255, 0, 0);

// Process-wide colours of the axes and of the figure's outline; read on every paint.
extern ColourValue AxisColor;
extern ColourValue PolygonColor;

} // namespace common
