#include <gtest/gtest.h>

#include <memory>

#include "level/LevelConfig.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

namespace rd {
namespace {

std::unique_ptr<LevelConfig> MakeCatalogue(int groups, int perGroup = 5) {
    auto config = std::make_unique<LevelConfig>();
    for (int g = 0; g < groups; ++g) {
        LevelGroupInfo group;
        for (int l = 0; l < perGroup; ++l)
            group.LevelInfos.push_back(
                {0, TypeLevel::Normal, "G" + std::to_string(g) + "L" + std::to_string(l)});
        config->_levelGroupInfos.push_back(group);
    }
    config->Validate();
    return config;
}

struct Case {
    int groups;
    int perGroup;
    int level;
    const char* scene;
};

class Catalogue : public ::testing::TestWithParam<Case> {};

TEST_P(Catalogue, MapsALevelIndexToItsGroupAndPlace) {
    auto config = MakeCatalogue(GetParam().groups, GetParam().perGroup);
    const LevelInfo* info = config->GetLevelInfo(GetParam().level);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Scene, GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Cases, Catalogue,
                         ::testing::Values(Case{3, 5, 14, "G2L4"},   // the last level of the last group
                                           Case{3, 5, 15, "G0L0"},   // wraps to the first group
                                           Case{1, 5, 7, "G0L2"},    // one group repeats every five
                                           Case{2, 6, 5, "G1L0"},    // a sixth level is never chosen
                                           Case{2, 5, 19, "G1L4"},   // LEVEL + 5 of the progress strip
                                           Case{2, 5, -3, "G0L0"}),  // a negative index reads as 0
                         [](const auto& info) {
                             return std::to_string(info.param.groups) + "x" +
                                    std::to_string(info.param.perGroup) + "_Level" +
                                    test::NumberName(info.param.level);
                         });

TEST(CatalogueEdges, AnEmptyCatalogueOrAShortGroupGivesNoLevel) {
    EXPECT_EQ(MakeCatalogue(0)->GetLevelInfo(0), nullptr);
    EXPECT_EQ(MakeCatalogue(1, 3)->GetLevelInfo(4), nullptr);
    EXPECT_NE(MakeCatalogue(1, 3)->GetLevelInfo(2), nullptr);
}

TEST(CatalogueEdges, ValidationNumbersGroupsAndLevelsByPosition) {
    auto config = MakeCatalogue(2);
    config->_levelGroupInfos[1].ID = 9;
    config->_levelGroupInfos[1].LevelInfos[3].ID = 9;
    config->Validate();
    EXPECT_EQ(config->_levelGroupInfos[1].ID, 1);
    EXPECT_EQ(config->_levelGroupInfos[1].LevelInfos[3].ID, 3);
    EXPECT_EQ(config->GetLevelGroupInfo(12)->ID, 0);
}

}  // namespace
}  // namespace rd
