// Shapes drawn with supersampling onto a small canvas, then resolved into a keyed sprite with
// light from the top left and a dark outline, or laid over an opaque picture.
#pragma once

#include <vector>

#include "picture.h"

namespace assetgen {

struct Vec {
    double x = 0;
    double y = 0;
};

// Local shape coordinates to picture pixels: rotate clockwise on the screen by angle degrees
// (0 keeps +x, 90 turns +x into +y), scale, then move the origin to (originX, originY).
struct Placement {
    double originX = 0;
    double originY = 0;
    double angle = 0;
    double scale = 1;

    Vec Apply(Vec p) const;
};

class Sketch {
public:
    // A canvas of w x h pixels, each pixel sampled samples x samples times.
    Sketch(int w, int h, int samples = 4);

    // A filled polygon (any winding, even-odd rule) of colour c standing height above the ground;
    // later shapes cover earlier ones.
    void Polygon(const std::vector<Vec>& points, const Placement& at, Rgb c, double height = 1);
    // A rectangle centred at (cx, cy) in local coordinates, of size w x h.
    void Box(double cx, double cy, double w, double h, const Placement& at, Rgb c,
             double height = 1);
    void Circle(double cx, double cy, double r, const Placement& at, Rgb c, double height = 1);
    // A thick line between two local points.
    void Line(Vec a, Vec b, double thickness, const Placement& at, Rgb c, double height = 1);

    // The sprite: pixels covered by at least half their samples take the average colour of the
    // covered samples, lit by the height steps (light from the top left); the rest stay magenta.
    // A non-key outline colour is put on every uncovered pixel next to a covered one.
    Picture Resolve(double relief = 0.18, Rgb outline = kKey) const;
    // Blends the shapes over an opaque picture at (x, y) by their coverage (for backgrounds).
    void Over(Picture& target, int x, int y, double relief = 0.18) const;

private:
    struct Sample {
        Rgb colour = kKey;
        float height = 0;
        bool covered = false;
    };
    void FillSpans(const std::vector<Vec>& pixelPoints, Rgb c, double height);
    // Per pixel: coverage in [0, 1], mean colour and mean height of its covered samples.
    void Gather(int x, int y, double& coverage, Rgb& colour, double& height) const;
    double Light(int x, int y, const std::vector<double>& heights) const;

    int width_;
    int height_;
    int samples_;
    std::vector<Sample> grid_;
};

// A square rotation strip: 32 frames of size x size, frame f drawn by paint with the placement
// that turns local +x to f x 11.25 degrees and puts the local origin at the frame's centre.
template <typename Paint>
Picture RotationStrip(int size, Paint paint, double relief = 0.18, Rgb outline = 0x101010) {
    std::vector<Picture> frames;
    for (int f = 0; f < 32; ++f) {
        Sketch sketch(size, size);
        Placement at{size / 2.0, size / 2.0, f * 11.25, 1.0};
        paint(sketch, at);
        frames.push_back(sketch.Resolve(relief, outline));
    }
    return StackVertically(frames);
}

}  // namespace assetgen
