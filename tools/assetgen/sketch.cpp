// Supersampled polygon filling and the resolve step that lights and outlines sprites.
#include "sketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

Vec Placement::Apply(Vec p) const {
    // Converts degrees to radians, then applies a standard rotation; with y pointing down, this
    // turns clockwise on screen. For example, angle 90, scale 2 and origin (10, 10) map (1, 0) to
    // (10, 12).
    const double a = angle * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {originX + scale * (p.x * c - p.y * s), originY + scale * (p.x * s + p.y * c)};
}

// Holds one sample per subpixel, row by row, over a grid samples times the canvas size in each
// direction.
Sketch::Sketch(int w, int h, int samples)
    : width_(w), height_(h), samples_(samples), grid_(size_t(w) * h * samples * samples) {}

void Sketch::FillSpans(const std::vector<Vec>& pts, Rgb c, double height) {
    // Scanlines run once per subsample row, at the sample centre, in pixel units.
    const int gw = width_ * samples_, gh = height_ * samples_;
    std::vector<double> crossings;
    for (int gy = 0; gy < gh; ++gy) {
        const double y = (gy + 0.5) / samples_;
        crossings.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec& a = pts[i];
            const Vec& b = pts[(i + 1) % pts.size()];
            // This is a half-open test. A vertex on the scanline counts for only one of its two
            // edges, and horizontal edges never count, which also keeps b.y − a.y from being zero
            // below.
            if ((a.y <= y) == (b.y <= y)) continue;
            crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        // Sorted crossings taken in pairs give the even-odd rule. A polygon with fewer than two
        // points yields no crossings.
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Takes the samples whose centres lie within the span. With 4 samples, crossings at
            // 1.0 and 2.0 give from = ceil(3.5) = 4 and to = floor(7.5) = 7, which is exactly
            // pixel 1.
            const int from = std::max(0, int(std::ceil(crossings[i] * samples_ - 0.5)));
            const int to = std::min(gw - 1, int(std::floor(crossings[i + 1] * samples_ - 0.5)));
            for (int gx = from; gx <= to; ++gx) {
                Sample& s = grid_[size_t(gy) * gw + gx];
                // Every field is overwritten, so a later shape fully hides an earlier one in each
                // sample it covers.
                s = {c, float(height), true};
            }
        }
    }
}

void Sketch::Polygon(const std::vector<Vec>& points, const Placement& at, Rgb c, double height) {
    std::vector<Vec> placed;
    placed.reserve(points.size());
    for (const Vec& p : points) placed.push_back(at.Apply(p));
    FillSpans(placed, c, height);
}

void Sketch::Box(double cx, double cy, double w, double h, const Placement& at, Rgb c,
                 double height) {
    // The corners are listed in local coordinates, so the placement rotates the box as a whole.
    Polygon({{cx - w / 2, cy - h / 2},
             {cx + w / 2, cy - h / 2},
             {cx + w / 2, cy + h / 2},
             {cx - w / 2, cy + h / 2}},
            at, c, height);
}

void Sketch::Circle(double cx, double cy, double r, const Placement& at, Rgb c, double height) {
    std::vector<Vec> points;
    // The circle is drawn as a 40-sided polygon inscribed in it.
    const int n = 40;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(points, at, c, height);
}

void Sketch::Line(Vec a, Vec b, double thickness, const Placement& at, Rgb c, double height) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The floor keeps a zero-length line from dividing by zero; its polygon then has no area.
    const double len = std::max(1e-9, std::hypot(dx, dy));
    // (nx, ny) is the unit normal scaled to half the thickness, so the quad is thickness wide.
    const double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    Polygon(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        at, c, height);
}

void Sketch::Gather(int x, int y, double& coverage, Rgb& colour, double& height) const {
    const int gw = width_ * samples_;
    long r = 0, g = 0, b = 0;
    double h = 0;
    int n = 0;
    for (int sy = 0; sy < samples_; ++sy) {
        for (int sx = 0; sx < samples_; ++sx) {
            // Sample (sx, sy) of pixel (x, y) in the supersampled grid.
            const Sample& s = grid_[size_t(y * samples_ + sy) * gw + size_t(x * samples_ + sx)];
            if (!s.covered) continue;
            r += Red(s.colour);
            g += Green(s.colour);
            b += Blue(s.colour);
            h += s.height;
            ++n;
        }
    }
    // For example, 4 samples with 12 of the 16 covered give 0.75.
    coverage = double(n) / (samples_ * samples_);
    if (n == 0) {
        // An empty pixel reports key and height 0, and the callers treat that as ground.
        colour = kKey;
        height = 0;
        return;
    }
    // Integer division truncates each mean channel.
    colour = MakeRgb(int(r / n), int(g / n), int(b / n));
    height = h / n;
}

double Sketch::Light(int x, int y, const std::vector<double>& heights) const {
    auto at = [&](int xx, int yy) {
        // Neighbours past the canvas edge reuse the height of the nearest edge pixel.
        xx = std::clamp(xx, 0, width_ - 1);
        yy = std::clamp(yy, 0, height_ - 1);
        return heights[size_t(yy) * width_ + xx];
    };
    // The height step along the diagonal from the light (top left): positive on the lit rims of
    // raised shapes, negative on the rims that face away.
    return at(x + 1, y + 1) - at(x - 1, y - 1);
}

Picture Sketch::Resolve(double relief, Rgb outline) const {
    Picture out(width_, height_);
    std::vector<double> heights(size_t(width_) * height_);
    std::vector<double> coverage(heights.size());
    std::vector<Rgb> colours(heights.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = size_t(y) * width_ + x;
            Gather(x, y, coverage[i], colours[i], heights[i]);
            // Scaling height by coverage lowers partly covered edge pixels, so a shape's border
            // slopes and Light sees a step there.
            heights[i] *= coverage[i];
        }
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = size_t(y) * width_ + x;
            // A pixel below half coverage stays key.
            if (coverage[i] < 0.5) continue;
            // With the clamp at ±2 and relief 0.18, the factor 1 + relief × light runs from 0.64
            // to 1.36. For example, light 1 lifts the colour 18% toward white.
            const double light = std::clamp(Light(x, y, heights), -2.0, 2.0);
            out.Set(x, y, Visible(Shade(colours[i], 1.0 + relief * light)));
        }
    }
    if (outline != kKey) {
        // Edges are tested on out, not on lined, so outline pixels never spread the outline
        // further.
        Picture lined = out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (out.Get(x, y) != kKey) continue;
                // A four-neighbour test; the bounds checks stop it at the canvas edge.
                const bool edge = (x > 0 && out.Get(x - 1, y) != kKey) ||
                                  (y > 0 && out.Get(x, y - 1) != kKey) ||
                                  (x + 1 < width_ && out.Get(x + 1, y) != kKey) ||
                                  (y + 1 < height_ && out.Get(x, y + 1) != kKey);
                if (edge) lined.Set(x, y, outline);
            }
        }
        return lined;
    }
    return out;
}

void Sketch::Over(Picture& target, int x0, int y0, double relief) const {
    std::vector<double> heights(size_t(width_) * height_);
    std::vector<double> coverage(heights.size());
    std::vector<Rgb> colours(heights.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = size_t(y) * width_ + x;
            Gather(x, y, coverage[i], colours[i], heights[i]);
            heights[i] *= coverage[i];
        }
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = size_t(y) * width_ + x;
            // Unlike Resolve, any coverage counts here. The bounds check comes before Get, which
            // does no check of its own.
            if (coverage[i] <= 0 || !target.Inside(x0 + x, y0 + y)) continue;
            const double light = std::clamp(Light(x, y, heights), -2.0, 2.0);
            const Rgb lit = Shade(colours[i], 1.0 + relief * light);
            const Rgb under = target.Get(x0 + x, y0 + y);
            // Coverage is the blend weight, so a half-covered pixel is half shape and half the
            // picture underneath.
            target.Set(x0 + x, y0 + y, Visible(Mix(under, lit, coverage[i])));
        }
    }
}

}  // namespace assetgen
