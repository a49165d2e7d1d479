/*
 * Turns the JSON files of a data folder into plain structs, rejecting bad values as they are read.
 * GameData::Load drives it: prices and layers come first, then skins, then the level catalogue,
 * whose entries decide which level scenes are read and what each must contain, and finally
 * characters, rewards, audio, effects and interface style. Small helpers above it convert one
 * DataNode each and call Fail on that node, so an error points at the exact field. The code after
 * a Fail relies on it not returning. UiStyleData is the exception to failing early: its names are
 * looked up later, and a missing one is logged and replaced by a fallback.
 */
#include "scenes/GameData.h"

#include <algorithm>

#include "base/EnumText.h"
#include "level/Tag.h"
#include "platform/core/Log.h"
#include "scenes/DataFile.h"

namespace rd {
namespace {

// Reads a colour given as four numbers, alpha included. The size check comes first so that At
// never goes past a shorter list.
Color ColorOf(const DataNode& node) {
    if (node.Size() != 4) node.Fail("expected [r, g, b, a]");
    return {node.At(0).Float(), node.At(1).Float(), node.At(2).Float(), node.At(3).Float()};
}

// "#RRGGBB" or "#RRGGBBAA".
Color HexColorOf(const DataNode& node) {
    std::string text = node.String();
    bool ok = text.size() == 7 || text.size() == 9;
    // Checking every character up front matters because stoul would stop quietly at the first
    // non-hex character, or throw its own error without the field's name.
    ok = ok && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) node.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    uint32_t v = uint32_t(std::stoul(text.substr(1), nullptr, 16));
    if (text.size() == 7) return Color::Hex(v);
    // Nine characters mean the lowest byte is alpha and the colour sits above it. "#11223380"
    // parses to 0x11223380; shifting by 8 leaves 0x112233, and 0x80 gives alpha 128/255, about
    // 0.5. Eight hex digits just fit in 32 bits, so the cast loses nothing.
    return Color::Hex(v >> 8, float(v & 0xFF) / 255.0f);
}

// ease has no value until ParseEase succeeds, so the return is only valid because Fail leaves the
// function.
Ease EaseOf(const DataNode& node) {
    std::string text = node.String();
    Ease ease;
    if (!ParseEase(text, ease)) node.Fail("\"" + text + "\" is not an ease name");
    return ease;
}

// The tags PrimitiveOf accepts, including its own default "Untagged". A new tag has to be added
// here as well, or a level that uses it is refused.
const char* kTags[] = {"Untagged",     Tag::Player,         Tag::StartGround,
                       Tag::EndGround, Tag::FinalPlane,     Tag::FinishEnteredTrigger,
                       Tag::DoorBonus, Tag::WheelBonusItem, Tag::HideObject,
                       Tag::Bouncer};

// Far beyond any level, yet small enough that a fall, a camera move or a tween across it ends.
constexpr float kWorldExtent = 5000.0f;
// Upper bound for each full extent of a piece, inclusive; PieceSize applies it to doors and the
// mattress too.
constexpr float kLargestPiece = 2000.0f;
// LoadLevelScene passes this as the limit of WorldPoint, so it bounds x and z of the spawn point
// as well as its height, in both directions.
constexpr float kHighestSpawn = 1000.0f;

// The limit is inclusive and symmetric: with the default, 5000 and -5000 pass while 5001 fails on
// whichever axis holds it. Callers needing a tighter box pass their own limit.
Vector3 WorldPoint(const DataNode& n, float limit = kWorldExtent) {
    Vector3 v = n.Vec3();
    if (std::abs(v.x) > limit || std::abs(v.y) > limit || std::abs(v.z) > limit)
        n.Fail("every coordinate must be from -" + std::to_string(int(limit)) + " to " +
               std::to_string(int(limit)));
    return v;
}

Vector3 PieceSize(const DataNode& n) {
    Vector3 v = n.Vec3();
    // Written as a negated "all above 0" so that a NaN, for which every comparison is false, fails
    // too. Zero is refused as well, so no piece can be flat.
    if (!(v.x > 0 && v.y > 0 && v.z > 0)) n.Fail("every extent must be above 0");
    if (v.x > kLargestPiece || v.y > kLargestPiece || v.z > kLargestPiece)
        n.Fail("every extent must be at most " + std::to_string(int(kLargestPiece)));
    return v;
}

// Builds one piece of a level. Name, shape, position, size and material are required; the rest
// fall back to defaults. Checks that involve two fields run after both are read, and "move" comes
// last because it overrides "static".
PrimitiveData PrimitiveOf(const DataNode& n) {
    n.AllowOnly({"name", "shape", "position", "rotation", "size", "material", "layer", "tag", "trigger",
                 "static", "collider", "move"});
    PrimitiveData p;
    p.name = n["name"].String();
    std::string shape = n["shape"].String();
    if (shape == "box")
        p.shape = PrimitiveShape::Box;
    else if (shape == "ramp")
        p.shape = PrimitiveShape::Ramp;
    else if (shape == "cylinder")
        p.shape = PrimitiveShape::Cylinder;
    else
        n["shape"].Fail("expected box, ramp or cylinder");
    p.position = WorldPoint(n["position"]);
    p.rotation = n.Vec3("rotation", Vector3(0.0f));
    p.size = PieceSize(n["size"]);
    p.material = n["material"].String();
    p.layer = n.Has("layer") ? n["layer"].IntIn(0, 31) : 0;
    p.tag = n.String("tag", "Untagged");
    // Compares text, not pointers, since p.tag is a std::string. A misspelt tag would otherwise
    // load and simply never match in the finish check of GameData::Load.
    if (std::none_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return p.tag == t; }))
        n["tag"].Fail("\"" + p.tag + "\" is not a tag of the game");
    p.isTrigger = n.Bool("trigger", false);
    p.isStatic = n.Bool("static", true);
    p.hasCollider = n.Bool("collider", true);
    // Triggers and tags matter through contact, which needs a collider. This also means a finish
    // trigger accepted by GameData::Load is sure to have one.
    if (!p.hasCollider && (p.isTrigger || p.tag != "Untagged"))
        n["collider"].Fail("a piece without a collider can be neither a trigger nor tagged");
    if (n.Has("move")) {
        DataNode move = n["move"];
        move.AllowOnly({"to", "time"});
        p.moveTo = WorldPoint(move["to"]);
        p.moveTime = move["time"].Float();
        // The time is for one way and must be above 0, as a trip of zero seconds has no speed. 600
        // itself is accepted.
        if (!(p.moveTime > 0) || p.moveTime > 600)
            move["time"].Fail("expected seconds above 0 and at most 600");
        // A moving piece can't be static, so this wins even over an explicit "static": true.
        p.isStatic = false;
    }
    return p;
}

// Takes the value's own node, so the key is required. The upper bound is inclusive, and the
// negated test refuses NaN along with zero and negatives.
float PositiveFloat(const DataNode& n, float hi = 1e6f) {
    float v = n.Float();
    if (!(v > 0) || v > hi) n.Fail("expected a number above 0 and at most " + std::to_string(int(hi)));
    return v;
}

// Takes the parent node and a key, unlike PositiveFloat, because the key may be absent. Callers
// pass the field's current value as fallback, so an absent key keeps the default set in the
// struct. The fallback itself is not range-checked.
float NonNegativeFloat(const DataNode& n, float fallback, const std::string& key) {
    if (!n.Has(key)) return fallback;
    float v = n[key].Float();
    if (!(v >= 0) || v > 1e6f) n[key].Fail("expected a number from 0 to 1000000");
    return v;
}

Vector3 UnitAxis(const DataNode& n) {
    Vector3 v = n.Vec3();
    // Normalising divides by the length, so an axis of almost no length is refused first. An axis
    // of any other length is fine: (0, 0, 2) becomes (0, 0, 1).
    if (!(glm::length(v) > 1e-4f)) n.Fail("expected a non-zero axis");
    return glm::normalize(v);
}

}  // namespace

// Fills the ragdoll parts, the walking controller and the bonus flight settings from one file.
// Parts are handled strictly in file order, since each one looks up its parent among those already
// stored in c.parts.
CharacterData GameData::LoadCharacters(const std::string& folder) {
    const std::string file = "characters.json";
    nlohmann::json json = DataNode::Load(folder, file);
    DataNode root(json, file, "");
    CharacterData c;
    DataNode rig = root["Rig"];
    c.drag = NonNegativeFloat(rig, c.drag, "Drag");
    c.angularDrag = NonNegativeFloat(rig, c.angularDrag, "AngularDrag");
    DataNode parts = rig["Parts"];
    // The exact count works together with the duplicate check below: eleven entries with no bone
    // repeated leave no room for a bone to be missing.
    if (parts.Size() != 11) parts.Fail("expected 11 parts, one per TypeBone");
    for (size_t i = 0; i < parts.Size(); ++i) {
        DataNode n = parts.At(i);
        RigPartData part;
        part.bone = EnumOf<TypeBone>(n["Bone"]);
        for (const RigPartData& other : c.parts)
            if (other.bone == part.bone) n["Bone"].Fail("\"" + EnumName(part.bone) + "\" is listed twice");
        std::string parent = n.String("Parent", "");
        // Index 0 must be the root. Every later part needs a parent, so the parts form a single
        // tree.
        if (i == 0) {
            if (part.bone != TypeBone::Pelvic || !parent.empty())
                n.Fail("the first part is the root: Pelvic, no Parent");
        } else {
            // Only parts already stored are searched, so a parent's index is always lower than its
            // child's and no cycle can form. If the file lists Pelvic and then a part whose Parent
            // is Pelvic, that part gets parent 0. The test after the loop counts on parent
            // starting out negative.
            for (size_t k = 0; k < c.parts.size(); ++k)
                if (EnumName(c.parts[k].bone) == parent) part.parent = int(k);
            if (part.parent < 0) n["Parent"].Fail("\"" + parent + "\" is not a part listed before this one");
        }
        part.position = n["Position"].Vec3();
        part.mass = PositiveFloat(n["Mass"], 1000);
        part.radius = PositiveFloat(n["Radius"], 10);
        part.height = PositiveFloat(n["Height"], 10);
        // Equality passes: a radius of 0.1 needs a height of at least 0.2.
        if (part.height < 2 * part.radius) n["Height"].Fail("must be at least twice the radius");
        std::string dir = n["Direction"].String();
        if (dir == "x")
            part.direction = 0;
        else if (dir == "y")
            part.direction = 1;
        else if (dir == "z")
            part.direction = 2;
        else
            n["Direction"].Fail("expected x, y or z");
        part.center = n.Vec3("Center", Vector3(0.0f));
        // The root hangs from nothing, so it has no mass ratio to check and its "Joint" is not
        // read.
        if (part.parent >= 0) {
            const RigPartData& up = c.parts[size_t(part.parent)];
            // Compares the heavier with the lighter, so it doesn't matter which one is the parent.
            // Masses 12 and 3 pass, 13 and 3 fail. Changing one part's mass can therefore break
            // the check against its parent and against each of its children.
            if (std::max(up.mass, part.mass) > 4 * std::min(up.mass, part.mass))
                n["Mass"].Fail("linked parts must be within a factor of 4 of each other");
            DataNode j = n["Joint"];
            std::string type = j["Type"].String();
            part.axis = UnitAxis(j["Axis"]);
            // The type decides which keys are read: a hinge uses one axis with a Min and Max
            // angle, a cone adds a second axis, a twist range and two swing limits.
            if (type == "Hinge") {
                part.hinge = true;
                part.hingeMin = j["Min"].Float();
                part.hingeMax = j["Max"].Float();
                // With Min <= Max established, testing Min against -180 and Max against 180 is
                // enough to keep both inside the range.
                if (!(part.hingeMin <= part.hingeMax) || part.hingeMin < -180 || part.hingeMax > 180)
                    j.Fail("expected -180 <= Min <= Max <= 180");
            } else if (type == "Cone") {
                part.swingAxis = UnitAxis(j["SwingAxis"]);
                DataNode twist = j["Twist"];
                if (twist.Size() != 2) twist.Fail("expected [low, high]");
                part.twistLow = twist.At(0).Float();
                part.twistHigh = twist.At(1).Float();
                if (!(part.twistLow <= part.twistHigh) || part.twistLow < -180 || part.twistHigh > 180)
                    twist.Fail("expected -180 <= low <= high <= 180");
                part.swing1 = j["Swing1"].Float();
                part.swing2 = j["Swing2"].Float();
                if (!(part.swing1 >= 0 && part.swing1 <= 180)) j["Swing1"].Fail("expected 0 to 180 degrees");
                if (!(part.swing2 >= 0 && part.swing2 <= 180)) j["Swing2"].Fail("expected 0 to 180 degrees");
            } else {
                j["Type"].Fail("expected Cone or Hinge");
            }
        }
        c.parts.push_back(part);
    }

    DataNode walker = root["Walker"];
    c.controllerHeight = PositiveFloat(walker["Height"], 10);
    c.controllerRadius = PositiveFloat(walker["Radius"], 10);
    if (c.controllerHeight < 2 * c.controllerRadius)
        walker["Height"].Fail("must be at least twice the radius");
    // StepOffset and SlopeLimit are optional and keep CharacterData's defaults, while Height,
    // Radius and SpeedMove must be present.
    c.stepOffset = NonNegativeFloat(walker, c.stepOffset, "StepOffset");
    c.slopeLimit = NonNegativeFloat(walker, c.slopeLimit, "SlopeLimit");
    c.speedMove = PositiveFloat(walker["SpeedMove"], 100);
    c.speedMoveFall = NonNegativeFloat(walker, c.speedMoveFall, "SpeedMoveFall");
    c.speedChangeVelFall = NonNegativeFloat(walker, c.speedChangeVelFall, "SpeedChangeVelFall");
    // NonNegativeFloat allows up to a million, so the upper end of the blend needs its own check.
    if (c.speedChangeVelFall > 1) walker["SpeedChangeVelFall"].Fail("expected a blend from 0 to 1");
    c.forceStartFall = NonNegativeFloat(walker, c.forceStartFall, "ForceStartFall");
    c.forceWhenCollision = NonNegativeFloat(walker, c.forceWhenCollision, "ForceWhenCollision");

    DataNode bonus = root["Bonus"];
    c.bonusPosition = bonus["Position"].Vec3();
    c.speedMoveVer = NonNegativeFloat(bonus, c.speedMoveVer, "SpeedMoveVer");
    c.speedMoveHor = NonNegativeFloat(bonus, c.speedMoveHor, "SpeedMoveHor");
    c.speedMoveUp = NonNegativeFloat(bonus, c.speedMoveUp, "SpeedMoveUp");
    c.thresoldMoveUp = bonus["ThresoldMoveUp"].Float();
    c.clampX = bonus["ClampX"].Vec2();
    // The pair is lowest then highest; equal values are allowed and pin x to one position.
    if (!(c.clampX.x <= c.clampX.y)) bonus["ClampX"].Fail("expected [lowest, highest]");
    return c;
}

// Reads one scene by the name the catalogue uses, which is also its file name. Checks here concern
// the file alone; whether it suits a Normal or Bonus level is decided in GameData::Load, which
// knows the type.
LevelSceneData GameData::LoadLevelScene(const std::string& folder, const std::string& name) {
    std::string file = "levels/" + name + ".json";
    nlohmann::json json = DataNode::Load(folder, file);
    DataNode root(json, file, "");
    root.AllowOnly({"spawnPoint", "primitives", "doors", "mattress", "look"});
    LevelSceneData level;
    level.name = name;
    level.spawnPoint = WorldPoint(root["spawnPoint"], kHighestSpawn);
    DataNode primitives = root["primitives"];
    for (size_t i = 0; i < primitives.Size(); ++i) level.primitives.push_back(PrimitiveOf(primitives.At(i)));
    if (root.Has("doors")) {
        DataNode doors = root["doors"];
        for (size_t i = 0; i < doors.Size(); ++i) {
            DataNode d = doors.At(i);
            d.AllowOnly({"name", "position", "size", "type", "value"});
            DoorData door;
            door.name = d["name"].String();
            door.position = WorldPoint(d["position"]);
            // The size is optional and keeps DoorData's default when absent; the mattress below
            // works the same way.
            if (d.Has("size")) door.size = PieceSize(d["size"]);
            door.type = EnumOf<TypeBonus>(d["type"]);
            door.value = d["value"].Int();
            level.doors.push_back(door);
        }
    }
    if (root.Has("mattress")) {
        DataNode m = root["mattress"];
        m.AllowOnly({"position", "size"});
        MattressData mattress;
        mattress.position = WorldPoint(m["position"]);
        if (m.Has("size")) mattress.size = PieceSize(m["size"]);
        // Set only when the file has a "mattress" block, so an empty optional means the level has
        // none.
        level.mattress = mattress;
    }
    if (root.Has("look")) {
        DataNode l = root["look"];
        l.AllowOnly({"skyTop", "skyHorizon", "skyBottom", "sunColor", "ambientSky", "ambientEquator",
                     "ambientGround", "skyExponent", "fogDensity", "sunIntensity", "sunEuler"});
        LevelLookData& look = level.look;
        // Writes only the keys that are present, so a level can change one colour and keep
        // LevelLookData's defaults for the others.
        auto color = [&](const char* key, Color& out) {
            if (l.Has(key)) out = HexColorOf(l[key]);
        };
        color("skyTop", look.skyTop);
        color("skyHorizon", look.skyHorizon);
        color("skyBottom", look.skyBottom);
        color("sunColor", look.sunColor);
        color("ambientSky", look.ambientSky);
        color("ambientEquator", look.ambientEquator);
        color("ambientGround", look.ambientGround);
        look.skyExponent = NonNegativeFloat(l, look.skyExponent, "skyExponent");
        look.fogDensity = NonNegativeFloat(l, look.fogDensity, "fogDensity");
        look.sunIntensity = NonNegativeFloat(l, look.sunIntensity, "sunIntensity");
        look.sunEuler = l.Vec3("sunEuler", look.sunEuler);
    }
    return level;
}

// The blocks run in a fixed order because later steps use earlier results: level scenes need the
// catalogue, and LoadRewards receives data with skins and levels already filled but audio, effects
// and interface still empty.
GameData GameData::Load(const std::string& folder) {
    GameData data;
    data.folder = folder;

    {
        const std::string file = "game_config.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        DataNode prices = root["BonePrices"];
        // Walks the enum by number, so the bones from Skull to Leg_Right_2 must have consecutive
        // values. A bone added outside that range would get no price. Each name in the range is a
        // required key.
        for (int b = int(TypeBone::Skull); b <= int(TypeBone::Leg_Right_2); ++b)
            data.bonePrices.emplace_back(TypeBone(b),
                                         prices[std::string(EnumName(TypeBone(b)))].IntIn(0, 1000000));
        DataNode layers = root["EnvironmentLayers"];
        // Sets one bit per layer: layers 0 and 8 give 1 | 256 = 257. A layer listed twice changes
        // nothing, and the 0 to 31 range keeps the shift within the 32-bit mask.
        for (size_t i = 0; i < layers.Size(); ++i) data.environmentMask |= 1u << layers.At(i).IntIn(0, 31);
    }

    {
        const std::string file = "skins.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        DataNode skins = root["Skins"];
        if (skins.Size() != 10) skins.Fail("expected 10 skins, one per TypeSkin");
        for (size_t i = 0; i < skins.Size(); ++i) {
            DataNode s = skins.At(i);
            SkinData skin;
            skin.type = EnumOf<TypeSkin>(s["TypeSkin"]);
            // Forces each skin's index to equal its TypeSkin value, so data.skins and
            // data.skinLooks can share one index. With the count fixed at ten, this also rules out
            // duplicates and gaps.
            if (int(skin.type) != int(i)) s["TypeSkin"].Fail("skins must be listed in TypeSkin order");
            skin.name = std::string(EnumName(skin.type));
            skin.icon = s.String("Icon", "");
            skin.isDefault = s.Bool("IsDefault", false);
            skin.isUnlockByGold = s.Bool("IsUnlockByGold", false);
            skin.isUnlockBySpin = s.Bool("IsUnlockBySpin", false);
            skin.isUnlockByAds = s.Bool("IsUnlockByAds", false);
            skin.goldUnlock = s.Int("GoldUnlock", 0);
            skin.adsUnlock = s.Int("AdsUnlock", 0);
            skin.skinGroup = s.Int("SkinGroup", -1);
            if (s.Has("Colors")) {
                DataNode c = s["Colors"];
                c.AllowOnly({"Skin", "Hair", "Top", "Sleeve", "Forearm", "Hand", "Pants", "Shin", "Shoe",
                             "Trim", "Accent", "Head"});
                // This look already holds the built-in design, so the colours listed here replace
                // single entries and a skin without "Colors" keeps its design whole.
                art::SkinLook& look = data.skinLooks[i];
                auto color = [&](const char* key, Color& out) {
                    if (c.Has(key)) out = HexColorOf(c[key]);
                };
                color("Skin", look.skin);
                color("Hair", look.hair);
                color("Top", look.top);
                color("Sleeve", look.sleeve);
                color("Forearm", look.forearm);
                color("Hand", look.hand);
                color("Pants", look.pants);
                color("Shin", look.shin);
                color("Shoe", look.shoe);
                color("Trim", look.trim);
                color("Accent", look.accent);
                color("Head", look.head);
            }
            data.skins.push_back(skin);
        }
        // At least one default is required; several are accepted, and which one is worn is not
        // settled here.
        if (std::none_of(data.skins.begin(), data.skins.end(), [](const SkinData& s) { return s.isDefault; }))
            skins.Fail("needs a skin with \"IsDefault\": true, the one a new player wears");
    }

    {
        const std::string file = "levels.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        DataNode groups = root["LevelGroupInfos"];
        if (groups.Size() == 0) groups.Fail("needs at least one group");
        for (size_t g = 0; g < groups.Size(); ++g) {
            DataNode gn = groups.At(g);
            LevelGroupData group;
            group.iconCurrent = gn.String("IconCurrent", "");
            group.iconNext = gn.String("IconNext", "");
            DataNode levels = gn["LevelInfos"];
            // Five is a minimum: a longer group is accepted and all its levels are kept.
            if (levels.Size() < 5) levels.Fail("a group needs five levels");
            for (size_t l = 0; l < levels.Size(); ++l) {
                DataNode ln = levels.At(l);
                LevelEntryData entry;
                entry.type = EnumOf<TypeLevel>(ln["TypeLevel"]);
                entry.scene = ln["Scene"].String();
                if (entry.scene.empty()) ln["Scene"].Fail("is empty");
                group.levels.push_back(entry);
            }
            data.levelGroups.push_back(group);
        }
    }
    // Each level scene once, checked against the kind the catalogue gives it.
    for (size_t g = 0; g < data.levelGroups.size(); ++g) {
        for (size_t l = 0; l < data.levelGroups[g].levels.size(); ++l) {
            const LevelEntryData& entry = data.levelGroups[g].levels[l];
            // Entries may share a scene, so the file is read at its first use only. Entries A, B,
            // A load two scenes and leave levelSceneOrder as A, B.
            if (!data.levelScenes.count(entry.scene)) {
                data.levelScenes.emplace(entry.scene, LoadLevelScene(folder, entry.scene));
                data.levelSceneOrder.push_back(entry.scene);
            }
            // The checks from here on run for every entry, not just the first use, because the
            // same scene may be listed under different types and must satisfy each of them.
            const LevelSceneData& scene = data.levelScenes.at(entry.scene);
            // Only a Bonus level ends at FinishEnteredTrigger; any other type needs FinalPlane.
            // The tag alone is not enough, as the piece must also be a trigger.
            const char* finish = entry.type == TypeLevel::Bonus ? Tag::FinishEnteredTrigger : Tag::FinalPlane;
            bool hasFinish =
                std::any_of(scene.primitives.begin(), scene.primitives.end(),
                            [&](const PrimitiveData& p) { return p.tag == finish && p.isTrigger; });
            // The nodes of the level file are gone once LoadLevelScene returns, so the file and
            // field are spelled out by hand here.
            if (!hasFinish)
                throw DataError("levels/" + entry.scene + ".json: field \"primitives\": a " +
                                std::string(EnumName(entry.type)) + " level needs a trigger tagged " +
                                finish);
            // Zero is refused too: the spawn must be strictly above the ground. Other level types
            // skip this check.
            if (entry.type == TypeLevel::Normal && scene.spawnPoint.y <= 0)
                throw DataError("levels/" + entry.scene +
                                ".json: field \"spawnPoint\": must be above the ground (y > 0)");
        }
    }

    data.character = LoadCharacters(folder);
    LoadRewards(folder, data);
    data.audio = LoadAudio(folder);

    {
        const std::string file = "effects.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        DataNode effects = root["Effects"];
        for (size_t i = 0; i < effects.Size(); ++i) {
            DataNode e = effects.At(i);
            data.effects.push_back({EnumOf<TypeEffect>(e["Type"]), e["CountInit"].IntIn(0, 1000)});
        }
    }

    {
        const std::string file = "ui.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        DataNode panels = root["Panels"];
        for (const std::string& panel : panels.Keys()) {
            DataNode parts = panels[panel];
            // Creates the entry before any part is read, so a panel with an empty list still
            // appears in panelParts.
            std::vector<PanelPartData>& list = data.panelParts[panel];
            for (size_t i = 0; i < parts.Size(); ++i) {
                DataNode p = parts.At(i);
                PanelPartData part;
                part.name = p["name"].String();
                std::string anim = p["anim"].String();
                if (anim == "UIFade")
                    part.kind = PanelPartData::Kind::Fade;
                else if (anim == "UIMove")
                    part.kind = PanelPartData::Kind::Move;
                else if (anim == "UIScale")
                    part.kind = PanelPartData::Kind::Scale;
                else
                    p["anim"].Fail("expected UIFade, UIMove or UIScale");
                part.durationShow = p.Float("durationShow", 0.5f);
                part.durationHide = p.Float("durationHide", 0.25f);
                if (!(part.durationShow >= 0 && part.durationShow <= 60 && part.durationHide >= 0 &&
                      part.durationHide <= 60))
                    p.Fail("durations must be from 0 to 60 seconds");
                // "hide" and "show" change meaning with the kind: four-number colours for a fade,
                // vectors for a move or scale.
                if (part.kind == PanelPartData::Kind::Fade) {
                    part.hideColor = p.Has("hide") ? ColorOf(p["hide"]) : part.hideColor;
                    part.showColor = p.Has("show") ? ColorOf(p["show"]) : part.showColor;
                } else {
                    // Without "show", a scale ends at full size (1, 1, 1) and a move ends at
                    // offset zero. "hide" defaults to zero for both, so a move that gives neither
                    // key goes nowhere.
                    Vector3 show = part.kind == PanelPartData::Kind::Scale ? Vector3(1.0f) : Vector3(0.0f);
                    part.hideValue = p.Vec3("hide", Vector3(0.0f));
                    part.showValue = p.Vec3("show", show);
                }
                // Only a scale overshoots by default when showing; fades and moves are linear, and
                // so is hiding for every kind unless "easeHide" is given.
                Ease showEase = part.kind == PanelPartData::Kind::Scale ? Ease::OutBack : Ease::Linear;
                part.ease = p.Has("ease") ? EaseOf(p["ease"]) : showEase;
                part.easeHide = p.Has("easeHide") ? EaseOf(p["easeHide"]) : Ease::Linear;
                list.push_back(part);
            }
        }
        DataNode style = root["Style"];
        DataNode colors = style["Colors"];
        DataNode values = style["Values"];
        // Only emptiness is caught at load. A single missing name shows up when a widget asks for
        // it, through ColorOf or ValueOf.
        if (colors.Keys().empty()) colors.Fail("needs the colours the panels use");
        if (values.Keys().empty()) values.Fail("needs the sizes the panels use");
        for (const std::string& name : colors.Keys()) data.uiStyle.colors[name] = HexColorOf(colors[name]);
        for (const std::string& name : values.Keys()) data.uiStyle.values[name] = values[name].Float();
    }
    return data;
}

// Looks up with find rather than operator[], which would insert an entry and is not available in a
// const method.
Color UiStyleData::ColorOf(const std::string& name) const {
    auto it = colors.find(name);
    if (it != colors.end()) return it->second;
    ReportMissing("Style.Colors." + name);
    return Color(1, 0, 1, 1);
}

// insert reports true only for a name not seen before, which limits the log to one line per field.
// Callers add the "Style.Colors." or "Style.Values." prefix, so the same name missing from both
// maps is reported once for each. m_reported is mutable because the lookups that reach this are
// const.
void UiStyleData::ReportMissing(const std::string& field) const {
    if (m_reported.insert(field).second) Log::Error("ui.json: field \"" + field + "\" is missing");
}

// Falls back to 0 after reporting. An entry that is present with the value 0 is returned without a
// report, since presence is what counts.
float UiStyleData::ValueOf(const std::string& name) const {
    auto it = values.find(name);
    if (it != values.end()) return it->second;
    ReportMissing("Style.Values." + name);
    return 0;
}

}  // namespace rd
