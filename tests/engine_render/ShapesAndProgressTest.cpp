/*
 * Checks the triangle meshes built for progress sweeps, bars and simple shapes, mostly by plain
 * geometry without a GL context. The generators append to a Mesh, whose area, corner positions and
 * texture coordinates are then compared with values worked out by hand. The last test sends two
 * such meshes through the renderer, one as a clip mask and one as the picture behind it, and looks
 * at the resulting pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OffscreenGl.h"
#include "Pixels.h"
#include "engine/render/ProgressGeometry.h"
#include "engine/render/Shapes.h"

using namespace engine;

namespace {

// Adds up half the cross product of each index triple; the absolute value makes the winding order
// irrelevant. Overlapping triangles count twice, so the sum equals the covered area just when none
// overlap. Writing the bound as i + 2 keeps an empty mesh from wrapping the unsigned size.
float meshArea(const Mesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// The vertex farthest along the sweep: the last one of the fan.
Vec2 sweepEnd(const Mesh& mesh) {
    return {mesh.vertices.back().x, mesh.vertices.back().y};
}

}  // namespace

TEST(ProgressGeometry, RadialSweepCoversTheShareOfTheTurnAsked) {
    const Rect square(0, 0, 100, 100);
    struct Case {
        float percentage;
        float areaShare;
    };
    // From the centre of a square, each eighth of the turn covers an eighth of the area.
    const Case cases[] = {{0, 0}, {12.5f, 0.125f}, {25, 0.25f}, {62.5f, 0.625f}, {100, 1}, {150, 1}, {-5, 0}};
    for (const auto& c : cases) {
        Mesh mesh;
        ProgressGeometry::radial(mesh, square, {}, {}, {0.5f, 0.5f}, c.percentage, false);
        // The square's area is 10000, so 12.5 % must give 1250. Percentages outside the range are
        // clamped: 150 fills the square and -5 gives nothing.
        EXPECT_NEAR(meshArea(mesh), c.areaShare * 10000, 1) << c.percentage;
    }
    Mesh wide;
    ProgressGeometry::radial(wide, Rect(0, 0, 300, 100), {}, {}, {0.5f, 0.5f}, 25, false);
    // The sweep from straight up to straight right covers the 150 x 50 top right part, which is
    // 7500.
    EXPECT_NEAR(meshArea(wide), 7500, 1) << "a quarter turn is a quarter of any rectangle from its centre";
}

TEST(ProgressGeometry, SweepStartsStraightUpAndItsEdgeLiesAtTheExactAngle) {
    Mesh mesh;
    ProgressGeometry::radial(mesh, Rect(0, 0, 100, 100), {}, {}, {0.5f, 0.5f}, 10, false);
    ASSERT_GE(mesh.vertices.size(), 3u);
    // The second vertex is where the sweep begins, on the top edge right above the centre.
    EXPECT_FLOAT_EQ(mesh.vertices[1].x, 50);
    EXPECT_FLOAT_EQ(mesh.vertices[1].y, 100);
    // Ten per cent is 36 degrees, less than the 45 at which the corner lies, so the end stays on
    // the top edge: 50 + 50 * tan(36°) is about 86.3. The reverse sweep mirrors this to about
    // 13.7.
    float expectedX = 50 + 50 * std::tan(0.1f * 2 * std::numbers::pi_v<float>);
    EXPECT_NEAR(sweepEnd(mesh).x, expectedX, 1e-3);
    EXPECT_FLOAT_EQ(sweepEnd(mesh).y, 100);

    Mesh reversed;
    ProgressGeometry::radial(reversed, Rect(0, 0, 100, 100), {}, {}, {0.5f, 0.5f}, 10, true);
    EXPECT_NEAR(sweepEnd(reversed).x, 100 - expectedX, 1e-3) << "the reverse sweep runs counter-clockwise";
}

TEST(ProgressGeometry, TextureCoordinatesFollowThePositions) {
    Mesh mesh;
    ProgressGeometry::radial(mesh, Rect(10, 20, 100, 50), UvRect{0.5f, 0, 1, 0.5f}, {}, {0.5f, 0.5f}, 100,
                             false);
    for (const auto& v : mesh.vertices) {
        // Over the rectangle's width u runs from 0.5 at x 10 to 1 at x 110; from its bottom at y
        // 20 to its top at y 70, v falls from 0.5 to 0.
        EXPECT_NEAR(v.u, 0.5f + (v.x - 10) / 100 * 0.5f, 1e-5);
        EXPECT_NEAR(v.v, 0.5f - (v.y - 20) / 50 * 0.5f, 1e-5) << "v grows downwards";
    }
}

TEST(ProgressGeometry, BarGrowsFromItsMidpointAlongTheChangingAxis) {
    struct Case {
        Vec2 midpoint, rate;
        float x0, x1, y0, y1;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 0, 40, 0, 10},    // left to right
        {{1, 0}, {1, 0}, 60, 100, 0, 10},  // right to left
        {{0.5f, 0}, {1, 0}, 30, 70, 0, 10},
        {{0, 0}, {0, 1}, 0, 100, 0, 4},  // bottom to top
    };
    for (const auto& c : cases) {
        Mesh mesh;
        ProgressGeometry::bar(mesh, Rect(0, 0, 100, 10), {}, {}, c.midpoint, c.rate, 40);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Vertices 0 and 2 are opposite corners. At 40 %, an axis with rate 1 shrinks to 40 % of
        // its length around the midpoint, so midpoint 0.5 gives 30 to 70; an axis with rate 0
        // keeps its full length.
        EXPECT_FLOAT_EQ(mesh.vertices[0].x, c.x0);
        EXPECT_FLOAT_EQ(mesh.vertices[2].x, c.x1);
        EXPECT_FLOAT_EQ(mesh.vertices[0].y, c.y0);
        EXPECT_FLOAT_EQ(mesh.vertices[2].y, c.y1);
    }
}

TEST(Shapes, CircleAndPolygonCoverTheirArea) {
    Mesh circle;
    Shapes::solidCircle(circle, {0, 0}, 10, 0, 300, 1, 1, {});
    // The 300-sided polygon falls about 0.02 short of the true circle, well within the tolerance.
    EXPECT_NEAR(meshArea(circle), std::numbers::pi * 100, 0.1);
    Mesh oval;
    Shapes::solidCircle(oval, {0, 0}, 10, 0, 300, 2, 1, {});
    EXPECT_NEAR(meshArea(oval), 2 * std::numbers::pi * 100, 0.2);
    Mesh few;
    Shapes::solidCircle(few, {0, 0}, 10, 0, -4, 1, 1, {});
    // Nine indices are three triangles, one for each segment.
    EXPECT_EQ(few.indices.size(), 9u) << "fewer than three segments become a triangle";

    const Vec2 triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    Mesh polygon;
    Shapes::solidPolygon(polygon, triangle, {});
    EXPECT_FLOAT_EQ(meshArea(polygon), 50);
    Mesh line;
    Shapes::line(line, {0, 0}, {10, 0}, 2, {});
    EXPECT_FLOAT_EQ(meshArea(line), 20);
}

TEST_F(OffscreenGl, ASolidCircleAsClipMaskClipsToTheCircle) {
    Mesh circle;
    Shapes::solidCircle(circle, {48, 48}, 30, 0, 100, 1, 1, {255, 255, 255, 255});
    Mesh everything;
    Shapes::solidRect(everything, {0, 0}, {96, 96}, {0, 255, 0, 255});
    begin();
    // What is drawn between beginClipMask and endClipMask shapes the mask; the clip then holds for
    // later drawing until popClip.
    renderer->beginClipMask();
    circle.draw(*renderer, nullptr, BlendMode::Alpha, Affine::identity(), 0);
    renderer->endClipMask(false);
    everything.draw(*renderer, nullptr, BlendMode::Alpha, Affine::identity());
    renderer->popClip();
    renderer->endFrame();
    Image frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 48, 48), (Color4B{0, 255, 0, 255}));
    EXPECT_COLOR(at(frame, 48, 75), (Color4B{0, 255, 0, 255}));
    // The point is 22 right of and 22 above the centre, about 31 away, just past the radius of 30.
    EXPECT_COLOR(at(frame, 70, 70), (Color4B{0, 0, 0, 255}))
        << "inside the square around the circle, outside it";
    EXPECT_COLOR(at(frame, 5, 5), (Color4B{0, 0, 0, 255}));
}
