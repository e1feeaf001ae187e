// Report text and the numbered-step guard.
#include "engine/error_report.h"

#include <gtest/gtest.h>

using namespace deckwright;

// The message ends its first line with CR LF, puts CR CR before the support line, and oneLine puts
// the location and line number in parentheses.
TEST(ErrorReport, MessageTextIsExact) {
    ErrorReport r{"File not found", "Vellumsort2021/08/31.Form1.PushButton4_Click", 100};
    EXPECT_EQ(r.messageText(), "File not found\r\nin Vellumsort2021/08/31.Form1.PushButton4_Click at line 100\r\r"
                               "Please email screenshot of this message to " +
                                   std::string(SupportAddress()));
    EXPECT_EQ(r.oneLine(), "File not found (in Vellumsort2021/08/31.Form1.PushButton4_Click at line 100)");
}

TEST(StepGuard, ReportsAndGoesOnWithTheNextStep) {
    ReportList list;
    // Each step returns false when its body throws; the guard records the step's number and goes
    // on, so the -1 after the throw is never pushed, 104 pushes nothing, and two failures are
    // counted.
    StepGuard guard(location::kRenameFile, list);
    std::vector<int> ran;
    guard.step(100, [&] { ran.push_back(100); });
    EXPECT_FALSE(guard.step(102, [&] {
        ran.push_back(102);
        throw StepFailure("broken");
        ran.push_back(-1);
    }));
    // A failure deep in a called routine is reported with the calling step's number.
    auto routine = [] { throw std::runtime_error("deep"); };
    guard.step(104, [&] { routine(); });
    guard.step(106, [&] { ran.push_back(106); });
    EXPECT_EQ(ran, (std::vector<int>{100, 102, 106}));
    ASSERT_EQ(list.reports().size(), 2u);
    EXPECT_EQ(list.reports()[0], (ErrorReport{"broken", location::kRenameFile, 102}));
    EXPECT_EQ(list.reports()[1], (ErrorReport{"deep", location::kRenameFile, 104}));
    EXPECT_EQ(guard.failures(), 2);
}
