// The host window classes in a dialog of the test's own.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <hostapi/cvtypes.h>
#include <hostclasses/hostclasses.h>
#include <win32_rc.h>
#include <win32_test.h>

using namespace hostclasses;
using ::testing::ElementsAre;

namespace {

// Control 4000 is the scroll container, and 4001 and 4030 form its row template, so their columns
// are 1 and 30. The tests expect each further page row to add 100: column 30 of page row 2 is
// 4130.
const win32::DialogTemplate kDialog = {
    500, 0, 0, 240, 200, WS_POPUP | WS_VISIBLE | WS_CAPTION, "Classes", 8, "MS Sans Serif",
    {
        CONTROL("B 3244 B 3245", 11, "StwPictButton", WS_TABSTOP, 4, 4, 14, 20),
        CONTROL("W 3240", 12, "StwPictButton", WS_TABSTOP, 24, 4, 14, 20),
        CONTROL("", 13, "StwGrayEdit", WS_BORDER, 44, 4, 60, 12),
        CONTROL("", 14, "StwGrayEdit1", WS_BORDER, 44, 20, 60, 12),
        CONTROL("", 15, "StwDlgContainer", 0, 110, 4, 60, 30),
        CONTROL("", 4000, "StwDlgScroll", 0, 4, 60, 200, 100),
        CONTROL("ZB 3244 ZB 3245", 4001, "StwPictButton", WS_TABSTOP, 6, 62, 14, 20),
        CONTROL("", 4030, "StwGrayEdit1", WS_BORDER, 24, 64, 60, 12),
    }};
const win32::ResourceTables kResources = {{&kDialog}};

// What dialogProc saw, as text in order of arrival, plus the row count it reports to the scroll
// container; SetUp renews it before the dialog exists.
struct Record {
    std::vector<std::string> events;
    int rows = 0;
};
Record g_record;

INT_PTR CALLBACK dialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        g_record.events.push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return TRUE;
    case VWM_GETROWCOUNT:
        // A dialog procedure's own return value only says that the message was handled; the answer
        // for the sender goes into DWLP_MSGRESULT. The test sets the rows for control 4000, and
        // other controls get -1.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, wParam == 4000 ? g_record.rows : -1);
        return TRUE;
    case VWM_SCROLLTO:
        g_record.events.push_back("scrollto " + std::to_string(wParam) + " " + std::to_string(HIWORD(lParam)));
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

WIN32_MODULE_RESOURCES(kResources)

namespace {

class Classes : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs for each test, which works because registerOnce accepts a class that is still
        // registered.
        ASSERT_TRUE(registerHostClasses(GetModuleHandleA(nullptr)));
        g_record = Record{};
        dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(500), nullptr, dialogProc, 0);
        ASSERT_TRUE(dialog_);
    }
    void TearDown() override { win32test::Reset(); }
    HWND item(int id) { return GetDlgItem(dialog_, id); }
    LRESULT scroll(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(item(4000), msg, w, l); }
    HWND dialog_ = nullptr;
};

TEST_F(Classes, TwoFaceButtonTogglesBeforeTellingTheParent) {
    EXPECT_EQ(SendMessageA(item(11), SPBM_GETSTATE, 0, 0), 0);
    ASSERT_TRUE(win32test::Click(item(11)));
    EXPECT_EQ(SendMessageA(item(11), SPBM_GETSTATE, 0, 0), 1);
    // The trailing 0 is the notification code BN_CLICKED.
    EXPECT_THAT(g_record.events, ElementsAre("command 11 0"));
    EXPECT_EQ(SendMessageA(item(11), SPBM_SETSTATE, 0, 0), 1) << "answers the previous state";
    EXPECT_EQ(SendMessageA(item(11), SPBM_SETSTATE, 7, 0), 0);
    EXPECT_EQ(SendMessageA(item(11), SPBM_GETSTATE, 0, 0), 1) << "any non-zero state is 1";
}

TEST_F(Classes, OneFaceButtonIsAPushButton) {
    win32test::Click(item(12));
    // A single face passes the toggle by in click() but still notifies, so the state stays 0 while
    // the command arrives.
    EXPECT_EQ(SendMessageA(item(12), SPBM_GETSTATE, 0, 0), 0);
    EXPECT_THAT(g_record.events, ElementsAre("command 12 0"));
}

TEST_F(Classes, DoubleClickSendsDoubleClicked) {
    win32test::DoubleClick(item(11));
    ASSERT_FALSE(g_record.events.empty());
    // BN_DOUBLECLICKED is 5. Only the last event is checked because the first click of the pair
    // logs a BN_CLICKED of its own.
    EXPECT_EQ(g_record.events.back(), "command 11 5");
}

TEST_F(Classes, DisabledButtonNeitherTogglesNorNotifies) {
    EnableWindow(item(11), FALSE);
    // BM_CLICK is sent straight to the window procedure, so disabling the window does not hold it
    // back and the check in click() is what gets tested.
    SendMessageA(item(11), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(item(11), SPBM_GETSTATE, 0, 0), 0);
    EXPECT_TRUE(g_record.events.empty());
}

// name becomes the suffix of the generated test's name, where GoogleTest takes only letters,
// digits and underscores.
struct FaceCase {
    const char* name;
    const char* text;
    PictFace::Kind kind;
    unsigned first, second;
};
class PictFaces : public ::testing::TestWithParam<FaceCase> {};
TEST_P(PictFaces, ReadFromTheWindowText) {
    PictFace f = parsePictFace(GetParam().text);
    EXPECT_EQ(f.kind, GetParam().kind);
    EXPECT_EQ(f.images[0], GetParam().first);
    EXPECT_EQ(f.images[1], GetParam().second);
}
INSTANTIATE_TEST_SUITE_P(Texts, PictFaces,
                         ::testing::Values(FaceCase{"Single", "W 3240", PictFace::Single, 3240, 3240},
                                           FaceCase{"TwoState", "B 3244 B 3245", PictFace::TwoState, 3244, 3245},
                                           FaceCase{"Flat", "ZB 3250 ZB 3249", PictFace::TwoStateFlat, 3250, 3249},
                                           FaceCase{"Empty", "", PictFace::None, 0, 0},
                                           FaceCase{"HalfAPair", "B 3244", PictFace::None, 0, 0},
                                           FaceCase{"TrailingText", "W 3240 x", PictFace::None, 0, 0}),
                         [](const ::testing::TestParamInfo<FaceCase>& i) { return std::string(i.param.name); });

TEST_F(Classes, GrayEditsAreEditsAndTheNumberedOnesReadOnly) {
    EXPECT_TRUE(win32test::Type(item(13), "02-a0"));
    EXPECT_EQ(win32test::Text(item(13)), "02-a0");
    EXPECT_FALSE(win32test::Type(item(14), "x"));
    // Read-only stops typing, not WM_SETTEXT, so the program can still fill the field.
    SetWindowTextA(item(14), "value");
    EXPECT_EQ(win32test::Text(item(14)), "value");
}

TEST_F(Classes, ScrollContainerClonesItsRowTemplateForThePage) {
    int rows = int(scroll(SCM_GETPAGEROWS));
    // The checks below need a second page row, the first one made by cloning.
    ASSERT_GE(rows, 2);
    EXPECT_EQ(scroll(SCM_GETTOPROW), 1);
    EXPECT_EQ(scroll(SCM_CELLID, 1, 1), 4001) << "page row 1 is the template";
    EXPECT_EQ(scroll(SCM_CELLID, 2, 30), 4130);
    EXPECT_EQ(scroll(SCM_CELLID, 2, 2), 0) << "no such column";
    EXPECT_EQ(scroll(SCM_CELLID, rows + 1, 1), 0) << "not shown";
    HWND clone = item(4101);
    ASSERT_TRUE(clone);
    EXPECT_EQ(win32test::ClassName(clone), "StwPictButton");
    EXPECT_EQ(win32test::Text(clone), "ZB 3244 ZB 3245");
    RECT a, b;
    GetWindowRect(item(4001), &a);
    GetWindowRect(clone, &b);
    EXPECT_GT(b.top, a.top);
    // The answer packs the row in the low word and the column in the high word; the container's
    // own id is no cell and gives 0.
    EXPECT_EQ(scroll(SCM_CELLPOS, 4130), MAKELONG(2, 30));
    EXPECT_EQ(scroll(SCM_CELLPOS, 4000), 0);
}

TEST_F(Classes, ScrollingIsClampedByTheParentsRowCount) {
    int page = int(scroll(SCM_GETPAGEROWS));
    g_record.rows = page + 3;
    // With page + 3 rows, the last full page starts at row 4, so 100 is cut to 4.
    EXPECT_EQ(scroll(SCM_SCROLLTO, 100), 4);
    EXPECT_THAT(g_record.events, ElementsAre("scrollto 4000 4"));
    EXPECT_EQ(scroll(SCM_CELLID, 4, 1), 4001) << "the top row is shown in page row 1";
    // 4101 sits in page row 2, which shows row 5 while the top row is 4.
    EXPECT_EQ(scroll(SCM_CELLPOS, 4101), MAKELONG(5, 1));
    scroll(WM_VSCROLL, 0 /* line up */);
    EXPECT_EQ(scroll(SCM_GETTOPROW), 3);
    g_record.events.clear();
    EXPECT_EQ(scroll(SCM_SCROLLTO, 3), 3);
    EXPECT_TRUE(g_record.events.empty()) << "no move, no message";
    g_record.rows = 0;
    // With no rows at all the top row falls back to 1.
    EXPECT_EQ(scroll(SCM_SCROLLTO, 2), 1);
}

} // namespace
