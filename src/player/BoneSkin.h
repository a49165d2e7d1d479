#pragma once
// What a bone's break display needs from one skin piece; the renderer that draws the piece
// implements it (the character visuals fill PlayerBone::_renders with them).
namespace rd {

class Transform;

class IBoneSkin {
public:
    virtual ~IBoneSkin() = default;
    virtual Transform& SkinTransform() = 0;
    virtual int BlendShapeCount() const = 0;
    /// Weight 0..100 of a blend shape of the shared mesh.
    virtual void SetBlendShapeWeight(int index, float weight) = 0;
    /// A float of the piece's own material instance ("_Fill").
    virtual void SetMaterialFloat(const char* property, float value) = 0;
};

}  // namespace rd
