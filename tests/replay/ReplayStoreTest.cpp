// The replays folder keeps the newest replays and every kept one.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/storage/Storage.h"
#include "replay/ReplayStore.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class ReplayStoreTest : public test::EngineFixture {};

TEST_F(ReplayStoreTest, KeepsTheNewestTwentyAndEveryKeptOne) {
    std::vector<std::string> kept;
    for (int i = 0; i < 30; ++i) {
        std::string path = ReplayStore::Write(i, {uint8_t(i)});
        ASSERT_FALSE(path.empty());
        if (i == 2 || i == 25) kept.push_back(ReplayStore::Keep(path));
    }
    std::vector<std::string> names = ReplayStore::List();
    ASSERT_EQ(names.size(), 22u);
    // Kept ones stay whatever their age; of the others the last twenty written stay.
    EXPECT_EQ(names.front(), "replay-00000003-level3-kept.rdr");
    EXPECT_EQ(names[1], "replay-00000010-level10.rdr");
    EXPECT_EQ(names.back(), "replay-00000030-level30.rdr");
    for (const std::string& path : kept) EXPECT_TRUE(Storage::Exists(path)) << path;
    std::string text;
    ASSERT_TRUE(Storage::ReadAllText(ReplayStore::Folder() + "/" + names.back(), text));
    EXPECT_EQ(text, std::string(1, char(29)));
    // The atomic write leaves no temporary file behind.
    for (const std::string& name : Storage::List(ReplayStore::Folder()))
        EXPECT_EQ(name.find(".tmp"), std::string::npos);
}

}  // namespace
}  // namespace rd
