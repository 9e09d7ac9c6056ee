// The standard controls: their messages, and the notifications that the driving API makes them send.
#include <gmock/gmock.h>

#include "TestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using w32t::Commands;
using w32t::Notice;

namespace {

// Drives the standard controls through their messages and through the win32test input helpers,
// then checks what came out. Tests usually create children on the fixture's recording parent, drop
// the notices that setup produced, act, and compare the recorded sequence of notifications
// together with the text, selection or draw log left behind. Some install a handler on the parent,
// which runs in the middle of a notification and can look at the control, change it or destroy it.
// The parameterised suites derive from the same fixture and run one body over a table of cases.
class ControlTest : public w32t::Win32Test {
protected:
    w32t::RecordingParent parent;

    void TearDown() override
    {
        // Cleared ahead of the base TearDown because a dying control can still notify its parent,
        // as the CBN_KILLFOCUS of the destroyed combo box below shows, and that would run the
        // handler.
        parent.setHandler(nullptr);  // the handlers see the test's locals, which are gone by now
        w32t::Win32Test::TearDown();
    }
    // SendMessageA returns after the control has finished, so notices caused by the message are
    // already recorded when the next line looks at them.
    LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(h, msg, w, l); }
    LRESULT SendText(HWND h, UINT msg, WPARAM w, const char* text)
    {
        return SendMessageA(h, msg, w, reinterpret_cast<LPARAM>(text));
    }
};

// ---- Buttons ----

struct ClickCase {
    const char* name;
    DWORD style;
    bool doubleClick;
    // Expected WM_COMMAND notices in order; the test filters out other recorded messages before it
    // compares.
    std::vector<Notice> notices;
    // Check state after the whole gesture, so a double click is judged after both presses.
    int checkAfter;
};

class ButtonClick : public ControlTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, SendsWhatWin32Sends)
{
    HWND b = parent.child("Button", 7, GetParam().style, "b");
    // From here on the list holds what the click causes, not what creating the button may have
    // caused.
    parent.clear();
    ASSERT_TRUE(GetParam().doubleClick ? win32test::DoubleClick(b) : win32test::Click(b));
    std::vector<Notice> commands;
    // The parent records other messages too, such as the WM_CTLCOLOR requests tested near the end,
    // and these would break the exact comparison.
    for (const Notice& n : parent.notices())
        if (n.message == WM_COMMAND)
            commands.push_back(n);
    EXPECT_EQ(commands, GetParam().notices);
    EXPECT_EQ(win32test::CheckState(b), GetParam().checkAfter);
    // A mouse click also moves the focus to the button, even where the style sends no BN_SETFOCUS
    // for it.
    EXPECT_EQ(GetFocus(), b);
}

// A plain push button takes the second press of a double click as another click, hence two
// BN_CLICKED; BS_NOTIFY turns the second into BN_DOUBLECLICKED and adds BN_SETFOCUS. A radio
// button reports the double click without that style. An automatic check box goes unchecked,
// checked, unchecked over the two clicks, so it ends where it began, while a single click on the
// three-state box takes the first step, to checked.
const ClickCase kClickCases[] = {
    {"PushButton", BS_PUSHBUTTON, false, Commands({{7, BN_CLICKED}}), 0},
    {"DefaultPushButton", BS_DEFPUSHBUTTON, false, Commands({{7, BN_CLICKED}}), 0},
    {"CheckBoxDoesNotToggleItself", BS_CHECKBOX, false, Commands({{7, BN_CLICKED}}), BST_UNCHECKED},
    {"AutoCheckBoxToggles", BS_AUTOCHECKBOX, false, Commands({{7, BN_CLICKED}}), BST_CHECKED},
    {"Auto3StateGoesToChecked", BS_AUTO3STATE, false, Commands({{7, BN_CLICKED}}), BST_CHECKED},
    {"AutoRadioChecks", BS_AUTORADIOBUTTON, false, Commands({{7, BN_CLICKED}}), BST_CHECKED},
    {"PushButtonDoubleClickIsTwoClicks", BS_PUSHBUTTON, true, Commands({{7, BN_CLICKED}, {7, BN_CLICKED}}), 0},
    {"NotifyButtonDoubleClick", BS_PUSHBUTTON | BS_NOTIFY, true,
     Commands({{7, BN_SETFOCUS}, {7, BN_CLICKED}, {7, BN_DOUBLECLICKED}}), 0},
    {"RadioDoubleClick", BS_RADIOBUTTON, true, Commands({{7, BN_CLICKED}, {7, BN_DOUBLECLICKED}}), BST_UNCHECKED},
    {"AutoCheckBoxDoubleClickTogglesTwice", BS_AUTOCHECKBOX, true, Commands({{7, BN_CLICKED}, {7, BN_CLICKED}}),
     BST_UNCHECKED},
};

// The names become part of the test names, so GoogleTest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Win32, ButtonClick, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(ControlTest, AnAutoCheckBoxHasChangedBeforeItsParentHearsOfTheClick)
{
    HWND b = parent.child("Button", 7, BS_AUTOCHECKBOX, "b");
    // 99 is no button state, so a handler that was not called cannot pass for a checked or
    // unchecked answer.
    UINT seen = 99;
    parent.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            seen = IsDlgButtonChecked(parent.hwnd(), 7);
        // The handler just looks and leaves the result alone; the colour handler further down
        // returns true together with a result of its own.
        return false;
    });
    win32test::Click(b);
    EXPECT_EQ(seen, static_cast<UINT>(BST_CHECKED));
}

TEST_F(ControlTest, DisabledHiddenAndGroupBoxButtonsTakeNoClick)
{
    HWND disabled = parent.child("Button", 1, WS_DISABLED, "d");
    // Created directly so that WS_VISIBLE can be left out. For a child window the HMENU argument
    // carries the control id, here 2.
    HWND hidden = CreateWindowExA(0, "Button", "h", WS_CHILD, 0, 0, 10, 10, parent.hwnd(),
                                  reinterpret_cast<HMENU>(2), nullptr, nullptr);
    HWND group = parent.child("Button", 3, BS_GROUPBOX, "g");
    parent.clear();
    EXPECT_FALSE(win32test::Click(disabled));
    EXPECT_FALSE(win32test::Click(hidden));
    // A true result therefore means that the click was delivered somewhere, not that the group box
    // answered it; the empty notice list checks the latter.
    EXPECT_TRUE(win32test::Click(group));  // the click goes through to the parent
    EXPECT_THAT(parent.notices(), IsEmpty());
}

TEST_F(ControlTest, ButtonMessages)
{
    HWND b = parent.child("Button", 7, BS_3STATE, "b");
    Send(b, BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_INDETERMINATE);
    HWND two = parent.child("Button", 8, BS_CHECKBOX, "c");
    Send(two, BM_SETCHECK, BST_INDETERMINATE);  // a two-state box takes it as checked
    EXPECT_EQ(Send(two, BM_GETCHECK), BST_CHECKED);
    HWND push = parent.child("Button", 9, BS_PUSHBUTTON, "p");
    Send(push, BM_SETCHECK, BST_CHECKED);
    // A push button has no check state, so BM_SETCHECK leaves nothing behind.
    EXPECT_EQ(Send(push, BM_GETCHECK), BST_UNCHECKED);
    parent.clear();
    // BM_CLICK is the exception among the messages here: it acts like a user's click and so does
    // notify the parent.
    Send(push, BM_CLICK);
    EXPECT_EQ(parent.notices(), Commands({{9, BN_CLICKED}}));
    // A dialog uses these flags to find its push buttons; the UNDEF flag marks one that is not the
    // default at the moment.
    EXPECT_EQ(Send(push, WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

// ---- Edits ----

TEST_F(ControlTest, TypingSendsUpdateThenChangePerCharacter)
{
    HWND e = parent.child("Edit", 5, WS_BORDER, "old");
    parent.clear();
    // Type gives the edit the focus and replaces its contents. The first character takes the place
    // of "old" in one step, so two characters give two EN_UPDATE and EN_CHANGE pairs, with no
    // extra pair for removing the old text.
    ASSERT_TRUE(win32test::Type(e, "ab"));
    EXPECT_EQ(parent.notices(),
              Commands({{5, EN_SETFOCUS}, {5, EN_UPDATE}, {5, EN_CHANGE}, {5, EN_UPDATE}, {5, EN_CHANGE}}));
    EXPECT_EQ(win32test::Text(e), "ab");
    EXPECT_TRUE(Send(e, EM_GETMODIFY));
    parent.clear();
    // With false as the last argument the text is added at the end instead of replacing what is
    // there.
    win32test::Type(e, "c", false);
    EXPECT_EQ(win32test::Text(e), "abc");
    // Typing an empty text still clears the edit, and this counts as one change. The focus is
    // already here, so no EN_SETFOCUS joins the two pairs expected below.
    win32test::Type(e, "");
    EXPECT_EQ(win32test::Text(e), "");
    EXPECT_EQ(parent.notices(), Commands({{5, EN_UPDATE}, {5, EN_CHANGE}, {5, EN_UPDATE}, {5, EN_CHANGE}}));
}

TEST_F(ControlTest, SetWindowTextOnAnEditSendsUpdateAndChangeAndClearsModified)
{
    HWND e = parent.child("Edit", 5, 0);
    // Typing sets the modified flag, which gives SetWindowTextA something to clear.
    win32test::Type(e, "x");
    parent.clear();
    SetWindowTextA(e, "set");
    EXPECT_EQ(parent.notices(), Commands({{5, EN_UPDATE}, {5, EN_CHANGE}}));
    EXPECT_FALSE(Send(e, EM_GETMODIFY));
    HWND multi = parent.child("Edit", 6, ES_MULTILINE);
    parent.clear();
    // A multi-line edit stays silent when the program sets its text, unlike the single-line edit
    // above.
    SetWindowTextA(multi, "a\nb");
    EXPECT_THAT(parent.notices(), IsEmpty());
    // The bare "\n" is enough to start a new line here, so "a\nb" counts as two.
    EXPECT_EQ(Send(multi, EM_GETLINECOUNT), 2);
}

TEST_F(ControlTest, TheTextLimitStopsTypingWithMaxTextButNotSetWindowText)
{
    HWND e = parent.child("Edit", 5, 0);
    Send(e, EM_LIMITTEXT, 3);
    EXPECT_EQ(win32test::TextLimit(e), 3);
    parent.clear();
    win32test::Type(e, "abcd");
    EXPECT_EQ(win32test::Text(e), "abc");
    int maxText = 0;
    // Adds 1 for a matching code and 0 otherwise. The characters a, b and c fit the limit of 3,
    // and d is refused with a single EN_MAXTEXT.
    for (const Notice& n : parent.notices())
        maxText += n.code == EN_MAXTEXT;
    EXPECT_EQ(maxText, 1);
    // The limit binds input, not the program: these 17 characters go in whole although the limit
    // is still 3.
    SetWindowTextA(e, "longer than three");
    EXPECT_EQ(win32test::Text(e), "longer than three");
    Send(e, EM_LIMITTEXT, 0);
    // Setting the limit to 0 asks for the largest one, which is reported as this number.
    EXPECT_EQ(win32test::TextLimit(e), 0x7FFFFFFE);
}

TEST_F(ControlTest, AParentThatChangesTheTextOnMaxTextGetsTheCutInsertionAtTheNewText)
{
    HWND e = parent.child("Edit", 5, 0, "abcdef");
    Send(e, EM_LIMITTEXT, 8);
    Send(e, EM_SETSEL, 6, 6);
    parent.setHandler([e](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_COMMAND && HIWORD(wParam) == EN_MAXTEXT)
            SetWindowTextA(e, "");
        return false;
    });
    // Six characters are present and the limit is 8, so "xyz" is cut to "xy" and EN_MAXTEXT goes
    // out. The handler empties the edit before the insertion happens. The cut made beforehand
    // stands, although "xyz" would now fit, and the insertion point must come from the new text,
    // because the old position 6 lies beyond its end.
    Send(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("xyz"));
    EXPECT_EQ(win32test::Text(e), "xy");
}

// A handler moves the focus to a third edit: when the second takes the focus from the first (a range
// message on leaving the first), or after the first character. The keys follow the focus.
TEST_F(ControlTest, TypingGoesToTheFocusWindowWhereverAHandlerMovedIt)
{
    HWND first = parent.child("Edit", 5, 0, "1");
    HWND second = parent.child("Edit", 6, 0, "2");
    HWND third = parent.child("Edit", 7, 0, "3");
    // In the first row the focus is diverted before a key arrives, so the second edit keeps "2"
    // and the third gets "ab". In the second row "a" replaces "2", its EN_CHANGE moves the focus,
    // and "b" lands in the third edit.
    const struct {
        WORD id;
        WORD code;
        const char* secondText;
        const char* thirdText;
    } kCases[] = {{5, EN_KILLFOCUS, "2", "ab"}, {6, EN_CHANGE, "a", "b"}};
    for (const auto& c : kCases) {
        SetWindowTextA(second, "2");
        SetWindowTextA(third, "3");
        // Done before the handler is set, so that every round starts with the first edit holding a
        // focus it can lose.
        win32test::Focus(first);
        // Lets the handler act once per round, since moving the focus and typing on bring further
        // notifications.
        bool moved = false;
        parent.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
            if (msg == WM_COMMAND && LOWORD(wParam) == c.id && HIWORD(wParam) == c.code && !moved) {
                moved = true;
                SetFocus(third);
                // Selects the whole text so that the next character replaces "3"; otherwise the
                // old text would remain in the result.
                Send(third, EM_SETSEL, 0, -1);
            }
            return false;
        });
        EXPECT_TRUE(win32test::Type(second, "ab"));
        EXPECT_EQ(win32test::Text(second), c.secondText) << c.code;
        EXPECT_EQ(win32test::Text(third), c.thirdText) << c.code;
        EXPECT_EQ(GetFocus(), third);
        // The handler refers to this round's "moved" and "c", which are about to go out of scope,
        // and the SetWindowTextA calls of the next round would already set it off.
        parent.setHandler(nullptr);
    }
}

TEST_F(ControlTest, ReadOnlyEditsRefuseTyping)
{
    HWND e = parent.child("Edit", 5, ES_READONLY, "fixed");
    // False tells that nothing was typed; after EM_SETREADONLY with FALSE the same call succeeds
    // and replaces "fixed".
    EXPECT_FALSE(win32test::Type(e, "x"));
    Send(e, EM_SETREADONLY, FALSE);
    EXPECT_TRUE(win32test::Type(e, "x"));
    EXPECT_EQ(win32test::Text(e), "x");
}

TEST_F(ControlTest, LeavingAnEditSendsKillFocusWithTheNewFocusAlreadySet)
{
    HWND a = parent.child("Edit", 1, 0);
    HWND b = parent.child("Edit", 2, 0);
    win32test::Focus(a);
    // Starts as null, so the final comparison also fails if EN_KILLFOCUS does not arrive.
    HWND focusDuringKill = nullptr;
    parent.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS)
            focusDuringKill = GetFocus();
        return false;
    });
    parent.clear();
    win32test::Focus(b);
    // The edit that loses the focus reports first, yet during that report GetFocus already names
    // the other one, so a handler can tell where the focus is going.
    EXPECT_EQ(parent.notices(), Commands({{1, EN_KILLFOCUS}, {2, EN_SETFOCUS}}));
    EXPECT_EQ(focusDuringKill, b);
}

TEST_F(ControlTest, PasswordEditsKeepTheirTextButShowMasks)
{
    HWND e = parent.child("Edit", 5, ES_PASSWORD, "secret");
    EXPECT_EQ(win32test::Text(e), "secret");
    EXPECT_EQ(Send(e, EM_GETPASSWORDCHAR), '*');
    // The dump is meant for comparison and output, so it has to leave the plain text out, while
    // the text query above still returns it.
    EXPECT_EQ(win32test::Dump(e).find("secret"), std::string::npos);
    win32test::PaintTree(e);
    // Guards the call of back() below, which is undefined on an empty log.
    ASSERT_FALSE(win32test::DrawLog(e).empty());
    // One mask character stands for each character of the text, six for "secret".
    EXPECT_EQ(win32test::DrawLog(e).back().text, "******");
}

TEST_F(ControlTest, EditSelection)
{
    HWND e = parent.child("Edit", 5, 0, "abcdef");
    Send(e, EM_SETSEL, 1, 3);
    DWORD start = 0, end = 0;
    // The range comes back twice, through the two pointers and packed into the result. Positions 1
    // to 3 cover "bc", which "XY" then replaces, giving "aXYdef".
    EXPECT_EQ(Send(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)), MAKELRESULT(1, 3));
    EXPECT_EQ(start, 1u);
    SendText(e, EM_REPLACESEL, FALSE, "XY");
    EXPECT_EQ(win32test::Text(e), "aXYdef");
    // An end of -1 reaches to the end of the text, so six characters give 0 to 6. The query after
    // it passes null for both pointers and relies on the packed result.
    Send(e, EM_SETSEL, 0, -1);
    EXPECT_EQ(Send(e, EM_GETSEL), MAKELRESULT(0, 6));
}

// ---- List boxes ----

TEST_F(ControlTest, ListBoxItemsDataAndSelection)
{
    HWND lb = parent.child("ListBox", 3, LBS_NOTIFY, "", 0, 0, 100, 100);
    EXPECT_EQ(SendText(lb, LB_ADDSTRING, 0, "b"), 0);
    EXPECT_EQ(SendText(lb, LB_ADDSTRING, 0, "c"), 1);
    EXPECT_EQ(SendText(lb, LB_INSERTSTRING, 0, "a"), 0);
    // Index -1 appends instead of inserting, hence position 3 after a, b and c.
    EXPECT_EQ(SendText(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), "d"), 3);
    // An index beyond the end is refused and must leave the list as it was, which the comparison
    // below confirms.
    EXPECT_EQ(SendText(lb, LB_INSERTSTRING, 9, "x"), LB_ERR);
    EXPECT_THAT(win32test::Items(lb), ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(Send(lb, LB_SETITEMDATA, 2, 0x1234), TRUE);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 2), 0x1234);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 4), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 2), 2);
    Send(lb, LB_DELETESTRING, 0);  // the selection follows its item
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
    // The result is the number of items left, here b and d. Because the selected item itself was
    // removed, the selection goes with it and does not pass to a neighbour.
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 1), 2);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 1), 1);
    char text[8];
    // The returned length leaves out the terminating zero, so the caller's buffer needs one
    // character more than this.
    EXPECT_EQ(Send(lb, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 1);
    EXPECT_STREQ(text, "b");
    EXPECT_EQ(Send(lb, LB_GETTEXT, 0, 0), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
    // Clearing the selection also answers LB_ERR, so this result alone does not distinguish
    // success from a bad index such as the 7 below.
    EXPECT_EQ(Send(lb, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 7), LB_ERR);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 7), LB_ERR);
    Send(lb, LB_RESETCONTENT);
    EXPECT_EQ(Send(lb, LB_GETCOUNT), 0);
    EXPECT_THAT(parent.notices(), IsEmpty());  // messages from the program notify nothing
}

TEST_F(ControlTest, SortedListBoxesInsertWithoutCase)
{
    HWND lb = parent.child("ListBox", 3, LBS_SORT);
    // LB_ADDSTRING picks the position itself in a sorted list: "Bravo" comes last but lands at
    // index 1, between "Alpha" and "charlie".
    for (const char* s : {"delta", "Alpha", "charlie", "Bravo"})
        SendText(lb, LB_ADDSTRING, 0, s);
    EXPECT_THAT(win32test::Items(lb), ElementsAre("Alpha", "Bravo", "charlie", "delta"));
}

struct FindCase {
    const char* name;
    UINT message;
    // The search begins with the item after this one, wraps at the end and looks at the start item
    // last; -1 begins with item 0.
    int start;
    const char* text;
    int expected;
};

class ListBoxFind : public ControlTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(ListBoxFind, SearchesWithoutCaseAfterTheStartAndWraps)
{
    HWND lb = parent.child("ListBox", 3, 0);
    for (const char* s : {"Alpha", "beta", "Alphabet", "gamma"})
        SendText(lb, LB_ADDSTRING, 0, s);
    EXPECT_EQ(SendText(lb, GetParam().message, static_cast<WPARAM>(GetParam().start), GetParam().text),
              GetParam().expected);
}

// The items are 0 Alpha, 1 beta, 2 Alphabet and 3 gamma. "AL" after item 0 passes beta and hits 2;
// "alpha" after item 2 passes gamma, wraps and hits 0. An exact search for "alpha" from 0 goes
// right round and finds the start item itself. A start of 9 lies past the end and counts as the
// top, and a null text matches nothing, whereas an empty prefix matches whatever comes next.
const FindCase kFindCases[] = {
    {"PrefixFromTheTop", LB_FINDSTRING, -1, "al", 0},
    {"PrefixAfterTheFirstHit", LB_FINDSTRING, 0, "AL", 2},
    {"PrefixWrapsRound", LB_FINDSTRING, 2, "alpha", 0},
    {"PrefixMatchesTheWholeText", LB_FINDSTRING, -1, "BETA", 1},
    {"PrefixLongerThanAnItem", LB_FINDSTRING, -1, "betas", LB_ERR},
    {"EmptyPrefixMatchesTheNextItem", LB_FINDSTRING, 1, "", 2},
    {"StartPastTheEndSearchesFromTheTop", LB_FINDSTRING, 9, "gam", 3},
    {"ExactWithoutCase", LB_FINDSTRINGEXACT, -1, "ALPHABET", 2},
    {"ExactIsNoPrefix", LB_FINDSTRINGEXACT, -1, "alph", LB_ERR},
    {"ExactWrapsToTheStartItself", LB_FINDSTRINGEXACT, 0, "alpha", 0},
    {"NoText", LB_FINDSTRING, -1, nullptr, LB_ERR},
};

INSTANTIATE_TEST_SUITE_P(Win32, ListBoxFind, ::testing::ValuesIn(kFindCases),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST_F(ControlTest, TabStopsNeedTheStyleAndAreKeptInDialogUnits)
{
    HWND plain = parent.child("ListBox", 3, 0);
    int stops[] = {40, 90};
    // Without LBS_USETABSTOPS the message is refused, whatever stops are passed.
    EXPECT_FALSE(Send(plain, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
    HWND tabbed = parent.child("ListBox", 4, LBS_USETABSTOPS);
    EXPECT_TRUE(Send(tabbed, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
    EXPECT_THAT(win32test::TabStops(tabbed), ElementsAre(40, 90));
    // A count of 0 needs no array and drops the custom stops, while a count of 2 with a null array
    // is refused below.
    EXPECT_TRUE(Send(tabbed, LB_SETTABSTOPS, 0, 0));
    EXPECT_THAT(win32test::TabStops(tabbed), IsEmpty());
    EXPECT_FALSE(Send(tabbed, LB_SETTABSTOPS, 2, 0));
}

TEST_F(ControlTest, ChoosingInAListSendsSelChangeOnlyWithNotify)
{
    // The two lists sit one above the other, at 0 to 40 and 50 to 90, so clicks on one cannot land
    // on the other.
    HWND notifying = parent.child("ListBox", 3, LBS_NOTIFY, "", 0, 0, 100, 40);
    HWND quiet = parent.child("ListBox", 4, 0, "", 0, 50, 100, 40);
    for (HWND lb : {notifying, quiet})
        for (int i = 0; i < 10; ++i)
            SendText(lb, LB_ADDSTRING, 0, std::to_string(i).c_str());
    parent.clear();
    ASSERT_TRUE(win32test::Choose(notifying, 8));  // below the visible rows: scrolled to first
    EXPECT_EQ(win32test::Selection(notifying), 8);
    EXPECT_EQ(parent.notices(), Commands({{3, LBN_SETFOCUS}, {3, LBN_SELCHANGE}}));
    parent.clear();
    ASSERT_TRUE(win32test::Choose(quiet, 2));
    // Focus notifications do not depend on LBS_NOTIFY, so both lists send theirs; what is missing
    // is LBN_SELCHANGE from list 4.
    EXPECT_EQ(parent.notices(), Commands({{3, LBN_KILLFOCUS}, {4, LBN_SETFOCUS}}));
    EXPECT_FALSE(win32test::Choose(quiet, 10));
    EXPECT_TRUE(win32test::ChooseText(notifying, "5"));
    EXPECT_EQ(win32test::Selection(notifying), 5);
}

TEST_F(ControlTest, CancellingAListSelectionSendsSelCancel)
{
    HWND lb = parent.child("ListBox", 3, LBS_NOTIFY, "", 0, 0, 100, 100);
    SendText(lb, LB_ADDSTRING, 0, "one");
    EXPECT_FALSE(win32test::Choose(lb, -1));  // nothing selected to cancel
    win32test::Choose(lb, 0);
    parent.clear();
    ASSERT_TRUE(win32test::Choose(lb, -1));
    // LBN_SELCANCEL stands in for LBN_SELCHANGE here, so a parent that watches just the latter
    // does not hear that the selection is gone.
    EXPECT_EQ(parent.notices(), Commands({{3, LBN_SELCANCEL}}));
    EXPECT_EQ(win32test::Selection(lb), LB_ERR);
}

TEST_F(ControlTest, DoubleClickingAnItemSendsDblClk)
{
    HWND lb = parent.child("ListBox", 3, LBS_NOTIFY, "", 0, 0, 100, 100);
    SendText(lb, LB_ADDSTRING, 0, "one");
    SendText(lb, LB_ADDSTRING, 0, "two");
    // Taking the focus first puts LBN_SETFOCUS before the clear, leaving the click notifications
    // alone in the list.
    win32test::Focus(lb);
    parent.clear();
    ASSERT_TRUE(win32test::DoubleClickItem(lb, 1));
    // The first press selects the item and the second one reports the double click, so a handler
    // for LBN_DBLCLK already finds item 1 selected.
    EXPECT_EQ(parent.notices(), Commands({{3, LBN_SELCHANGE}, {3, LBN_DBLCLK}}));
}

// ---- Combo boxes ----

TEST_F(ControlTest, ComboBoxItemsDataAndSelection)
{
    HWND cb = parent.child("ComboBox", 4, CBS_DROPDOWNLIST, "", 0, 0, 100, 100);
    EXPECT_EQ(SendText(cb, CB_ADDSTRING, 0, "VSD 1"), 0);
    EXPECT_EQ(SendText(cb, CB_ADDSTRING, 0, nullptr), 1);  // no text: an empty item
    EXPECT_EQ(Send(cb, CB_SETITEMDATA, 1, 2), CB_OKAY);
    EXPECT_EQ(Send(cb, CB_GETITEMDATA, 1), 2);
    EXPECT_EQ(Send(cb, CB_GETITEMDATA, 5), CB_ERR);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Send(cb, CB_SETCURSEL, 0), 0);
    // In a drop-down list the window text follows the selection, and becomes empty again below
    // when the selection is cleared.
    EXPECT_EQ(win32test::Text(cb), "VSD 1");
    EXPECT_EQ(Send(cb, CB_SETCURSEL, 7), CB_ERR);  // out of range clears the selection
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(win32test::Text(cb), "");
    Send(cb, CB_SETCURSEL, 1);
    Send(cb, CB_RESETCONTENT);
    EXPECT_EQ(Send(cb, CB_GETCOUNT), 0);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);
    EXPECT_THAT(parent.notices(), IsEmpty());
}

TEST_F(ControlTest, ChoosingInAComboSendsDropDownSelChangeSelEndOkCloseUp)
{
    HWND cb = parent.child("ComboBox", 4, CBS_DROPDOWNLIST, "", 0, 0, 100, 100);
    SendText(cb, CB_ADDSTRING, 0, "a");
    SendText(cb, CB_ADDSTRING, 0, "b");
    win32test::Focus(cb);
    parent.clear();
    ASSERT_TRUE(win32test::Choose(cb, 1));
    // CBN_SELCHANGE arrives while the list is still down; the confirmation and the closing follow
    // it. Code that reacts to the change therefore runs in the middle of the sequence.
    EXPECT_EQ(parent.notices(), Commands({{4, CBN_DROPDOWN}, {4, CBN_SELCHANGE}, {4, CBN_SELENDOK}, {4, CBN_CLOSEUP}}));
    EXPECT_EQ(win32test::Selection(cb), 1);
    EXPECT_FALSE(win32test::Choose(cb, 2));
}

TEST_F(ControlTest, AComboMayBeResetOrDestroyedInsideItsOwnNotification)
{
    HWND cb = parent.child("ComboBox", 4, CBS_DROPDOWNLIST, "", 0, 0, 100, 100);
    SendText(cb, CB_ADDSTRING, 0, "a");
    SendText(cb, CB_ADDSTRING, 0, "b");
    parent.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
            // A control's WM_COMMAND carries its own window handle in lParam.
            HWND combo = reinterpret_cast<HWND>(lParam);
            // Removes the items while the combo box is still handling the choice of item 0, so the
            // rest of the sequence must not rely on the old index or strings.
            SendMessageA(combo, CB_RESETCONTENT, 0, 0);
            for (const char* s : {"x", "y", "z"})
                SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            SendMessageA(combo, CB_SETCURSEL, 2, 0);
        }
        return false;
    });
    ASSERT_TRUE(win32test::Choose(cb, 0));
    EXPECT_THAT(win32test::Items(cb), ElementsAre("x", "y", "z"));
    // The handler's choice of 2 stands; the control does not put the user's 0 back after the
    // notification returns.
    EXPECT_EQ(win32test::Selection(cb), 2);
    EXPECT_EQ(parent.notices().back(), (Notice{WM_COMMAND, 4, CBN_CLOSEUP}));
    parent.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
            DestroyWindow(reinterpret_cast<HWND>(lParam));
        return false;
    });
    parent.clear();
    // The items are now x, y and z, so index 1 is valid. Choose has to cope with the window
    // vanishing during the call, and still reports that the choice was made.
    EXPECT_TRUE(win32test::Choose(cb, 1));
    EXPECT_FALSE(IsWindow(cb));
    // After the selection change only the focus leaves the dying, still dropped combo box.
    EXPECT_EQ(parent.notices(), Commands({{4, CBN_DROPDOWN},
                                          {4, CBN_SELCHANGE},
                                          {4, CBN_SELENDCANCEL},
                                          {4, CBN_CLOSEUP},
                                          {4, CBN_KILLFOCUS}}));
}

// ---- Statics ----

TEST_F(ControlTest, IconStaticsTakeTheirIconFromTheModuleAndItsSize)
{
    // The text "#3547" is not shown but names the icon resource by number, looked up in the module
    // passed as the instance.
    HWND s = CreateWindowExA(0, "Static", "#3547", WS_CHILD | WS_VISIBLE | SS_ICON, 5, 5, 18, 20, parent.hwnd(),
                             reinterpret_cast<HMENU>(9), GetModuleHandleA(nullptr), nullptr);
    HICON icon = win32test::Icon(s);
    EXPECT_EQ(win32test::ResourceNameOf(icon), "#3547");
    RECT r;
    GetClientRect(s, &r);
    // The control takes the size of the icon, so the width is 32 and not the 18 asked for.
    EXPECT_EQ(r.right, 32);
    HICON logo = LoadIconA(GetModuleHandleA(nullptr), "logo");
    // STM_SETICON hands back the icon that was set before.
    EXPECT_EQ(reinterpret_cast<HICON>(Send(s, STM_SETICON, reinterpret_cast<WPARAM>(logo))), icon);
    EXPECT_EQ(win32test::Icon(s), logo);
    HWND missing = CreateWindowExA(0, "Static", "#1", WS_CHILD | SS_ICON, 5, 5, 18, 20, parent.hwnd(), nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(win32test::Icon(missing), nullptr);
}

TEST_F(ControlTest, PlainStaticsLetClicksThroughAndNotifyStaticsSendClicked)
{
    // A static without SS_NOTIFY is transparent to the mouse, so the parent gets the click and no
    // command is sent.
    HWND plain = parent.child("Static", 1, SS_LEFT, "label");
    HWND notify = parent.child("Static", 2, SS_NOTIFY, "link");
    parent.clear();
    win32test::Click(plain);
    win32test::Click(notify);
    EXPECT_EQ(parent.notices(), Commands({{2, STN_CLICKED}}));
}

// ---- Colours asked of the parent ----

struct ColourCase {
    const char* name;
    // Window class; its first letter also tells the test whether it must add a list item to have
    // some text drawn.
    const char* cls;
    DWORD style;
    UINT message;
};

class ControlColour : public ControlTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ControlColour, PaintingAsksTheParentAndUsesItsAnswer)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    parent.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
        // The WM_CTLCOLOR messages form one unbroken range of numbers, so two comparisons cover
        // them; anything else stays with the parent.
        if (msg < WM_CTLCOLORMSGBOX || msg > WM_CTLCOLORSTATIC)
            return false;
        // The parent answers in two ways: colours are set on the device context that the control
        // will draw with, and the background brush is the returned result.
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(9, 8, 7));
        *r = reinterpret_cast<LRESULT>(brush);
        return true;
    });
    HWND c = parent.child(GetParam().cls, 6, GetParam().style, "text");
    // A list box draws its items and not its window text, so it gets one; the other classes
    // receive WM_NULL, which does nothing.
    SendMessageA(c, GetParam().cls[0] == 'L' ? LB_ADDSTRING : WM_NULL, 0, reinterpret_cast<LPARAM>("text"));
    parent.clear();
    win32test::ClearDrawLog(c);
    win32test::PaintTree(c);
    // Compares the full list, so a second request or a stray notification during one painting
    // fails the test.
    EXPECT_EQ(parent.notices(), (std::vector<Notice>{Notice{GetParam().message, 6, 0}}));
    const auto& log = win32test::DrawLog(c);
    // Must hold before the two entries are read by index: first the background with the parent's
    // brush, then the text over it.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, win32test::DrawOp::Fill);
    EXPECT_EQ(log[0].brushColor, RGB(1, 2, 3));
    EXPECT_EQ(log[1].kind, win32test::DrawOp::Text);
    EXPECT_EQ(log[1].text, "text");
    EXPECT_EQ(log[1].textColor, RGB(9, 8, 7));
    // The control goes before the brush, because the handler is still installed and would hand out
    // a deleted brush if the control painted again.
    DestroyWindow(c);
    DeleteObject(brush);
}

// An edit that cannot be typed in, read-only or disabled, asks as a static does, and so does a
// check box. Code that colours by message alone will therefore catch these as well.
const ColourCase kColourCases[] = {
    {"Static", "Static", SS_LEFT, WM_CTLCOLORSTATIC},
    {"Edit", "Edit", 0, WM_CTLCOLOREDIT},
    {"ReadOnlyEdit", "Edit", ES_READONLY, WM_CTLCOLORSTATIC},
    {"DisabledEdit", "Edit", WS_DISABLED, WM_CTLCOLORSTATIC},
    {"PushButton", "Button", BS_PUSHBUTTON, WM_CTLCOLORBTN},
    {"CheckBox", "Button", BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},
    {"ListBox", "ListBox", 0, WM_CTLCOLORLISTBOX},
};

INSTANTIATE_TEST_SUITE_P(Win32, ControlColour, ::testing::ValuesIn(kColourCases),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

}  // namespace
