/*
 * Registers a callback that assembles a replay scene on demand under the root object it is given.
 * The callback looks up the recorded level first and gives back null when there is none. Otherwise
 * it opens a build scope, adds the viewer component, and fills that component's fields from the
 * level's look, the puppet, the camera and the canvas before closing the scope. The recorded track
 * supplies the level, skin and field of view. Stage and puppet go on separate layers, and the
 * viewer holds pointers into both.
 */
#include "scenes/builders/ReplayStage.h"

#include <string>

#include "base/EnumNames.h"
#include "level/Constrains.h"
#include "meta/PlayerSkin.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/CharacterRig.h"
#include "player/CharacterVisuals.h"
#include "player/RagdollControl.h"
#include "replay/ReplayViewer.h"
#include "scenes/builders/SceneBuilders.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "scenes/builders/ui/UIKit.h"

namespace rd::SceneBuilders {
namespace {

/// The scene of a 0-based level, as the level catalogue picks it.
const LevelSceneData* LevelOf(const GameData& data, int level) {
    // Levels past the last group wrap round to the first, while the place inside a group does not
    // wrap. With a group size of 5 and two groups, level 12 becomes group 2 % 2 = 0, index 2. A
    // group with too few levels, or a scene name absent from levelScenes, gives null.
    if (data.levelGroups.empty() || level < 0) return nullptr;
    const LevelGroupData& group =
        data.levelGroups[size_t(level / Constrains::CountLevelPerGroup) % data.levelGroups.size()];
    const size_t index = size_t(level % Constrains::CountLevelPerGroup);
    if (index >= group.levels.size()) return nullptr;
    auto it = data.levelScenes.find(group.levels[index].scene);
    return it == data.levelScenes.end() ? nullptr : &it->second;
}

void SetLayers(Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (int i = 0; i < t.childCount(); ++i) SetLayers(*t.GetChild(i), layer);
}

// Depth first, starting with `t` itself, so the first match in child order wins if a name occurs
// twice.
Transform* FindPart(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (int i = 0; i < t.childCount(); ++i)
        if (Transform* found = FindPart(*t.GetChild(i), name)) return found;
    return nullptr;
}

/// The character model posed by the viewer: every body part's transform, none of its physics.
void BuildPuppet(ReplayViewer& viewer, GameObject& root, const GameData& data, int skin) {
    GameObject* go = GameObject::Create("Puppet", &root.transform());
    RagdollControl* ragdoll = CharacterRig::BuildModel(*go, data.character, false);
    GameObject& model = ragdoll->gameObject();
    CharacterVisuals::Build(model);
    // `model` was fetched through the ragdoll above because the ragdoll component itself is
    // destroyed here; the steps below must use `model` only.
    for (Joint* j : model.GetComponentsInChildren<Joint>(true)) Destroy(j);
    for (Collider* c : model.GetComponentsInChildren<Collider>(true)) Destroy(c);
    for (Rigidbody* b : model.GetComponentsInChildren<Rigidbody>(true)) Destroy(b);
    Destroy(ragdoll);
    // The viewer writes the part transforms itself, and a running animator would drive the same
    // ones.
    if (auto* animator = model.GetComponent<Animator>()) Destroy(animator);
    // The recorded skin, not the one the player wears now.
    if (auto* skins = model.GetComponent<PlayerSkin>()) {
        skins->SetEnabled(false);
        skins->ShowSkin(TypeSkin(skin));
    }
    // Reads the layer each renderer was given by CharacterVisuals, so this has to follow that
    // call. X-ray renderers keep a layer of their own, apart from the rest of the puppet.
    for (Renderer* r : model.GetComponentsInChildren<Renderer>(true))
        r->gameObject().SetLayer(r->gameObject().layer() == CharacterVisuals::kXRayLayer
                                     ? ReplayViewer::kPuppetXRayLayer
                                     : ReplayViewer::kPuppetLayer);
    // The bone number is the index in both `_parts` and `_pieces`, and its enum name must equal
    // the part's object name. A bone without a matching object keeps a null part and no pieces, so
    // readers have to allow for null.
    for (int b = 0; b < ViewTrack::kBones; ++b) {
        Transform* part = FindPart(model.transform(), std::string(EnumName(TypeBone(b))));
        viewer._parts[size_t(b)] = part;
        if (!part) continue;
        // The part's own pieces (its children's belong to them).
        for (int i = 0; i < part->childCount(); ++i)
            if (auto* piece = part->GetChild(i)->gameObject().GetComponent<SkinnedMeshRenderer>())
                viewer._pieces[size_t(b)].emplace_back(piece);
    }
}

ReplayViewer* BuildViewer(GameObject& root, const ViewTrack& track, const GameData& data) {
    // Checked before anything is created or the build scope opened, so a failed lookup leaves
    // `root` untouched and needs no clean-up.
    const LevelSceneData* level = LevelOf(data, track.level);
    if (!level) return nullptr;
    // Holds back the components' waking until the fields below are set. Any new early return after
    // this point must call EndBuild first.
    Engine::I()->BeginBuild();
    auto* viewer = root.AddComponent<ReplayViewer>();
    std::vector<Transform*> props;
    GameObject* stage = BuildLevelLook(*level, &root.transform(), props);
    // Only the stage's subtree is changed; the puppet is a sibling under `root` and picks its own
    // layers.
    SetLayers(stage->transform(), ReplayViewer::kStageLayer);
    viewer->_stage = &stage->transform();
    // Keeps the level-file order, which is how the track's prop data is matched to these
    // transforms.
    for (Transform* p : props) viewer->_props.emplace_back(p);
    if (Transform* mattress = stage->transform().Find("Mattress")) viewer->_mattress = mattress;
    for (Renderer* r : stage->GetComponentsInChildren<Renderer>(true))
        if (const MaterialPtr& m = r->sharedMaterial();
            m && m->shader() && m->shader()->kind() == ShaderKind::CutoutWall)
            viewer->_cutouts.emplace_back(r);
    BuildPuppet(*viewer, root, data, track.skin);

    GameObject* cameraGo = GameObject::Create("ReplayCamera", &root.transform());
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 1500;
    camera->fieldOfView = track.fieldOfView;
    // Over anything else that might still draw.
    camera->depth = 50;
    viewer->_camera = camera;

    GameObject* canvasGo = GameObject::Create<RectTransform>("ReplayCanvas", &root.transform());
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->sortingOrder = 100;
    viewer->_canvas = canvas;
    uikit::Kit kit(data.uiStyle);
    ui::LayoutReplayViewer(*viewer, &canvasGo->transform(), kit, track);
    Engine::I()->EndBuild();
    return viewer;
}

}  // namespace

// The callback holds its own shared pointer, so the game data stays alive for viewers built long
// after this returns.
void InstallReplayViewer(std::shared_ptr<const GameData> data) {
    ReplayViewer::SetBuilder(
        [data](GameObject& root, const ViewTrack& track) { return BuildViewer(root, track, *data); });
}

}  // namespace rd::SceneBuilders
