/*
 * Turns level data into objects in two forms: a playable level with colliders, door triggers and
 * scripts, and a look that is drawn but has no game logic. Both describe a piece through a
 * LevelPrimitive, from which the renderer and, for play, the collider are made. The mattress and
 * door label come from shared helpers, so they sit in the same place in both forms. The look also
 * hands back its moving pieces so that the caller can place them.
 */
#include "level/DoorBonus.h"
#include "level/GameLevel.h"
#include "level/LevelPhysics.h"
#include "level/LevelPrimitive.h"
#include "level/LevelVisuals.h"
#include "level/Tag.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/CharacterRig.h"
#include "player/SpringMattress.h"
#include "scenes/builders/SceneBuilders.h"
#include "util/MoveBetweenTwoPoint.h"

namespace rd::SceneBuilders {
namespace {

// Creates one playable piece. The primitive's fields must be complete before the collider and
// renderer calls, since both take their input from it.
GameObject* Primitive(const PrimitiveData& p, Transform* parent) {
    GameObject* go = GameObject::Create(p.name, parent);
    go->transform().SetLocalPosition(p.position);
    go->transform().SetLocalEulerAngles(p.rotation);
    go->SetLayer(p.layer);
    go->SetTag(p.tag);
    auto* primitive = go->AddComponent<LevelPrimitive>();
    primitive->shape = p.shape;
    primitive->size = p.size;
    primitive->material = p.material;
    primitive->isTrigger = p.isTrigger;
    primitive->isStatic = p.isStatic;
    primitive->hasCollider = p.hasCollider;
    LevelPhysics::AddCollider(*go, *primitive);
    LevelVisuals::AddRenderer(*go, *primitive);
    // Scenery is only drawn: it keeps no primitive, so nothing takes it for level geometry.
    if (!p.hasCollider) Destroy(primitive);
    return go;
}

// A prop that shuttles between its position and `moveTo`: the two ends are empty markers.
void AddShuttle(GameObject& prop, const PrimitiveData& p, Transform* parent) {
    // The markers are siblings of the moving prop, not its children; as children they would travel
    // with it and the ends would never be reached. A prop at x 0 with moveTo at x 4 gets markers
    // at 0 and 4.
    GameObject* a = GameObject::Create(p.name + "_From", parent);
    a->transform().SetLocalPosition(p.position);
    GameObject* b = GameObject::Create(p.name + "_To", parent);
    // moveTo is optional and is read here unchecked, so callers must test it first, as BuildLevel
    // does.
    b->transform().SetLocalPosition(*p.moveTo);
    auto* shuttle = prop.AddComponent<MoveBetweenTwoPoint>();
    shuttle->_point1 = &a->transform();
    shuttle->_point2 = &b->transform();
    shuttle->_timeMove = p.moveTime;
}

/// A piece drawn only: the primitive that gives the renderer its shape goes again at once.
GameObject* LookOf(const PrimitiveData& p, Transform* parent) {
    // Layer and tag from the data are left out on purpose here: they serve the game's checks,
    // which a drawn copy takes no part in.
    GameObject* go = GameObject::Create(p.name, parent);
    go->transform().SetLocalPosition(p.position);
    go->transform().SetLocalEulerAngles(p.rotation);
    auto* primitive = go->AddComponent<LevelPrimitive>();
    primitive->shape = p.shape;
    primitive->size = p.size;
    primitive->material = p.material;
    primitive->isTrigger = p.isTrigger;
    primitive->isStatic = p.isStatic;
    primitive->hasCollider = false;
    LevelVisuals::AddRenderer(*go, *primitive);
    Destroy(primitive);
    return go;
}

// The pad as a static, solid box. The list fills PrimitiveData by position: name, shape, position,
// rotation, size, material, layer, tag, isTrigger, isStatic; the remaining fields keep their
// defaults.
PrimitiveData MattressPad(const MattressData& m) {
    return {"Mattress", PrimitiveShape::Box, m.position, Vector3(0.0f), m.size, "Mattress",
            0,          "Untagged",          false,      true};
}

// A door's value, on the door's face above the flight line, so it reads before the character
// gets there.
Text* DoorLabel(const DoorData& d, Transform& root) {
    GameObject* label = GameObject::Create("Label", &root);
    // Measured from the door's centre: up by a fifth of its height and 0.1 in front of its -z
    // face, so the text doesn't sink into the glass. A door of size (3, 4, 0.2) gets an offset of
    // (0, 0.8, -0.2). The label hangs from the level root, which is why the door's position is
    // added.
    label->transform().SetLocalPosition(d.position + Vector3(0, d.size.y * 0.2f, -d.size.z * 0.5f - 0.1f));
    return label->AddComponent<Text>();
}

}  // namespace

// Appends to props without clearing it, in the order of level.primitives. The caller should pass
// an empty list if indexes are to match the moving pieces.
GameObject* BuildLevelLook(const LevelSceneData& level, Transform* parent, std::vector<Transform*>& props) {
    GameObject* root = GameObject::Create(level.name + "_Look", parent);
    LevelVisuals::AddEnvironment(*root, level.look);
    GameObject* geometry = GameObject::Create("Geometry", &root->transform());
    GameObject* moving = GameObject::Create("Props", &root->transform());
    for (const PrimitiveData& p : level.primitives) {
        // The game keeps apart exactly the moving pieces that have a collider.
        const bool prop = !p.isStatic && p.hasCollider;
        GameObject* go = LookOf(p, prop ? &moving->transform() : &geometry->transform());
        if (prop) props.push_back(&go->transform());
    }
    for (const DoorData& d : level.doors) {
        GameObject* doorGo = GameObject::Create(d.name, &root->transform());
        doorGo->transform().SetLocalPosition(d.position);
        // The door's colour follows its kind; the component goes with the primitive.
        auto* door = doorGo->AddComponent<DoorBonus>();
        // Must be set before LookOf below, because the glass renderer takes its colour from the
        // door's kind while it is being made.
        door->_typeBonus = d.type;
        PrimitiveData glass{"Glass", PrimitiveShape::Box, Vector3(0.0f), Vector3(0.0f), d.size, "DoorGlass",
                            0,       "Untagged",          true,          true};
        LookOf(glass, &doorGo->transform());
        Destroy(door);
        Text* text = DoorLabel(d, root->transform());
        // Builds the sign in front of the number: Multiple with 3 reads "x3", Add with 5 reads
        // "+5", and a kind not named here falls through to minus. The two escaped bytes are the
        // division sign in UTF-8.
        const char* symbol = d.type == TypeBonus::Multiple ? "x"
                             : d.type == TypeBonus::Divide ? "\xC3\xB7"
                             : d.type == TypeBonus::Add    ? "+"
                                                           : "-";
        // Written here because the door component is already gone; in BuildLevel the label is
        // handed to the door instead.
        text->SetText(symbol + std::to_string(d.value));
        LevelVisuals::AddDoorLabel(text->gameObject());
    }
    if (level.mattress) {
        const PrimitiveData pad = MattressPad(*level.mattress);
        LookOf(pad, &root->transform());
    }
    return root;
}

void BuildLevel(Scene&, const LevelSceneData& level) {
    GameObject* root = GameObject::Create(level.name);
    auto* gameLevel = root->AddComponent<GameLevel>();
    // An empty marker child, so the spawn point is given in the level's local space.
    GameObject* spawn = GameObject::Create("SpawnPoint", &root->transform());
    spawn->transform().SetLocalPosition(level.spawnPoint);
    gameLevel->_spawnPoint = &spawn->transform();
    LevelVisuals::AddEnvironment(*root, level.look);

    // Static pieces are batched under Geometry; moving props stay apart so they keep moving.
    GameObject* geometry = GameObject::Create("Geometry", &root->transform());
    GameObject* props = GameObject::Create("Props", &root->transform());
    for (const PrimitiveData& p : level.primitives) {
        GameObject* go = Primitive(p, p.isStatic ? &geometry->transform() : &props->transform());
        if (p.moveTo) AddShuttle(*go, p, &props->transform());
    }

    for (const DoorData& d : level.doors) {
        GameObject* doorGo = GameObject::Create(d.name, &root->transform());
        doorGo->transform().SetLocalPosition(d.position);
        auto* door = doorGo->AddComponent<DoorBonus>();
        door->_typeBonus = d.type;
        door->_value = d.value;
        // The zero position is relative to the door object, which already stands at d.position;
        // repeating it here would shift the trigger twice. The trigger flag lets characters pass
        // through, and the tag marks what they touched.
        PrimitiveData trigger{
            "Trigger", PrimitiveShape::Box, Vector3(0.0f), Vector3(0.0f), d.size, "DoorGlass",
            0,         Tag::DoorBonus,      true,          true};
        Primitive(trigger, &doorGo->transform());
        door->_tmp = DoorLabel(d, root->transform());
        LevelVisuals::AddDoorLabel(door->_tmp->gameObject());
    }

    if (level.mattress) {
        const PrimitiveData pad = MattressPad(*level.mattress);
        GameObject* mattress = Primitive(pad, &root->transform());
        // The playable mattress gets an animator and its script on top of the shared pad; the look
        // stops at the drawn box.
        mattress->AddComponent<Animator>()->SetController(CharacterRig::MattressController());
        mattress->AddComponent<SpringMattress>();
    }
}

}  // namespace rd::SceneBuilders
