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

TEST_F(ReplayStoreTest, AViewTrackIsWrittenKeptAndRemovedWithItsReplay) {
    std::string first = ReplayStore::Write(0, {1}, {7, 7});
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ReplayStore::TrackPathOf(first), ReplayStore::Folder() + "/replay-00000001-level1.rdv");
    std::string kept = ReplayStore::Keep(ReplayStore::Write(1, {2}, {8}));
    ASSERT_FALSE(kept.empty());
    std::string text;
    ASSERT_TRUE(Storage::ReadAllText(ReplayStore::TrackPathOf(kept), text));
    EXPECT_EQ(text, std::string(1, char(8)));
    for (int i = 0; i < int(ReplayStore::kLastKept); ++i) ReplayStore::Write(2 + i, {3}, {9});
    EXPECT_FALSE(Storage::Exists(first));
    EXPECT_FALSE(Storage::Exists(ReplayStore::TrackPathOf(first)));
    EXPECT_TRUE(Storage::Exists(ReplayStore::TrackPathOf(kept)));
    size_t tracks = 0;
    for (const std::string& name : Storage::List(ReplayStore::Folder())) tracks += name.ends_with(".rdv");
    EXPECT_EQ(tracks, ReplayStore::kLastKept + 1);
    // Unkept, it is the oldest of the ordinary ones and goes at the next write.
    std::string plain = ReplayStore::Unkeep(kept);
    EXPECT_EQ(plain, ReplayStore::Folder() + "/replay-00000002-level2.rdr");
    EXPECT_TRUE(Storage::Exists(ReplayStore::TrackPathOf(plain)));
    ReplayStore::Write(99, {4}, {10});
    EXPECT_FALSE(Storage::Exists(plain));
    EXPECT_FALSE(Storage::Exists(ReplayStore::TrackPathOf(plain)));
}

}  // namespace
}  // namespace rd
