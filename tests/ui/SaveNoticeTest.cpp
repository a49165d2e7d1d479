// The notice that progress cannot be saved: the real game on a data folder whose saves fail
// shows it once, whether the saves fail from start-up or only later, however many saves fail.
#include <gtest/gtest.h>

#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/FaultyFileOps.h"
#include "support/GameFixture.h"
#include "ui/UISaveNotice.h"

namespace rd {
namespace {

using Op = test::FaultyFileOps::Op;

struct NoticeCase {
    const char* name;
    bool failFromStartUp;
};

class SaveNoticeTest : public test::GameFixture, public ::testing::WithParamInterface<NoticeCase> {
protected:
    // Fails both the save file and its temporary file, so no write of a save gets through by
    // either name. The failures go on for the rest of the test.
    void FailSaves() {
        faults.Fail(Op::Write, "save.chop", -1);
        faults.Fail(Op::Write, "save.chop.tmp", -1);
    }
    UISaveNotice* Notice() { return FindObjectOfType<UISaveNotice>(); }
    int TimesShown() { return log->Count(LogLevel::Info, "Notice shown: " + kText); }

    const std::string kText = "Progress cannot be saved: Input/output error (injected)";
    test::FaultyFileOps faults;
};

TEST_P(SaveNoticeTest, FailingSavesShowTheReasonOnceAndTheNoticeGoesAwayByItself) {
    AllowLog(LogLevel::Error, "Failed to write to");
    // Has to come before StartUp in this case, because a save made during start-up is what must
    // bring up the notice.
    if (GetParam().failFromStartUp) FailSaves();
    StartUp();
    UISaveNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    if (!GetParam().failFromStartUp) {
        DataManager::I()->Save();
        EXPECT_FALSE(notice->IsShowing()) << "saves that work say nothing";
        FailSaves();
        DataManager::I()->Save();
    }
    ASSERT_TRUE(notice->IsShowing());
    EXPECT_EQ(notice->_tmp->text(), kText);
    // These failures fall while the notice may still be up, and must neither restart it nor log it
    // again.
    for (int i = 0; i < 3; ++i) {
        RunFor(0.5f);
        DataManager::I()->Save();
    }
    // The full show time, a fade at each end and half a second to spare.
    RunFor(notice->_showTime + 2 * notice->_fadeTime + 0.5f);
    EXPECT_FALSE(notice->IsShowing());
    for (int i = 0; i < 3; ++i) {
        DataManager::I()->Save();
        RunFrames(2);
    }
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_EQ(TimesShown(), 1);
    // At least one failure brought up the notice and the two loops add three each, so 7 proves
    // that the later saves really failed.
    EXPECT_GE(faults.failures(), 7);
}

INSTANTIATE_TEST_SUITE_P(When, SaveNoticeTest,
                         ::testing::Values(NoticeCase{"FromStartUp", true}, NoticeCase{"LaterInPlay", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
