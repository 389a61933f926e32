#pragma once

namespace plane {

// The rectangle of the world plane shown by the view (y grows upwards).
struct WorldRect {
    double xmin = -50.0;
    double ymin = -50.0;
    double xmax = 50.0;
    double ymax = 50.0;
};

// The drawing surface's pixel rectangle (y grows downwards).
struct ScreenRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Whether each axis of the range can be mapped onto the surface: its width
// (max - min) is neither zero nor beyond the doubles, its pixels per unit are a
// finite number (a width of a few subnormals is not), and neighbouring pixels at
// both ends of the axis map back to distinct world values. A reversed axis is
// usable: it mirrors the view.
bool HasUsableWidths(const WorldRect& world, const ScreenRectangle& screen);

// "Stejné měřítko os": the range with one axis widened about its centre so that a
// unit is as long on x as on y on the surface. The range as given stays wholly in
// view; a reversed axis stays reversed. A range that cannot be mapped
// (HasUsableWidths) or a surface of no width or height is returned as it is.
WorldRect EqualUnits(const WorldRect& world, const ScreenRectangle& screen);

// "Mřížka": the grid lines of one axis of the view, at the multiples of a step of
// 1, 2 or 5 times a power of ten, the least such step whose lines are at least
// MinGridPixels apart over `pixels` pixels. Lines First() to Last() lie within
// the range (either way round); an axis that cannot be mapped, or a surface of no
// pixels, has none.
struct AxisGrid {
    static constexpr double MinGridPixels = 40.0;
    double step = 0.0;
    long long first = 0;
    long long last = -1;
    bool Empty() const { return last < first; }
    // The world value of line i (i * step, never a negative zero).
    double Value(long long i) const { return static_cast<double>(i) * step + 0.0; }
};
AxisGrid GridOf(double from, double to, int pixels);

// World x min lies on the left column, x max on the right, y max on the top row
// and y min on the bottom row. A zero-width range gives an infinite scale; the
// results then stay defined numbers (pixels are kept within +-2^30).
class WorldScreenMapping {
public:
    WorldScreenMapping(const WorldRect& world, const ScreenRectangle& screen);

    int WorldToScreenX(double x) const;
    int WorldToScreenY(double y) const;
    double ScreenToWorldX(int px) const;
    double ScreenToWorldY(int py) const;
    double PixelsPerUnitX() const { return kx_; }
    double PixelsPerUnitY() const { return ky_; }

private:
    WorldRect world_;
    ScreenRectangle screen_;
    double kx_;
    double ky_;
};

} // namespace plane
