#include "player/SkinModel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "platform/render/Primitives.h"
#include "ui/art/SkinLook.h"

namespace rd::SkinModel {
namespace {

using art::SkinLook;

const Color kInk = Color::Hex(0x1A1A22);
const Color kWhite = Color::Hex(0xFFFFFF);

Matrix4 At(const Vector3& p, const Vector3& scale = Vector3(1.0f), const Vector3& euler = Vector3(0.0f)) {
    return glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(EulerDegrees(euler)) *
           glm::scale(Matrix4(1.0f), scale);
}

Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// Appends shapes to one mesh, each in one colour. `low`: fewer segments round every curve, for a
// piece seen small (a few dozen pixels), where facets no longer show.
struct Shapes {
    Mesh& m;
    bool low = false;

    int Round(int full, int fewest) const { return low ? std::max(fewest, full / 2) : full; }

    void Add(const MeshPtr& piece, const Matrix4& at, const Color& c) {
        piece->colors.assign(piece->vertices.size(), c);
        m.Append(*piece, at);
    }
    /// An ellipsoid with semi-axes `radii`.
    void Ball(const Color& c, const Vector3& p, const Vector3& radii, const Vector3& euler = Vector3(0.0f)) {
        // Small features (pupils, beads, buttons) need few facets to read as round.
        float size = std::max({radii.x, radii.y, radii.z});
        int segments = Round(size < 0.015f ? 8 : size < 0.04f ? 12 : 16, 6);
        Add(Primitives::Sphere(1.0f, segments, segments * 3 / 4), At(p, radii, euler), c);
    }
    /// The upper half of an ellipsoid: a cap of hair or a hat shell, flat side down at `p`.
    void Dome(const Color& c, const Vector3& p, const Vector3& radii, const Vector3& euler = Vector3(0.0f)) {
        auto piece = Primitives::Sphere(1.0f, Round(18, 10), Round(12, 6));
        for (size_t i = 0; i < piece->vertices.size(); ++i)
            if (piece->vertices[i].y < 0) {
                piece->vertices[i].y = 0;
                piece->normals[i] = {0, -1, 0};
            }
        Add(piece, At(p, radii, euler), c);
    }
    /// A capsule along y, `bottom` and `top` the cap radii, `length` between the caps' centres.
    void Limb(const Color& c, float bottom, float top, float length, const Vector3& p = Vector3(0.0f),
              const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f)) {
        Add(Primitives::TaperedCapsule(bottom, top, length, Round(14, 8), Round(4, 3)), At(p, scale, euler),
            c);
    }
    void Block(const Color& c, const Vector3& size, const Vector3& p, const Vector3& euler = Vector3(0.0f)) {
        // A small block seen small (a lash, a brow, a button) shows no rounding.
        const bool plain = low && std::max({size.x, size.y, size.z}) < 0.05f;
        Add(plain ? Primitives::Box(size)
                  : Primitives::RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.35f, 1),
            At(p, Vector3(1.0f), euler), c);
    }
    /// A disc (a short cylinder), radius `r` scaled by `scale` in x and z.
    void Disc(const Color& c, float r, float height, const Vector3& p, const Vector3& euler = Vector3(0.0f),
              const Vector3& scale = Vector3(1.0f)) {
        Add(Primitives::Cylinder(r, height, Round(22, 12)), At(p, scale, euler), c);
    }
    void Lathe(const Color& c, const std::vector<Vector2>& profile, const Vector3& p,
               const Vector3& scale = Vector3(1.0f), const Vector3& euler = Vector3(0.0f), bool caps = true) {
        Add(Primitives::Lathe(profile, Round(22, 12), caps), At(p, scale, euler), c);
    }
};

// ---- Head -----------------------------------------------------------------------------------

// The head is an ellipsoid a little larger than the skull's capsule, so that the face reads.
struct HeadSize {
    float rx, ry, rz;
    /// The depth of the face's surface at (x, y), for placing features on it.
    float FrontZ(float x, float y) const {
        float k = 1 - (x / rx) * (x / rx) - (y / ry) * (y / ry);
        return rz * std::sqrt(std::max(0.0f, k));
    }
    /// The ellipse of the head's cross-section at height y (its x and z radii).
    Vector2 Section(float y) const {
        float k = std::sqrt(std::max(0.0f, 1 - (y / ry) * (y / ry)));
        return {rx * k, rz * k};
    }
};

bool Masked(TypeSkin t) {
    return t == TypeSkin::SpiderRed || t == TypeSkin::SpiderBlack || t == TypeSkin::Ninja;
}

// Lines over a masked head: great circles through the top, and rings across.
void WebLines(Shapes& s, const HeadSize& h, const Color& c) {
    const float w = h.ry * 0.025f;
    float around = std::max(h.rx, h.rz) * 1.015f;
    for (float yaw : {0.0f, 45.0f, 90.0f, 135.0f})
        s.Disc(c, 1.0f, w, {0, 0, 0}, {90, yaw, 0}, {around, 1, h.ry * 1.012f});
    for (float y : {-0.45f, 0.0f, 0.45f}) {
        Vector2 e = h.Section(y * h.ry);
        s.Disc(c, 1.0f, w, {0, y * h.ry, 0}, {0, 0, 0}, {e.x * 1.015f, 1, e.y * 1.015f});
    }
}

void Eyes(Shapes& s, const HeadSize& h, float y, float spread, bool lashes, float size = 1.0f) {
    for (float side : {-1.0f, 1.0f}) {
        float x = side * spread * h.rx;
        float z = h.FrontZ(x, y);
        s.Ball(kWhite, {x, y, z - h.rz * 0.07f}, Vector3(h.rx * 0.23f, h.ry * 0.23f, h.rz * 0.14f) * size);
        s.Ball(kInk, {x * 0.96f, y - h.ry * 0.01f, z + h.rz * 0.02f},
               Vector3(h.rx * 0.13f, h.ry * 0.15f, h.rz * 0.07f) * size);
        s.Ball(kWhite, {x * 0.96f + h.rx * 0.045f * size, y + h.ry * 0.055f * size, z + h.rz * 0.07f},
               Vector3(h.rx * 0.04f * size));
        if (lashes)
            for (float k : {-1.0f, 0.0f, 1.0f})
                s.Block(kInk, {h.rx * 0.05f, h.ry * 0.11f, h.rz * 0.03f},
                        {x + side * h.rx * (0.08f + 0.07f * k), y + h.ry * 0.2f, z + h.rz * 0.02f},
                        {-25, 0, -side * (20 + 25 * k)});
    }
}

// Eyes, brows, nose, mouth and ears on a bare face.
void Face(Shapes& s, const SkinLook& look, const HeadSize& h, bool brows) {
    const TypeSkin t = look.type;
    bool lady = t == TypeSkin::Lady || t == TypeSkin::Poppy;
    float eyeY = h.ry * 0.02f;
    Eyes(s, h, eyeY, 0.36f, lady);
    if (brows)
        for (float side : {-1.0f, 1.0f}) {
            float x = side * 0.38f * h.rx, y = h.ry * 0.28f;
            Color c = look.type == TypeSkin::Mogul ? look.hair : Shade(look.hair, 0.9f);
            s.Block(c, {h.rx * 0.3f, h.ry * 0.07f, h.rz * 0.08f}, {x, y, h.FrontZ(x, y) - h.rz * 0.01f},
                    {-15, 0, -side * 8});
        }
    // Nose.
    s.Ball(Shade(look.skin, 0.92f), {0, -h.ry * 0.16f, h.FrontZ(0, -h.ry * 0.16f) + h.rz * 0.02f},
           {h.rx * 0.11f, h.ry * 0.1f, h.rz * 0.1f});
    // A smile as a row of beads along an arc; red lips for the lady.
    Color mouth = t == TypeSkin::Lady ? look.accent : Color::Hex(0x8E3B36);
    for (int i = -3; i <= 3; ++i) {
        float a = float(i) * 0.22f;
        float x = std::sin(a) * h.rx * 0.3f, y = -h.ry * 0.42f + (1 - std::cos(a)) * h.ry * 0.3f;
        float bead = t == TypeSkin::Lady ? 0.07f : 0.05f;
        s.Ball(mouth, {x, y, h.FrontZ(x, y) - h.rz * 0.01f}, {h.rx * bead, h.ry * bead, h.rz * 0.05f});
    }
    if (lady)
        for (float side : {-1.0f, 1.0f}) {
            float x = side * 0.52f * h.rx, y = -h.ry * 0.22f;
            s.Ball(Color::Hex(0xFF8FA3), {x, y, h.FrontZ(x, y) - h.rz * 0.03f},
                   {h.rx * 0.13f, h.ry * 0.08f, h.rz * 0.06f});
        }
    // Ears.
    for (float side : {-1.0f, 1.0f})
        s.Ball(Shade(look.skin, 0.95f), {side * h.rx * 0.97f, -h.ry * 0.02f, -h.rz * 0.05f},
               {h.rx * 0.12f, h.ry * 0.22f, h.rz * 0.16f});
}

// A mask's lenses: big white eyes with a dark rim, tilted toward the nose.
void Lenses(Shapes& s, const HeadSize& h, const Color& rim, const Color& lens, float size, float tilt) {
    for (float side : {-1.0f, 1.0f}) {
        float x = side * 0.38f * h.rx, y = h.ry * 0.08f;
        float z = h.FrontZ(x, y);
        Vector3 euler{0, side * 18, side * tilt};
        s.Ball(rim, {x, y, z - h.rz * 0.04f}, {h.rx * 0.3f * size, h.ry * 0.2f * size, h.rz * 0.13f}, euler);
        s.Ball(lens, {x, y, z - h.rz * 0.01f}, {h.rx * 0.25f * size, h.ry * 0.15f * size, h.rz * 0.12f},
               euler);
    }
}

// Hair: a cap from the brow line up, a fringe of tufts, and what falls behind.
void HairCap(Shapes& s, const HeadSize& h, const Color& c, float rim) {
    Vector2 e = h.Section(rim);
    s.Dome(c, {0, rim, -h.rz * 0.04f}, {e.x * 1.08f, (h.ry - rim) * 1.12f, e.y * 1.08f});
    // The back of the head is covered lower than the face.
    s.Ball(c, {0, -h.ry * 0.05f, -h.rz * 0.28f}, {h.rx * 1.03f, h.ry * 0.9f, h.rz * 0.8f});
    for (int i = -2; i <= 2; ++i) {
        float x = float(i) * 0.3f * h.rx, y = rim + h.ry * 0.02f;
        s.Ball(c, {x, y, h.FrontZ(x, y) - h.rz * 0.02f}, {h.rx * 0.2f, h.ry * 0.14f, h.rz * 0.12f},
               {0, 0, float(i) * 12});
    }
}

void Head(Shapes& s, const SkinLook& look, float r) {
    const HeadSize h{r * 1.25f, r * 1.42f, r * 1.3f};
    const TypeSkin t = look.type;
    s.Ball(Masked(t) ? look.head : look.skin, {0, 0, 0}, {h.rx, h.ry, h.rz});
    switch (t) {
        case TypeSkin::Builder: {
            Face(s, look, h, true);
            HairCap(s, h, look.hair, h.ry * 0.22f);
            // The shell from the brim up, the brim wider in front, a ridge over the crown.
            float brim = h.ry * 0.36f;
            Vector2 e = h.Section(brim);
            s.Dome(look.accent, {0, brim, -h.rz * 0.02f}, {e.x * 1.16f, h.ry * 0.86f, e.y * 1.16f});
            s.Disc(Shade(look.accent, 0.92f), 1.0f, h.ry * 0.07f, {0, brim, h.rz * 0.12f}, {0, 0, 0},
                   {e.x * 1.28f, 1, e.y * 1.42f});
            s.Block(Shade(look.accent, 0.85f), {h.rx * 0.28f, h.ry * 0.2f, h.rz * 1.8f},
                    {0, brim + h.ry * 0.78f, -h.rz * 0.02f});
            break;
        }
        case TypeSkin::Lady: {
            Face(s, look, h, true);
            HairCap(s, h, look.hair, h.ry * 0.3f);
            // Long hair: locks past the ears and a fall down the back to the shoulder blades.
            for (float side : {-1.0f, 1.0f})
                s.Limb(look.hair, h.rx * 0.26f, h.rx * 0.3f, h.ry * 0.9f,
                       {side * h.rx * 0.88f, -h.ry * 0.45f, -h.rz * 0.2f}, {0, 0, side * 6});
            s.Limb(look.hair, h.rx * 0.5f, h.rx * 0.6f, h.ry * 0.9f, {0, -h.ry * 0.55f, -h.rz * 0.62f},
                   {-10, 0, 0}, {1.4f, 1, 0.55f});
            // A flower clip.
            s.Ball(look.trim, {h.rx * 0.7f, h.ry * 0.62f, h.rz * 0.35f}, Vector3(h.rx * 0.14f));
            s.Ball(look.accent, {h.rx * 0.74f, h.ry * 0.64f, h.rz * 0.42f}, Vector3(h.rx * 0.07f));
            break;
        }
        case TypeSkin::Ninja: {
            // The hood leaves a slit of skin for the eyes.
            float y = h.ry * 0.04f;
            Vector2 slit = h.Section(y);
            s.Disc(look.skin, 1.0f, h.ry * 0.28f, {0, y, 0}, {0, 0, 0}, {slit.x * 1.015f, 1, slit.y * 1.02f});
            s.Ball(look.head, {0, 0, -h.rz * 0.28f}, {h.rx * 1.04f, h.ry * 1.02f, h.rz * 0.8f});
            Eyes(s, h, y, 0.34f, false, 0.8f);
            for (float side : {-1.0f, 1.0f}) {
                float x = side * 0.36f * h.rx;
                s.Block(kInk, {h.rx * 0.32f, h.ry * 0.06f, h.rz * 0.06f},
                        {x, y + h.ry * 0.2f, h.FrontZ(x, y + h.ry * 0.2f)}, {-10, 0, side * 14});
            }
            // A red headband knotted at the back with two tails.
            Vector2 e = h.Section(h.ry * 0.45f);
            s.Disc(look.trim, 1.0f, h.ry * 0.14f, {0, h.ry * 0.45f, 0}, {0, 0, 0},
                   {e.x * 1.05f, 1, e.y * 1.05f});
            s.Ball(look.trim, {0, h.ry * 0.45f, -e.y * 1.02f}, Vector3(h.rx * 0.14f));
            for (float side : {-1.0f, 1.0f})
                s.Block(look.trim, {h.rx * 0.16f, h.ry * 0.7f, h.rz * 0.05f},
                        {side * h.rx * 0.2f, h.ry * 0.05f, -e.y * 1.05f}, {-20, 0, side * 25});
            break;
        }
        case TypeSkin::Squid: {
            Face(s, look, h, true);
            // A squid hat: the mantle rises to a point with two fins and has eyes of its own;
            // tentacles hang round the sides and back, two framing the face.
            float rim = h.ry * 0.3f;
            Vector2 e = h.Section(rim);
            float w = e.x * 1.14f;
            s.Lathe(look.accent,
                    {{w, 0},
                     {w * 1.02f, h.ry * 0.25f},
                     {w * 0.9f, h.ry * 0.62f},
                     {w * 0.62f, h.ry * 0.98f},
                     {w * 0.28f, h.ry * 1.3f},
                     {0, h.ry * 1.45f}},
                    {0, rim, -h.rz * 0.04f}, {1, 1, e.y / e.x}, {-6, 0, 0});
            for (float side : {-1.0f, 1.0f}) {
                s.Ball(Shade(look.accent, 0.9f), {side * w * 0.6f, rim + h.ry * 1.1f, -h.rz * 0.2f},
                       {w * 0.55f, h.ry * 0.22f, h.rz * 0.07f}, {0, side * 10, side * 32});
                float x = side * w * 0.36f, y = rim + h.ry * 0.45f, z = e.y * 1.02f;
                s.Ball(kWhite, {x, y, z - h.rz * 0.06f}, {h.rx * 0.16f, h.ry * 0.18f, h.rz * 0.1f});
                s.Ball(kInk, {x, y - h.ry * 0.02f, z + h.rz * 0.01f},
                       {h.rx * 0.09f, h.ry * 0.11f, h.rz * 0.06f});
            }
            for (int i = 0; i < 8; ++i) {
                float a = Mathf::PI * (0.1f - 1.2f * float(i) / 7.0f);  // from beside the face round the back
                float x = std::cos(a) * w * 0.98f, z = std::sin(a) * e.y * 1.08f;
                bool front = i == 0 || i == 7;
                float len = front ? h.ry * 1.1f : h.ry * 0.8f;
                s.Limb(look.accent, h.rx * 0.1f, h.rx * 0.17f, len, {x, rim - len * 0.5f, z},
                       {0, 0, -std::cos(a) * 10});
                s.Ball(Shade(look.accent, 0.8f), {x * 1.04f, rim - len - h.ry * 0.05f, z},
                       Vector3(h.rx * 0.12f));
            }
            break;
        }
        case TypeSkin::Poppy: {
            Face(s, look, h, false);
            HairCap(s, h, look.hair, h.ry * 0.26f);
            // Pigtails, and a big bow with a flower in its knot.
            for (float side : {-1.0f, 1.0f}) {
                s.Ball(look.hair, {side * h.rx * 1.12f, h.ry * 0.05f, -h.rz * 0.15f},
                       {h.rx * 0.3f, h.ry * 0.42f, h.rz * 0.32f}, {0, 0, side * 20});
                s.Ball(look.accent, {side * h.rx * 0.95f, h.ry * 0.35f, -h.rz * 0.12f}, Vector3(h.rx * 0.1f));
                s.Ball(look.accent, {side * h.rx * 0.33f, h.ry * 1.12f, -h.rz * 0.1f},
                       {h.rx * 0.36f, h.ry * 0.22f, h.rz * 0.14f}, {0, 0, -side * 25});
            }
            s.Ball(look.accent, {0, h.ry * 1.08f, -h.rz * 0.05f}, Vector3(h.rx * 0.15f));
            s.Ball(kInk, {0, h.ry * 1.1f, h.rz * 0.08f}, Vector3(h.rx * 0.06f));
            break;
        }
        case TypeSkin::Mogul: {
            Face(s, look, h, true);
            HairCap(s, h, look.hair, h.ry * 0.3f);
            // A moustache.
            for (float side : {-1.0f, 1.0f})
                s.Ball(look.hair, {side * h.rx * 0.2f, -h.ry * 0.3f, h.FrontZ(h.rx * 0.2f, -h.ry * 0.3f)},
                       {h.rx * 0.24f, h.ry * 0.09f, h.rz * 0.1f}, {0, 0, side * 12});
            // A top hat: brim, band, tall crown.
            float brim = h.ry * 0.55f;
            Vector2 e = h.Section(brim);
            Color hat = Color::Hex(0x15151A);
            s.Disc(hat, 1.0f, h.ry * 0.06f, {0, brim, 0}, {0, 0, 0}, {e.x * 1.6f, 1, e.y * 1.6f});
            s.Disc(hat, 1.0f, h.ry * 1.0f, {0, brim + h.ry * 0.5f, 0}, {0, 0, 0},
                   {e.x * 1.05f, 1, e.y * 1.05f});
            s.Disc(look.accent, 1.0f, h.ry * 0.16f, {0, brim + h.ry * 0.14f, 0}, {0, 0, 0},
                   {e.x * 1.08f, 1, e.y * 1.08f});
            break;
        }
        case TypeSkin::SpiderRed:
        case TypeSkin::SpiderBlack:
            WebLines(s, h, look.trim);
            if (t == TypeSkin::SpiderRed)
                Lenses(s, h, kInk, look.accent, 1.0f, -22);
            else
                Lenses(s, h, look.accent, look.accent, 1.25f, -32);
            break;
        case TypeSkin::Thor: {
            Face(s, look, h, true);
            HairCap(s, h, look.hair, h.ry * 0.28f);
            // Long hair to the shoulders, a beard.
            s.Limb(look.hair, h.rx * 0.55f, h.rx * 0.6f, h.ry * 0.6f, {0, -h.ry * 0.5f, -h.rz * 0.5f},
                   {-8, 0, 0}, {1.5f, 1, 0.6f});
            s.Ball(look.hair, {0, -h.ry * 0.62f, h.rz * 0.35f}, {h.rx * 0.55f, h.ry * 0.36f, h.rz * 0.5f});
            // A steel helmet with white wings.
            float rim = h.ry * 0.4f;
            Vector2 e = h.Section(rim);
            s.Dome(Color::Hex(0xA8B0B8), {0, rim, -h.rz * 0.02f}, {e.x * 1.14f, h.ry * 0.78f, e.y * 1.14f});
            s.Disc(Color::Hex(0x8A939E), 1.0f, h.ry * 0.1f, {0, rim, 0}, {0, 0, 0},
                   {e.x * 1.16f, 1, e.y * 1.16f});
            for (float side : {-1.0f, 1.0f})
                for (int k = 0; k < 2; ++k)
                    s.Ball(Color::Hex(0xF2F4F8),
                           {side * h.rx * (1.05f + 0.1f * float(k)), rim + h.ry * (0.35f + 0.25f * float(k)),
                            -h.rz * 0.15f},
                           {h.rx * 0.08f, h.ry * (0.45f - 0.1f * float(k)), h.rz * 0.3f},
                           {-25, 0, -side * (30 + 15 * float(k))});
            break;
        }
        case TypeSkin::DrStrange: {
            Face(s, look, h, true);
            HairCap(s, h, look.hair, h.ry * 0.3f);
            for (float side : {-1.0f, 1.0f})
                s.Ball(Color::Hex(0xC8C8C8), {side * h.rx * 0.9f, h.ry * 0.3f, -h.rz * 0.1f},
                       {h.rx * 0.16f, h.ry * 0.24f, h.rz * 0.34f});
            // A goatee under a thin moustache.
            s.Ball(look.hair, {0, -h.ry * 0.72f, h.FrontZ(0, -h.ry * 0.72f) - h.rz * 0.05f},
                   {h.rx * 0.2f, h.ry * 0.22f, h.rz * 0.14f});
            for (float side : {-1.0f, 1.0f})
                s.Ball(look.hair, {side * h.rx * 0.18f, -h.ry * 0.32f, h.FrontZ(h.rx * 0.18f, -h.ry * 0.32f)},
                       {h.rx * 0.17f, h.ry * 0.05f, h.rz * 0.06f}, {0, 0, side * 15});
            break;
        }
    }
}

// ---- Body -----------------------------------------------------------------------------------

// The torso about the ribs' capsule: a waist, a chest and shoulders, closing at the neck.
std::vector<Vector2> TorsoProfile(float half, float r) {
    float k = r / 0.15f;
    return {{0.0f, -half * 1.02f},    {0.118f * k, -half},        {0.125f * k, -half * 0.6f},
            {0.15f * k, 0},           {0.165f * k, half * 0.48f}, {0.16f * k, half * 0.8f},
            {0.12f * k, half * 1.0f}, {0.05f * k, half * 1.1f},   {0.0f, half * 1.12f}};
}

void Torso(Shapes& s, const SkinLook& look, float length, float r) {
    const TypeSkin t = look.type;
    float half = length * 0.5f + r;
    const Vector3 body{1.12f, 1, 0.8f};
    float front = r * 0.8f;  // the chest's surface in z, about
    // The neck, then the body.
    s.Limb(Masked(t) ? look.head : look.skin, r * 0.3f, r * 0.3f, r * 0.6f, {0, half * 1.05f, 0});
    s.Lathe(look.top, TorsoProfile(half, r), {0, 0, 0}, body);
    for (float side : {-1.0f, 1.0f})
        s.Ball(look.sleeve, {side * r * 1.22f, half * 0.78f, 0}, Vector3(r * 0.48f));
    // A band around the body at height y (a fraction of half), slightly proud of it.
    // The profile's radius at height y (a fraction of half), interpolated from its points.
    const std::vector<Vector2> profile = TorsoProfile(half, r);
    auto radiusAt = [&](float f) {
        float rad = profile[3].x;
        for (size_t i = 0; i + 1 < profile.size(); ++i)
            if (f * half >= profile[i].y && f * half <= profile[i + 1].y) {
                float u = (f * half - profile[i].y) / std::max(1e-5f, profile[i + 1].y - profile[i].y);
                rad = profile[i].x + (profile[i + 1].x - profile[i].x) * u;
            }
        return rad;
    };
    // A band around the body at height y, slightly proud of it.
    auto band = [&](const Color& c, float y, float height, float grow = 1.04f) {
        s.Disc(c, radiusAt(y) * grow, height, {0, y * half, 0}, {0, 0, 0}, body);
    };
    switch (t) {
        case TypeSkin::Builder:
            // The vest is open over a blue shirt; silver stripes round the middle and over the shoulders.
            s.Block(look.sleeve, {r * 0.55f, half * 1.4f, r * 0.2f}, {0, half * 0.2f, front * 0.95f});
            s.Block(look.top, {r * 0.05f, half * 1.2f, r * 0.22f}, {0, half * 0.1f, front * 1.05f});
            band(look.trim, -0.35f, half * 0.12f);
            band(look.trim, 0.05f, half * 0.12f);
            for (float side : {-1.0f, 1.0f}) {
                s.Block(look.trim, {r * 0.2f, half * 0.9f, r * 0.08f},
                        {side * r * 0.55f, half * 0.45f, front * 1.02f}, {0, 0, side * 6});
                s.Block(look.trim, {r * 0.2f, half * 0.9f, r * 0.08f},
                        {side * r * 0.55f, half * 0.45f, -front * 1.02f}, {0, 0, side * 6});
            }
            break;
        case TypeSkin::Lady:
            // A pearl necklace.
            // A pearl necklace on the chest, dipping in front.
            for (int i = -4; i <= 4; ++i) {
                float a = float(i) * 0.32f, f = 0.9f - 0.12f * std::cos(a);
                float rad = radiusAt(f), x = std::sin(a) * r * 0.55f;
                float z =
                    body.z * rad * std::sqrt(std::max(0.0f, 1 - (x / (body.x * rad)) * (x / (body.x * rad))));
                s.Ball(look.trim, {x, f * half, z + r * 0.03f}, Vector3(r * 0.09f));
            }
            band(Shade(look.top, 0.85f), -0.55f, half * 0.12f);
            break;
        case TypeSkin::Ninja: {
            // Crossed front of the jacket, and a sword across the back.
            s.Block(Shade(look.top, 1.35f), {r * 0.12f, half * 1.1f, r * 0.1f},
                    {r * 0.2f, half * 0.25f, front}, {0, 0, 30});
            Color steel = look.accent, grip = Color::Hex(0x5A2A1A);
            s.Limb(Color::Hex(0x2A1A14), r * 0.14f, r * 0.14f, half * 2.2f, {0, 0, -r * 1.0f}, {0, 0, 40});
            s.Disc(steel, r * 0.3f, r * 0.12f,
                   {-half * 0.9f * std::sin(0.7f), half * 0.9f * std::cos(0.7f), -r * 1.0f}, {0, 0, 40});
            s.Limb(grip, r * 0.12f, r * 0.12f, half * 0.5f,
                   {-half * 1.2f * std::sin(0.7f), half * 1.2f * std::cos(0.7f), -r * 1.0f}, {0, 0, 40});
            break;
        }
        case TypeSkin::Squid: {
            // A white zip and collar, and a number patch on the chest: "07".
            s.Block(look.trim, {r * 0.08f, half * 1.5f, r * 0.1f}, {0, half * 0.1f, front * 1.05f});
            band(look.trim, 0.92f, half * 0.12f, 1.15f);
            Vector3 patch{r * 0.5f, half * 0.35f, front * 1.08f};
            s.Block(look.trim, {r * 0.75f, r * 0.55f, r * 0.06f}, patch);
            // Digits of bars: w wide, h high, t thick; the viewer's left is the model's +x.
            const float w = r * 0.2f, h = r * 0.36f, t = r * 0.06f;
            auto bar = [&](float x, float y, float dx, float dy, float roll = 0) {
                s.Block(kInk, {dx, dy, t}, patch + Vector3(x, y, r * 0.04f), {0, 0, roll});
            };
            // 0: four sides.
            bar(r * 0.16f, h * 0.5f, w + t, t), bar(r * 0.16f, -h * 0.5f, w + t, t);
            bar(r * 0.16f - w * 0.5f, 0, t, h), bar(r * 0.16f + w * 0.5f, 0, t, h);
            // 7: the top and a stroke slanting down from its right end.
            bar(-r * 0.16f, h * 0.5f, w + t, t);
            bar(-r * 0.16f - w * 0.1f, -t * 0.3f, t, h * 1.02f, 14);
            break;
        }
        case TypeSkin::Poppy:
            // A round white collar.
            band(look.trim, 0.88f, half * 0.1f, 1.35f);
            for (float side : {-1.0f, 1.0f})
                s.Ball(look.accent, {side * r * 0.12f, half * 0.78f, front * 1.0f}, Vector3(r * 0.1f));
            break;
        case TypeSkin::Mogul:
            // A white shirt front with a red tie, lapels, a gold watch chain.
            s.Block(kWhite, {r * 0.55f, half * 0.9f, r * 0.15f}, {0, half * 0.5f, front * 0.95f});
            s.Block(look.trim, {r * 0.16f, half * 0.75f, r * 0.08f}, {0, half * 0.45f, front * 1.06f});
            s.Ball(look.trim, {0, half * 0.86f, front * 1.05f}, {r * 0.13f, r * 0.1f, r * 0.08f});
            for (float side : {-1.0f, 1.0f})
                s.Block(Shade(look.top, 1.3f), {r * 0.14f, half * 0.75f, r * 0.08f},
                        {side * r * 0.35f, half * 0.45f, front * 1.04f}, {0, 0, side * 14});
            for (int i = 0; i < 4; ++i)
                s.Ball(look.accent,
                       {-r * 0.3f - float(i) * r * 0.12f, -half * (0.1f + 0.02f * float(i * (3 - i))),
                        front * 1.02f},
                       Vector3(r * 0.05f));
            break;
        case TypeSkin::SpiderRed:
        case TypeSkin::SpiderBlack: {
            // Web lines: rings round the body and lines down it.
            for (float y : {-0.5f, -0.1f, 0.3f, 0.65f}) band(look.trim, y, half * 0.03f, 1.015f);
            // Lines down the front and back, in planes through the body's depth.
            for (float x : {-0.5f, 0.0f, 0.5f}) {
                float depth = body.z * r * 1.1f * std::sqrt(1 - x * x / 1.5f);
                s.Disc(look.trim, 1.0f, r * 0.03f, {x * r, -half * 0.05f, 0}, {90, 90, 0},
                       {depth * 1.04f, 1, half * 1.1f});
            }
            if (t == TypeSkin::SpiderRed)
                for (float side : {-1.0f, 1.0f})
                    s.Ball(look.sleeve, {side * r * 1.02f, -half * 0.2f, 0},
                           {r * 0.3f, half * 0.7f, r * 0.85f});
            break;
        }
        case TypeSkin::Thor:
            // Armour discs, and a red cape from the shoulders down the back.
            for (float x : {-0.4f, 0.4f})
                for (float y : {0.1f, 0.45f})
                    s.Ball(look.trim, {x * r, y * half, front * 1.03f}, {r * 0.22f, r * 0.22f, r * 0.08f});
            s.Block(look.accent, {r * 2.6f, half * 3.0f, r * 0.12f}, {0, -half * 0.6f, -r * 1.05f},
                    {8, 0, 0});
            for (float side : {-1.0f, 1.0f})
                s.Ball(look.trim, {side * r * 0.95f, half * 0.9f, front * 0.6f}, Vector3(r * 0.16f));
            break;
        case TypeSkin::DrStrange:
            // A red cloak with a high collar that stands behind the head, a gold brooch and belt.
            s.Block(look.trim, {r * 2.5f, half * 3.2f, r * 0.12f}, {0, -half * 0.7f, -r * 1.02f}, {6, 0, 0});
            s.Block(look.trim, {r * 1.6f, half * 1.1f, r * 0.1f}, {0, half * 1.35f, -r * 1.0f}, {-18, 0, 0});
            for (float side : {-1.0f, 1.0f})
                s.Block(look.trim, {r * 1.1f, half * 1.2f, r * 0.1f},
                        {side * r * 1.3f, half * 1.45f, -r * 0.3f}, {-12, side * 55, -side * 15});
            s.Disc(look.accent, r * 0.2f, r * 0.08f, {0, half * 0.75f, front * 1.05f}, {90, 0, 0});
            s.Disc(Shade(look.accent, 0.75f), r * 0.12f, r * 0.1f, {0, half * 0.75f, front * 1.08f},
                   {90, 0, 0});
            band(look.accent, -0.7f, half * 0.1f);
            break;
    }
}

void Hips(Shapes& s, const SkinLook& look, float length, float r) {
    const TypeSkin t = look.type;
    float half = length * 0.5f + r;  // along x, the hips' width
    float hy = r;                    // the hips' half height
    const Vector3 scale{half / r * 0.92f, 1, 0.85f};
    s.Lathe(look.pants,
            {{0, -hy * 1.05f},
             {r * 0.85f, -hy},
             {r * 1.05f, -hy * 0.3f},
             {r, hy * 0.7f},
             {r * 0.95f, hy},
             {0, hy * 1.02f}},
            {0, 0, 0}, scale);
    Vector3 belt{scale.x * r * 1.02f, 1, scale.z * r * 1.02f};
    switch (t) {
        case TypeSkin::Lady:
        case TypeSkin::Poppy: {
            // A flared skirt; the lady's reaches the knees.
            // Open at the hem; seen from below, its inside is in shade.
            float drop = t == TypeSkin::Lady ? 0.42f : 0.3f;
            Vector3 flare{scale.x, 1, 0.95f};
            s.Lathe(look.pants, {{r * 1.7f, -drop}, {r * 1.2f, 0}, {r * 1.0f, hy * 0.9f}}, {0, 0, 0}, flare,
                    {}, false);
            s.Lathe(Shade(look.pants, 0.45f), {{r * 0.98f, hy * 0.9f}, {r * 1.18f, 0}, {r * 1.68f, -drop}},
                    {0, 0, 0}, flare, {}, false);
            if (t == TypeSkin::Poppy)
                s.Lathe(look.trim, {{r * 1.73f, -drop}, {r * 1.73f, -drop}, {r * 1.6f, -drop + 0.035f}},
                        {0, 0, 0}, flare, {}, false);
            break;
        }
        case TypeSkin::Builder:
            s.Disc(Color::Hex(0x6B4423), 1.0f, hy * 0.3f, {0, hy * 0.6f, 0}, {0, 0, 0}, belt);
            s.Block(Color::Hex(0x8A5A2B), {r * 0.5f, r * 0.6f, r * 0.4f},
                    {half * 0.45f, -hy * 0.1f, r * 0.6f});
            s.Disc(Color::Hex(0xC9CED6), r * 0.12f, r * 0.1f, {-half * 0.4f, hy * 0.6f, r * 0.85f},
                   {90, 0, 0});
            break;
        case TypeSkin::Ninja:
            // A red sash knotted at the side.
            s.Disc(look.trim, 1.0f, hy * 0.4f, {0, hy * 0.55f, 0}, {0, 0, 0}, belt);
            s.Ball(look.trim, {half * 0.4f, hy * 0.55f, r * 0.75f}, Vector3(r * 0.25f));
            s.Block(look.trim, {r * 0.2f, r * 1.0f, r * 0.1f}, {half * 0.45f, -hy * 0.3f, r * 0.8f},
                    {0, 0, 10});
            break;
        case TypeSkin::Mogul:
        case TypeSkin::DrStrange:
        case TypeSkin::Thor:
            s.Disc(t == TypeSkin::Mogul ? kInk : Color::Hex(0x6B4423), 1.0f, hy * 0.28f, {0, hy * 0.6f, 0},
                   {0, 0, 0}, belt);
            s.Block(look.accent, {r * 0.4f, r * 0.3f, r * 0.1f}, {0, hy * 0.6f, scale.z * r * 1.02f});
            break;
        case TypeSkin::Squid:
            s.Disc(look.trim, 1.0f, hy * 0.15f, {0, hy * 0.75f, 0}, {0, 0, 0}, belt);
            break;
        case TypeSkin::SpiderRed:
        case TypeSkin::SpiderBlack:
            s.Disc(look.trim, 1.0f, hy * 0.05f, {0, hy * 0.5f, 0}, {0, 0, 0}, belt);
            break;
    }
}

// The side the part is on: +1 right, -1 left. In an arm's frame the palm (facing down with the
// arms out) is on -side in x; in a leg's frame +x is the model's right.
float SideOf(TypeBone bone) {
    return bone == TypeBone::Hand_Right_1 || bone == TypeBone::Hand_Right_2 ||
                   bone == TypeBone::Leg_Right_1 || bone == TypeBone::Leg_Right_2
               ? 1.0f
               : -1.0f;
}

void Hand(Shapes& s, const Color& c, float wrist, float side) {
    float palm = -side;
    Vector3 at{0, wrist, 0};
    s.Block(c, {0.045f, 0.085f, 0.08f}, at + Vector3(0, -0.035f, 0));
    // Fingers, curled a little toward the palm.
    s.Block(c, {0.038f, 0.06f, 0.074f}, at + Vector3(palm * 0.008f, -0.095f, 0), {0, 0, -palm * 18});
    // The thumb, on the forward side.
    s.Limb(c, 0.014f, 0.018f, 0.035f, at + Vector3(palm * 0.01f, -0.04f, 0.045f), {55, 0, 0});
}

void Arm(Shapes& s, const SkinLook& look, TypeBone bone, float length, float r) {
    const TypeSkin t = look.type;
    float side = SideOf(bone);
    bool upper = bone == TypeBone::Hand_Left_1 || bone == TypeBone::Hand_Right_1;
    if (upper) {
        s.Limb(look.sleeve, r * 0.85f, r * 1.05f, length);
        if (t == TypeSkin::Squid) s.Limb(look.trim, r * 0.2f, r * 0.2f, length, {side * r * 0.92f, 0, 0});
        if (t == TypeSkin::Poppy) s.Ball(look.top, {0, length * 0.35f, 0}, Vector3(r * 1.35f));
        if (t == TypeSkin::Builder || t == TypeSkin::Mogul)
            s.Disc(Shade(look.sleeve, 0.8f), r * 0.92f, r * 0.25f, {0, -length * 0.45f, 0});
        return;
    }
    s.Limb(look.forearm, r * 0.8f, r, length);
    // The elbow, round at any bend.
    s.Ball(look.forearm, {0, length * 0.5f + r * 0.9f, 0}, Vector3(r * 0.95f));
    float wrist = -length * 0.5f - r * 0.5f;
    Hand(s, look.hand, wrist, side);
    switch (t) {
        case TypeSkin::Squid:
            s.Limb(look.trim, r * 0.2f, r * 0.2f, length, {side * r * 0.85f, 0, 0});
            break;
        case TypeSkin::Thor:
            // Steel bracers, and the hammer in the right hand.
            s.Limb(Color::Hex(0xA8B0B8), r * 0.95f, r * 1.1f, length * 0.5f, {0, -length * 0.15f, 0});
            if (side > 0) {
                s.Limb(Color::Hex(0x6B4423), 0.018f, 0.018f, 0.28f, {0, wrist - 0.06f, 0.05f}, {90, 0, 0});
                s.Block(Color::Hex(0x9AA3AD), {0.11f, 0.2f, 0.13f}, {0, wrist - 0.06f, 0.25f});
            }
            break;
        case TypeSkin::Mogul:
            // White cuffs, and a black cane with a gold knob in the right hand.
            s.Disc(kWhite, r * 0.9f, r * 0.5f, {0, -length * 0.5f, 0});
            if (side > 0) {
                s.Limb(kInk, 0.014f, 0.014f, 0.75f, {0, wrist - 0.42f, 0.05f});
                s.Ball(look.accent, {0, wrist + 0.01f, 0.05f}, Vector3(0.028f));
            }
            break;
        case TypeSkin::SpiderRed:
        case TypeSkin::SpiderBlack:
            for (float y : {-0.3f, 0.1f}) s.Disc(look.trim, r * 0.97f, 0.006f, {0, y * length, 0});
            break;
        case TypeSkin::Builder:
        case TypeSkin::DrStrange:
            // Gauntlet cuffs.
            s.Limb(look.hand, r * 0.9f, r * 1.05f, length * 0.25f, {0, -length * 0.38f, 0});
            break;
        case TypeSkin::Ninja:
            for (float y : {-0.3f, -0.1f, 0.1f})
                s.Disc(Shade(look.forearm, 1.5f), r * 0.95f, r * 0.15f, {0, y * length, 0}, {8, 0, 0});
            break;
        case TypeSkin::Lady:
            s.Disc(look.accent, r * 0.9f, r * 0.3f, {0, -length * 0.42f, 0});
            break;
        case TypeSkin::Poppy:
            break;
    }
}

void Shoe(Shapes& s, const SkinLook& look, float ankle, float r) {
    const TypeSkin t = look.type;
    float y = ankle - r * 0.5f;
    switch (t) {
        case TypeSkin::Lady:
            // Heels: a pointed shoe raised at the back.
            s.Block(look.shoe, {0.09f, 0.05f, 0.18f}, {0, y + 0.01f, 0.05f}, {-12, 0, 0});
            s.Block(look.shoe, {0.03f, 0.07f, 0.03f}, {0, y - 0.02f, -0.03f});
            break;
        case TypeSkin::Builder:
        case TypeSkin::Thor:
            // Boots: chunky, with a sole.
            s.Block(look.shoe, {0.12f, 0.09f, 0.22f}, {0, y, 0.045f});
            s.Block(Shade(look.shoe, 0.55f), {0.125f, 0.025f, 0.23f}, {0, y - 0.045f, 0.045f});
            s.Limb(look.shoe, r * 1.05f, r * 1.1f, 0.06f, {0, ankle + 0.02f, 0});
            break;
        case TypeSkin::Squid:
            // White trainers with a dark sole.
            s.Block(look.shoe, {0.11f, 0.075f, 0.21f}, {0, y, 0.045f});
            s.Block(kInk, {0.115f, 0.022f, 0.215f}, {0, y - 0.04f, 0.045f});
            break;
        default:
            s.Block(look.shoe, {0.105f, 0.075f, 0.2f}, {0, y, 0.045f});
            s.Ball(look.shoe, {0, y - 0.005f, 0.12f}, {0.052f, 0.036f, 0.05f});
            break;
    }
}

void Leg(Shapes& s, const SkinLook& look, TypeBone bone, float length, float r) {
    const TypeSkin t = look.type;
    float side = SideOf(bone);
    bool upper = bone == TypeBone::Leg_Left_1 || bone == TypeBone::Leg_Right_1;
    bool skirt = t == TypeSkin::Lady || t == TypeSkin::Poppy;
    if (upper) {
        s.Limb(skirt ? look.skin : look.pants, r * 0.85f, r * 1.05f, length);
        if (t == TypeSkin::Squid) s.Limb(look.trim, r * 0.18f, r * 0.18f, length, {side * r * 0.92f, 0, 0});
        if (t == TypeSkin::SpiderRed) s.Disc(look.top, r * 1.0f, length * 0.25f, {0, -length * 0.35f, 0});
        return;
    }
    s.Limb(look.shin, r * 0.75f, r, length);
    s.Ball(look.shin, {0, length * 0.5f + r * 0.9f, 0}, Vector3(r * 1.05f));
    float ankle = -length * 0.5f;
    if (t == TypeSkin::Squid) s.Limb(look.trim, r * 0.16f, r * 0.16f, length, {side * r * 0.82f, 0, 0});
    if (t == TypeSkin::Ninja)
        for (float y : {-0.3f, -0.05f, 0.2f})
            s.Disc(Shade(look.shin, 1.3f), r * 0.95f, r * 0.2f, {0, y * length, 0}, {10, 0, 0});
    if (t == TypeSkin::Poppy) s.Disc(look.shin, r * 1.02f, r * 0.4f, {0, length * 0.2f, 0});
    if (t == TypeSkin::Thor || t == TypeSkin::Builder)
        s.Limb(look.shoe, r * 0.85f, r * 1.05f, length * 0.35f, {0, -length * 0.3f, 0});
    Shoe(s, look, ankle, r);
}

}  // namespace

namespace {

MeshPtr Build(const SkinLook& look, TypeBone bone, float length, float radius, bool low) {
    auto mesh = std::make_shared<Mesh>();
    Shapes s{*mesh, low};
    const TypeSkin skin = look.type;
    switch (bone) {
        case TypeBone::Skull:
            Head(s, look, radius);
            break;
        case TypeBone::Ribs:
            Torso(s, look, length, radius);
            break;
        case TypeBone::Pelvic:
            Hips(s, look, length, radius);
            break;
        case TypeBone::Hand_Left_1:
        case TypeBone::Hand_Left_2:
        case TypeBone::Hand_Right_1:
        case TypeBone::Hand_Right_2:
            Arm(s, look, bone, length, radius);
            break;
        case TypeBone::Leg_Left_1:
        case TypeBone::Leg_Left_2:
        case TypeBone::Leg_Right_1:
        case TypeBone::Leg_Right_2:
            Leg(s, look, bone, length, radius);
            break;
    }
    mesh->name = std::string("Skin_") + std::string(EnumName(skin)) + "_" + std::string(EnumName(bone));
    if (low) mesh->name += " (Low)";
    mesh->RecalculateBounds();
    return mesh;
}

uint32_t CrackSeed(TypeBone bone) {
    return uint32_t(bone) * 31u + 5u;
}

}  // namespace

MeshPtr Piece(const SkinLook& look, TypeBone bone, float length, float radius) {
    MeshPtr mesh = Build(look, bone, length, radius, false);
    Primitives::AddCrackBlendShapes(*mesh, 3, CrackSeed(bone), radius * 0.12f);
    return mesh;
}

MeshPtr LowDetailPiece(const Mesh& full, const SkinLook& look, TypeBone bone, float length, float radius) {
    MeshPtr mesh = Build(look, bone, length, radius, true);
    full.PrepareUpload();
    Primitives::AddCrackBlendShapes(*mesh, full, 3, CrackSeed(bone), radius * 0.12f);
    return mesh;
}

MeshPtr XRayBone(TypeBone bone, float length, float r) {
    auto mesh = std::make_shared<Mesh>();
    Shapes s{*mesh};
    const Color ivory = Color::Hex(0xF4F0E2), socket = Color::Hex(0x28303C);
    switch (bone) {
        case TypeBone::Skull:
            s.Ball(ivory, {0, r * 0.08f, 0}, Vector3(r * 0.78f, r * 0.82f, r * 0.82f));
            s.Block(ivory, {r * 0.9f, r * 0.45f, r * 0.9f}, {0, -r * 0.55f, r * 0.12f});
            for (float side : {-1.0f, 1.0f})
                s.Ball(socket, {side * r * 0.3f, r * 0.05f, r * 0.66f}, {r * 0.2f, r * 0.2f, r * 0.1f});
            break;
        case TypeBone::Ribs:
            s.Limb(ivory, r * 0.12f, r * 0.12f, length + r);
            for (int i = 0; i < 4; ++i) {
                float y = -length * 0.35f + float(i) * length * 0.26f;
                s.Disc(ivory, r * 0.85f - float(i == 0) * r * 0.1f, r * 0.09f, {0, y, r * 0.1f}, {0, 0, 0},
                       {1.1f, 1, 0.8f});
            }
            break;
        case TypeBone::Pelvic:
            s.Ball(ivory, {0, 0, 0}, Vector3(r * 0.9f) * Vector3(1.4f, 0.55f, 0.8f));
            break;
        default:
            s.Limb(ivory, r * 0.3f, r * 0.3f, length);
            for (float e : {-0.5f, 0.5f}) s.Ball(ivory, {0, e * length, 0}, Vector3(r * 0.45f));
            break;
    }
    mesh->name = "XRayBone_" + std::string(EnumName(bone));
    mesh->RecalculateBounds();
    Primitives::AddCrackBlendShapes(*mesh, 3, uint32_t(bone) * 17u + 3u, r * 0.08f);
    return mesh;
}

MeshPtr XRayShell(TypeBone bone, float length, float r) {
    auto mesh = std::make_shared<Mesh>();
    Shapes s{*mesh};
    if (bone == TypeBone::Skull)
        s.Ball(Color::White(), {0, 0, 0}, Vector3(r * 1.02f));
    else
        s.Limb(Color::White(), r * 1.02f, r * 1.02f, length, {0, 0, 0}, {0, 0, 0},
               bone == TypeBone::Ribs     ? Vector3(1.12f, 1, 0.78f)
               : bone == TypeBone::Pelvic ? Vector3(1.25f, 1, 0.85f)
                                          : Vector3(1.0f));
    mesh->name = "XRayShell_" + std::string(EnumName(bone));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace rd::SkinModel
