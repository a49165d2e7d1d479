/*
 * Checks a dictionary that is stored as two parallel lists, keyData and valueData.
 * OnBeforeSerialize fills the lists from the entries, and OnAfterDeserialize clears the entries
 * and rebuilds them by pairing the lists index by index. The tests set either side by hand, call
 * the matching step and compare the other side. The JSON tests go through WriteJson and ReadJson,
 * which work on the same two lists, and the last test covers values that refer to engine objects.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "util/IntIntDictionary.h"
#include "util/SoundDataDictionary.h"
#include "util/TypeBoneImageDict.h"
#include "util/TypeBoneIntDict.h"

namespace rd {
namespace {

using Ints = std::vector<int32_t>;
using Json = nlohmann::ordered_json;

// Collects the keys in enumeration order, so that a comparison checks order as well as content.
Ints Keys(const IntIntDictionary& d) {
    Ints keys;
    for (const auto& [k, v] : d) keys.push_back(k);
    return keys;
}

TEST(SerializedDictionaryTest, WrittenAndReadBackGivesTheSameListsAndEntries) {
    IntIntDictionary dict;
    dict.Set(3, 1);
    dict.Set(7, 2);
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.keyData, (Ints{3, 7}));
    EXPECT_EQ(dict.valueData, (Ints{1, 2}));
    IntIntDictionary read;
    // Copying the lists by hand stands in for a save and load, so the two steps are tested without
    // any file format.
    read.keyData = dict.keyData;
    read.valueData = dict.valueData;
    read.OnAfterDeserialize();
    EXPECT_EQ(read, dict);
    EXPECT_EQ(read.GetValueOrDefault(7), 2);
}

TEST(SerializedDictionaryTest, ARepeatedKeyKeepsItsLastValue) {
    IntIntDictionary dict;
    dict.keyData = {1, 1};
    dict.valueData = {5, 6};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.Count(), 1u);
    EXPECT_EQ(dict.GetValueOrDefault(1), 6);
    // Writing rebuilds the lists from the entries, so the repeated key is gone from them as well.
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.keyData, Ints{1});
    EXPECT_EQ(dict.valueData, Ints{6});
}

TEST(SerializedDictionaryTest, ListsOfUnequalLengthKeepThePairsUpToTheShorter) {
    const std::pair<Ints, Ints> cases[] = {
        {{1, 2, 3}, {10, 20}}, {{1, 2}, {10, 20, 30}}, {{}, {10}}, {{1}, {}}};
    for (const auto& [keys, values] : cases) {
        IntIntDictionary dict;
        dict.Set(99, 99);  // cleared by the read
        dict.keyData = keys;
        dict.valueData = values;
        dict.OnAfterDeserialize();
        // Surplus keys or values are dropped: {1, 2, 3} with {10, 20} gives the two entries 1 to
        // 10 and 2 to 20.
        size_t n = std::min(keys.size(), values.size());
        ASSERT_EQ(dict.Count(), n);
        // The default of -1 occurs in none of the lists, so a missing key cannot pass for a stored
        // value.
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(dict.GetValueOrDefault(keys[i], -1), values[i]);
    }
}

TEST(SerializedDictionaryTest, EmptyListsReadAsAnEmptyDictionary) {
    IntIntDictionary dict;
    dict.OnAfterDeserialize();
    EXPECT_TRUE(dict.empty());
    dict.OnBeforeSerialize();
    EXPECT_TRUE(dict.keyData.empty());
    EXPECT_TRUE(dict.valueData.empty());
}

TEST(SerializedDictionaryTest, EnumerationFollowsTheOrderKeysWereFirstAdded) {
    IntIntDictionary dict;
    dict.Set(5, 0);
    dict.Set(2, 0);
    dict.Set(9, 0);
    dict.Set(2, 1);  // setting again keeps its place
    // Add refuses a key that is present and reports false, whereas Set overwrites it.
    EXPECT_FALSE(dict.Add(5, 7));
    EXPECT_TRUE(dict.Add(1, 7));
    EXPECT_EQ(Keys(dict), (Ints{5, 2, 9, 1}));
    EXPECT_TRUE(dict.Remove(2));
    EXPECT_FALSE(dict.Remove(2));
    EXPECT_EQ(Keys(dict), (Ints{5, 9, 1}));
    int32_t value = 0;
    EXPECT_TRUE(dict.TryGetValue(1, value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(dict.TryGetValue(2, value));
}

TEST(SerializedDictionaryJsonTest, WritesKeyDataThenValueDataWithEnumKeysAsNumbers) {
    TypeBoneIntDict prices;
    prices[TypeBone::Skull] = 25;
    prices[TypeBone::Leg_Left_1] = 10;
    // The text is compared whole, so the order of the two members counts; ordered_json keeps them
    // as they were inserted.
    EXPECT_EQ(WriteJson(prices).dump(), R"({"keyData":[0,7],"valueData":[25,10]})");
    IntIntDictionary empty;
    EXPECT_EQ(WriteJson(empty).dump(), R"({"keyData":[],"valueData":[]})");
}

TEST(SerializedDictionaryJsonTest, ReadRebuildsFromTheListsPresentAndKeepsAbsentOnes) {
    IntIntDictionary dict;
    // Three keys meet two values, so the 4 finds no partner and the repeated 1 ends with 6. The
    // lists themselves stay as read, which the next read depends on.
    ASSERT_TRUE(ReadJson(Json::parse(R"({"keyData":[1,1,4],"valueData":[5,6]})"), dict));
    EXPECT_EQ(Keys(dict), Ints{1});
    EXPECT_EQ(dict.GetValueOrDefault(1), 6);
    // Only valueData present: the stored keyData [1, 1, 4] pairs with it.
    ASSERT_TRUE(ReadJson(Json::parse(R"({"valueData":[8,9,10],"other":true})"), dict));
    EXPECT_EQ(Keys(dict), (Ints{1, 4}));
    // The pairs are now 1 to 8, 1 to 9 and 4 to 10, and the later 9 wins for key 1.
    EXPECT_EQ(dict.GetValueOrDefault(1), 9);
}

TEST(SerializedDictionaryJsonTest, BadJsonIsRefusedAndChangesNothing) {
    // In turn: no object, no list, a text among the numbers, a fraction, 2^32 which does not fit
    // in 32 bits, and a null. Several have a valid keyData before the bad value, so a read that
    // stored the keys at once would fail the checks below.
    const char* bad[] = {R"([1,2])",
                         R"({"keyData":5})",
                         R"({"keyData":[1,"2"],"valueData":[1,2]})",
                         R"({"keyData":[1],"valueData":[1.5]})",
                         R"({"keyData":[4294967296],"valueData":[1]})",
                         R"({"keyData":[1],"valueData":[null]})"};
    for (const char* text : bad) {
        IntIntDictionary dict;
        dict.Set(3, 1);
        dict.OnBeforeSerialize();
        EXPECT_FALSE(ReadJson(Json::parse(text), dict)) << text;
        EXPECT_EQ(dict.keyData, Ints{3}) << text;
        EXPECT_EQ(dict.GetValueOrDefault(3), 1) << text;
    }
}

TEST(SerializedDictionaryJsonTest, ReferenceValuesGoThroughTheCallersConverters) {
    SoundDataDictionary mapper;
    auto* cue = reinterpret_cast<AudioCueSO*>(0x10);  // never dereferenced
    mapper[TypeSound::SFX_Click] = cue;
    // A pointer has no JSON form of its own, so the caller turns it into a name here and back into
    // a pointer when reading. The reading converter returns false for a name it does not know.
    Json j = WriteJson(mapper, [&](AudioCueSO* c) { return Json(c == cue ? "Click" : ""); });
    EXPECT_EQ(j.dump(), R"({"keyData":[10],"valueData":["Click"]})");
    SoundDataDictionary read;
    ASSERT_TRUE(ReadJson(j, read, [&](const Json& e, AudioCueSO*& c) {
        c = e == "Click" ? cue : nullptr;
        return c != nullptr;
    }));
    EXPECT_EQ(read.GetValueOrDefault(TypeSound::SFX_Click), cue);
}

class TypeBoneImageDictTest : public test::EngineFixture {};

TEST_F(TypeBoneImageDictTest, ImageEntriesReadAsNullOnceTheImageIsDestroyed) {
    TypeBoneImageDict pictures;
    Image* skull = GameObject::Create("skull")->AddComponent<Image>();
    pictures[TypeBone::Skull] = skull;
    EXPECT_EQ(pictures.GetValueOrDefault(TypeBone::Skull).get(), skull);
    Destroy(&skull->gameObject());
    // The frame lets the destruction take effect before the entry is read again. The key may
    // remain; what must read as null is its value.
    RunFrames(1);
    EXPECT_FALSE(pictures.GetValueOrDefault(TypeBone::Skull));
}

}  // namespace
}  // namespace rd
