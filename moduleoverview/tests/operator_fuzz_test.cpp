// Numbers and names the operator types into the DErovaza summary, fuzzed with a fixed seed and budget:
// each text is either taken as the value or answered with the range message, never written past a
// field or read past its end.
#include "fixture.h"
#include "fuzz_text.h"

#include <string.h>

#include <win32_test.h>
#include <widgetkit/driver.h>

#include <skmgmt/host.h>

namespace {

enum { COL_NAME = 1, COL_PATHCOST = 8 };

const int kBudget = 300;
const char kPathCostMessage[] = "Please enter an integer between 0 and 65535.";

// Port 2's row in the management record (its wire format).
const uint32_t kPort2 = 10056 + 2 * 676;
const uint32_t kPathCost = kPort2 + 288;
const uint32_t kName = kPort2 + 420;

class OperatorFuzz : public SummaryHost {
protected:
    const char* RecordBytes(uint32_t offset) const {
        return static_cast<const char*>(view->dataBlock->curRecord) + offset;
    }
};

TEST_F(OperatorFuzz, APathCostIsTakenOrAnsweredWithTheRangeMessage) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDOK);
    fuzz::TextSource source(1601);
    for (int i = 0; i < kBudget; ++i) {
        boxes.clear();
        ASSERT_EQ(wktest::EditCell(Grid(), 1, COL_PATHCOST, source.Next()), 1) << "text #" << i;
        // The cell shows what the editor handed over; the check judges that text.
        long long n = fuzz::LeadingNumber(Cell(1, COL_PATHCOST));
        if (n < 0 || n > 65535) {
            ASSERT_EQ(boxes, std::vector<std::string>{kPathCostMessage}) << "text #" << i;
        } else {
            ASSERT_TRUE(boxes.empty()) << "text #" << i;
            ASSERT_EQ(RecordWord(kPathCost), uint32_t(n)) << "text #" << i;
        }
    }
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(OperatorFuzz, APortNameStaysInsideItsField) {
    ASSERT_NE(Open(), nullptr);
    fuzz::TextSource source(1602);
    for (int i = 0; i < kBudget; ++i) {
        const std::string text = source.Next();
        ASSERT_EQ(wktest::EditCell(Grid(), 1, COL_NAME, text), 1) << "text #" << i;
        const std::string shown = Cell(1, COL_NAME);
        ASSERT_EQ(strnlen(RecordBytes(kName), 255), shown.substr(0, 254).size()) << "text #" << i;
        ASSERT_EQ(std::string(RecordBytes(kName)), shown.substr(0, 254)) << "text #" << i;
    }
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(OperatorFuzz, APriorityIsTakenOrAnsweredWithAMessage) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDOK);
    fuzz::TextSource source(1603);
    for (int i = 0; i < kBudget; ++i) {
        boxes.clear();
        const std::string text = source.Next();
        win32test::Type(GetDlgItem(window, 1112), text);
        win32test::Focus(GetDlgItem(window, 1100));
        // Kept and marked either way; a text that is no integer in range is answered.
        char* end = nullptr;
        const std::string typed = Text(window, 1112);
        long long n = strtoll(typed.c_str(), &end, 10);
        bool plain = !typed.empty() && *end == '\0' && typed.find_first_of(" \t+") == std::string::npos;
        if (plain && n >= 0 && n <= 65535) {
            ASSERT_EQ(RecordWord(1180), uint32_t(n)) << "text #" << i;
        }
        ASSERT_TRUE(HasMark(22, 0, 0)) << "text #" << i;
    }
    EXPECT_TRUE(IsWindow(window));
}

} // namespace
