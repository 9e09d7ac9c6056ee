// Dialogs from templates: modeless and modal creation, dialog units, the default button, custom classes,
// the modal driver and its Cancel fallback, and the dialog procedure's answers.
#include <gmock/gmock.h>

#include "TestSupport.h"

using ::testing::ElementsAre;

namespace {

// Builds dialogs from resource templates, modeless and modal, and checks their controls, sizes,
// keys, focus and results. Most tests pass a DialogData as the dialog parameter; TestDialogProc
// attaches it to the window in WM_INITDIALOG and writes down what it sees, and the test reads it
// afterwards. A modal call does not return until its dialog has ended, so those tests install a
// driver beforehand that acts on the dialog from inside the call. The data must outlive the dialog
// because the window keeps a bare pointer to it.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

// What a test dialog procedure saw, passed as the dialog parameter.
struct DialogData {
    HWND initFocus = nullptr;
    LPARAM initParam = 0;
    // What WM_INITDIALOG returns: TRUE lets the dialog set the focus to the proposed control,
    // FALSE keeps it from touching the focus.
    BOOL initAnswer = TRUE;
    // When false, the procedure records IDCANCEL but does not end the dialog.
    bool endOnCancel = true;
    // Ids from WM_COMMAND with code BN_CLICKED, in order. That code is 0, which Enter and Escape
    // use too, so keys and clicks look the same here.
    std::vector<int> commands;
    std::vector<int> otherCodes;  // WM_COMMAND notification codes other than BN_CLICKED
    // Copied while the dialog still exists; after a modal call has returned there is no control
    // left to ask.
    std::string nameOnOk;
    UINT checkOnOk = 0;
};

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored it, and messages such as WM_SETFONT come earlier, so
    // WM_COMMAND tests the pointer before using it.
    auto* data = reinterpret_cast<DialogData*>(GetPropA(dialog, "data"));
    switch (msg) {
    case WM_INITDIALOG:
        // The parameter must point to a DialogData, since it is used at once. The calls that pass
        // 0 with this procedure are ones whose creation is expected to fail.
        data = reinterpret_cast<DialogData*>(lParam);
        SetPropA(dialog, "data", data);
        data->initFocus = reinterpret_cast<HWND>(wParam);
        data->initParam = lParam;
        return data->initAnswer;
    case WM_COMMAND:
        if (data && HIWORD(wParam) != BN_CLICKED)
            data->otherCodes.push_back(HIWORD(wParam));
        if (!data || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        data->commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK) {
            char name[64];
            GetDlgItemTextA(dialog, 101, name, sizeof name);
            data->nameOnOk = name;
            data->checkOnOk = IsDlgButtonChecked(dialog, 102);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL && data->endOnCancel) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        // A dialog procedure's return value says whether the message was handled; the answer for
        // the sender goes through DWL_MSGRESULT. A test looks for the 77.
        SetWindowLongA(dialog, DWL_MSGRESULT, 77);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // Colour messages are an exception to that rule: the brush itself is the return value.
        return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
    case WM_DESTROY:
        // Window properties have to be removed before their window is gone; the data itself
        // belongs to the test and is not freed.
        RemovePropA(dialog, "data");
        return FALSE;
    default:
        return FALSE;
    }
}

class DialogTest : public w32t::Win32Test {
protected:
    DialogData data;  // outlives the windows, which TearDown destroys
    // The parameter hides the member of the same name, so a test names the data it wants, usually
    // with &data.
    HWND Modeless(DialogData* data, LPCSTR name = MAKEINTRESOURCE(w32t::kDialogId), HWND parent = nullptr)
    {
        return CreateDialogParamA(Self(), name, parent, TestDialogProc, reinterpret_cast<LPARAM>(data));
    }
    RECT RectIn(HWND dialog, int id)
    {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, id), &r);
        POINT p{r.left, r.top};
        ScreenToClient(dialog, &p);
        // Only the top left corner was converted, so the size is taken from the screen rectangle.
        // For the edit at 75 to 225 on the screen in a client area starting at 15, p.x is 60 and
        // the right edge 60 + 225 - 75 = 210.
        return RECT{p.x, p.y, p.x + r.right - r.left, p.y + r.bottom - r.top};
    }
};

TEST_F(DialogTest, ModelessDialogHasTheTemplatesControlsAndCaption)
{
    HWND d = Modeless(&data);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(win32test::Text(d), "Test Dialog");
    EXPECT_EQ(win32test::ClassName(d), "#32770");
    EXPECT_EQ(win32test::DialogTemplateName(d), "#100");
    EXPECT_EQ(win32test::ClassName(GetDlgItem(d, 101)), "Edit");
    EXPECT_EQ(win32test::ClassName(GetDlgItem(d, 103)), "ListBox");
    EXPECT_EQ(win32test::Text(GetDlgItem(d, IDOK)), "OK");
    // Control ids are 16 bits wide in the template, so -1 comes back as 0xFFFF and not as a
    // negative number.
    EXPECT_EQ(GetDlgCtrlID(GetWindow(d, GW_CHILD)), 0xFFFF);  // the template's -1
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(d, 102), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(IsWindowVisible(d));  // the template has no WS_VISIBLE
}

TEST_F(DialogTest, DialogUnitsBecomePixelsByTheTemplateFont)
{
    HWND d = Modeless(&data);
    // 8 points: 6 x 13 base units, so x * 6 / 4 and y * 13 / 8 (rounded).
    RECT edit = RectIn(d, 101);
    // 40 units across give 40 * 6 / 4 = 60. Down, 7 units give 11.375 and become 11, while a
    // height of 12 units gives 19.5 and is rounded up to 20.
    EXPECT_EQ(edit.left, 60);
    EXPECT_EQ(edit.top, 11);
    EXPECT_EQ(edit.right - edit.left, 150);
    EXPECT_EQ(edit.bottom - edit.top, 20);
    RECT client;
    GetClientRect(d, &client);
    // The template's size is that of the client area, without caption and borders: 200 units make
    // 300 pixels, and 100 units make 162.5, rounded to 163.
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 163);
    RECT du{4, 8, 10, 16};
    MapDialogRect(d, &du);
    EXPECT_EQ(du.left, 6);
    EXPECT_EQ(du.top, 13);
    // The template's position is the client area's, from the screen's corner for a dialog without owner.
    POINT origin{0, 0};
    ClientToScreen(d, &origin);
    EXPECT_EQ(origin.x, 15);
    EXPECT_EQ(origin.y, 33);
}

TEST_F(DialogTest, SmallFontsAndTheSystemFontHaveTheirOwnBaseUnits)
{
    HWND small = Modeless(&data, w32t::kNamedDialog);
    // 4 by 8 units are exactly one base unit each way, so the mapped rectangle shows the base
    // units directly.
    RECT du{4, 8, 4, 8};
    MapDialogRect(small, &du);
    EXPECT_EQ(du.left, 5);  // 6 points: 5 x 10
    EXPECT_EQ(du.top, 10);
    // A dialog without a procedure of its own is allowed, which suits tests that only look at
    // geometry or controls.
    HWND system = CreateDialogParamA(Self(), MAKEINTRESOURCE(104), nullptr, nullptr, 0);
    du = RECT{4, 8, 4, 8};
    MapDialogRect(system, &du);
    EXPECT_EQ(du.left, 8);
    EXPECT_EQ(du.top, 16);
}

TEST_F(DialogTest, InitDialogGetsTheParameterAndTheFirstTabStopWhichTakesTheFocus)
{
    HWND d = Modeless(&data);
    EXPECT_EQ(data.initParam, reinterpret_cast<LPARAM>(&data));
    // The label in front of the edit is passed over because it is no tab stop.
    EXPECT_EQ(data.initFocus, GetDlgItem(d, 101));
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 101));
}

TEST_F(DialogTest, InitDialogAnsweringFalseLeavesTheFocusAlone)
{
    // Set before the call, since WM_INITDIALOG arrives while the dialog is still being created.
    data.initAnswer = FALSE;
    Modeless(&data);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(DialogTest, TheDialogFontReachesTheDialogBeforeItsControls)
{
    // The log has to exist before the dialog, as the messages it collects are sent during
    // creation.
    w32t::MessageLog log({WM_SETFONT, WM_INITDIALOG});
    Modeless(&data);
    // Makes sure that the first, second and last line are three different entries before they are
    // read.
    ASSERT_GE(log.lines().size(), 3u);
    EXPECT_EQ(log.lines().front(), "Test Dialog:WM_SETFONT");
    EXPECT_EQ(log.lines().back(), "Test Dialog:WM_INITDIALOG");
    // The label's own text ends in a colon, hence two of them in the line. The controls get the
    // font after the dialog does, and WM_INITDIALOG comes last, when the fonts are in place.
    EXPECT_EQ(log.lines()[1], "&Name::WM_SETFONT");
}

TEST_F(DialogTest, TemplatesAreFoundByIdNameOrHashText)
{
    // Names are found without regard to case; the template reports itself as ADDRESSFILTER in the
    // nested dialog test.
    EXPECT_NE(Modeless(&data, "addressfilter"), nullptr);
    EXPECT_NE(Modeless(&data, "#100"), nullptr);
    // Cleared first, so that the code checked below must come from the failed call and not from
    // earlier work.
    SetLastError(0);
    EXPECT_EQ(Modeless(&data, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // The id exists in the test program, but the lookup goes by module, and this handle belongs to
    // none that has it.
    EXPECT_EQ(CreateDialogParamA(reinterpret_cast<HINSTANCE>(0x4440000), MAKEINTRESOURCE(w32t::kDialogId), nullptr,
                                 TestDialogProc, 0),
              nullptr);
}

LRESULT CALLBACK CustomProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(DialogTest, ACustomClassInATemplateIsCreatedWithItsIdStyleAndText)
{
    WNDCLASSA wc{};
    // The class is registered for another module than the one whose template names it.
    // CS_GLOBALCLASS lets it be found all the same; without it the control could not be created.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = CustomProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x5550000);  // another module, as widgetkit is
    wc.lpszClassName = "W32TestCustom";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND d = CreateDialogParamA(Self(), MAKEINTRESOURCE(101), nullptr, nullptr, 0);
    ASSERT_NE(d, nullptr);
    HWND grid = GetDlgItem(d, 1119);
    EXPECT_EQ(win32test::ClassName(grid), "W32TestCustom");
    EXPECT_EQ(win32test::Text(grid), "grid");
    // The low half of a window style is left to the class, and this bit must travel from the
    // template to the window unchanged.
    EXPECT_EQ(GetWindowLongA(grid, GWL_STYLE) & 0x4000, 0x4000);
    // The control belongs to the module of the dialog template, not to the one that registered the
    // class.
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongA(grid, GWL_HINSTANCE)), Self());
    DestroyWindow(d);
    // A class cannot be unregistered while a window of it exists, so the dialog is destroyed
    // first.
    UnregisterClassA("W32TestCustom", wc.hInstance);
}

TEST_F(DialogTest, AControlOfAnUnknownClassFailsTheDialogAndLeaksNothing)
{
    int gdi = win32test::GdiObjectCount();
    size_t windows = win32test::TopLevelWindows().size();
    // Creation fails as a whole. The counts taken above then show that the half-built dialog and
    // its font were cleaned up as well.
    EXPECT_EQ(CreateDialogParamA(Self(), MAKEINTRESOURCE(102), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(win32test::GdiObjectCount(), gdi);
    EXPECT_EQ(win32test::TopLevelWindows().size(), windows);
    HWND tolerant = CreateDialogParamA(Self(), MAKEINTRESOURCE(103), nullptr, nullptr, 0);
    ASSERT_NE(tolerant, nullptr);
    EXPECT_NE(GetDlgItem(tolerant, IDOK), nullptr);
    DestroyWindow(tolerant);
    EXPECT_EQ(win32test::GdiObjectCount(), gdi);  // the dialog's font went with it
}

TEST_F(DialogTest, TheDefaultPushButtonAnswersEnterAndDmGetDefId)
{
    HWND d = Modeless(&data);
    // The low word holds the button's id, and DC_HASDEFID in the high word says that there is one
    // at all.
    EXPECT_EQ(SendMessageA(d, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_TRUE(win32test::PressEnter(d));
    EXPECT_THAT(data.commands, ElementsAre(IDOK));
    // The IDOK command has called EndDialog, but that just hides a modeless dialog, so it can
    // still take messages. Changing the default swaps the button styles too: the new one becomes
    // BS_DEFPUSHBUTTON and the old one an ordinary push button.
    SendMessageA(d, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_TRUE(win32test::PressEscape(d));
    EXPECT_THAT(data.commands, ElementsAre(IDOK, IDCANCEL));
}

TEST_F(DialogTest, ADroppedComboListTakesEnterAndEscapeFromTheDialog)
{
    HWND d = Modeless(&data);
    HWND cb = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 60, 80, d,
                              reinterpret_cast<HMENU>(150), nullptr, nullptr);
    for (const char* item : {"a", "b"})
        SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(cb, CB_SETCURSEL, 1, 0);
    // Escape rolls the list up as cancelled and Enter as confirmed; both then send CBN_CLOSEUP.
    const struct {
        bool enter;
        int code;
    } kKeys[] = {{false, CBN_SELENDCANCEL}, {true, CBN_SELENDOK}};
    for (const auto& k : kKeys) {
        SetFocus(cb);
        SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0);
        // Drops the codes for gaining the focus and for opening the list, so that what remains was
        // caused by the key.
        data.otherCodes.clear();
        EXPECT_TRUE(k.enter ? win32test::PressEnter(d) : win32test::PressEscape(d));
        EXPECT_THAT(data.otherCodes, ElementsAre(k.code, CBN_CLOSEUP));
        EXPECT_EQ(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        // Nothing was moved in the open list, so either key leaves item 1 selected.
        EXPECT_EQ(win32test::Selection(cb), 1);
    }
    // Neither key became IDOK or IDCANCEL, so the dialog did not end while its list was open.
    EXPECT_THAT(data.commands, ElementsAre());
    EXPECT_TRUE(win32test::PressEscape(d));  // closed, the list leaves the key to the dialog
    EXPECT_THAT(data.commands, ElementsAre(IDCANCEL));
}

TEST_F(DialogTest, IsDialogMessageTurnsKeysIntoCommandsAndDispatchesTheRest)
{
    HWND d = Modeless(&data);
    HWND edit = GetDlgItem(d, 101);
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(edit, WM_CHAR, 'x', 0);
    // A message posted without a window belongs to the thread and not to the dialog, hence the
    // FALSE in third place.
    PostMessageA(nullptr, WM_USER, 0, 0);
    std::vector<BOOL> handled;
    MSG msg;
    // WM_PAINT is produced for as long as a window needs painting and is not a posted message, so
    // the loop stops there and counts the three posted ones.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_PAINT)
        handled.push_back(IsDialogMessageA(d, &msg));
    EXPECT_THAT(handled, ElementsAre(TRUE, TRUE, FALSE));
    EXPECT_THAT(data.commands, ElementsAre(IDOK));
    EXPECT_EQ(win32test::Text(edit), "x");
}

TEST_F(DialogTest, CloseIsPostedAsCancel)
{
    // Keeps the dialog open through the cancel, so that it can still be examined at the end.
    data.endOnCancel = false;
    HWND d = Modeless(&data);
    SendMessageA(d, WM_CLOSE, 0, 0);
    // WM_CLOSE has already returned, yet the procedure has heard nothing; the command waits in the
    // queue until the messages are pumped.
    EXPECT_TRUE(data.commands.empty());
    win32test::PumpMessages();
    EXPECT_THAT(data.commands, ElementsAre(IDCANCEL));
    EXPECT_TRUE(IsWindow(d));
}

TEST_F(DialogTest, TheProcedureAnswersThroughMsgResultExceptForColours)
{
    HWND d = Modeless(&data);
    NMHDR hdr{d, 1, 0};
    // The sender receives the value stored in DWL_MSGRESULT and not the TRUE that the procedure
    // returned.
    EXPECT_EQ(SendMessageA(d, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr)), 77);
    HDC dc = GetDC(d);
    EXPECT_EQ(SendMessageA(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
              reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(d, dc);
}

TEST_F(DialogTest, EndDialogOnAModelessDialogHidesIt)
{
    HWND d = CreateDialogParamA(Self(), MAKEINTRESOURCE(w32t::kDialogId), nullptr, TestDialogProc,
                                reinterpret_cast<LPARAM>(&data));
    ShowWindow(d, SW_SHOW);
    // For a modeless dialog the result 5 goes nowhere, and the window still has to be destroyed by
    // DestroyWindow.
    EXPECT_TRUE(EndDialog(d, 5));
    EXPECT_TRUE(IsWindow(d));
    EXPECT_FALSE(IsWindowVisible(d));
}

TEST_F(DialogTest, ModalDialogRunsTheDriverWhichTypesClicksAndEndsIt)
{
    w32t::RecordingParent owner;
    HWND ownerEdit = owner.child("Edit", 9, WS_TABSTOP);
    // Gives the owner a focus that can be lost to the dialog and restored afterwards.
    SetFocus(ownerEdit);
    bool ownerWasDisabled = false;
    bool driverVisible = false;
    // The driver runs inside DialogBoxParamA while the dialog is up, so it may refer to this
    // test's locals, which the blocked call keeps alive.
    win32test::SetModalDriver([&](HWND dialog) {
        ownerWasDisabled = !IsWindowEnabled(owner.hwnd());
        // The template lacks WS_VISIBLE, so it is the modal call that shows the dialog, and it
        // must do so before the driver clicks, since hidden controls take no clicks.
        driverVisible = IsWindowVisible(dialog) != FALSE;
        win32test::Type(GetDlgItem(dialog, 101), "switch-3");
        win32test::Click(GetDlgItem(dialog, 102));
        // Runs the IDOK branch of the procedure, which copies the typed name and the check state
        // and then ends the dialog.
        win32test::Click(GetDlgItem(dialog, IDOK));
    });
    INT_PTR result = DialogBoxParamA(Self(), MAKEINTRESOURCE(w32t::kDialogId), owner.hwnd(), TestDialogProc,
                                     reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.nameOnOk, "switch-3");
    EXPECT_EQ(data.checkOnOk, static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(driverVisible);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_EQ(win32test::FindTopLevel("#32770", nullptr), nullptr);  // destroyed
    EXPECT_EQ(GetFocus(), ownerEdit);  // the owner gets its focus back
}

TEST_F(DialogTest, WithoutADriverAModalDialogEndsAsCancel)
{
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCE(w32t::kDialogId), nullptr, TestDialogProc,
                              reinterpret_cast<LPARAM>(&data)),
              IDCANCEL);
    // The fallback goes through the procedure as an ordinary command, so a dialog's own cancel
    // code runs.
    EXPECT_THAT(data.commands, ElementsAre(IDCANCEL));
}

TEST_F(DialogTest, ADialogThatIgnoresCancelStillEndsAsCancel)
{
    data.endOnCancel = false;
    // The driver does nothing and the procedure ignores Cancel, so nobody ends the dialog. The
    // call must still return, or the test would wait for ever.
    win32test::SetModalDriver([](HWND) {});
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCE(w32t::kDialogId), nullptr, TestDialogProc,
                              reinterpret_cast<LPARAM>(&data)),
              IDCANCEL);
    EXPECT_EQ(win32test::FindTopLevel("#32770", nullptr), nullptr);
}

TEST_F(DialogTest, AModalDialogDestroyedWithoutEndDialogStillFreesItsOwner)
{
    w32t::RecordingParent owner;
    // The window disappears without a result being set, so the test does not look at the return
    // value. It checks the owner, which would otherwise stay disabled and take no input.
    win32test::SetModalDriver([](HWND dialog) { DestroyWindow(dialog); });
    DialogBoxParamA(Self(), MAKEINTRESOURCE(w32t::kDialogId), owner.hwnd(), TestDialogProc,
                    reinterpret_cast<LPARAM>(&data));
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
}

TEST_F(DialogTest, NestedModalDialogsEachMeetTheDriver)
{
    std::vector<std::string> met;
    win32test::SetModalDriver([&](HWND dialog) {
        met.push_back(win32test::DialogTemplateName(dialog));
        // The driver is called again for the inner dialog; this condition keeps it from opening
        // yet another one there.
        if (met.size() == 1) {
            // May be local, because the inner dialog is gone by the time DialogBoxParamA returns.
            DialogData inner;
            DialogBoxParamA(Self(), w32t::kNamedDialog, dialog, TestDialogProc, reinterpret_cast<LPARAM>(&inner));
            EXPECT_TRUE(IsWindowEnabled(dialog));
        }
        // Ends both dialogs with the same value, directly and without a command to the procedure.
        // The outer call returns 42 after the inner one has finished.
        EndDialog(dialog, 42);
    });
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCE(w32t::kDialogId), nullptr, TestDialogProc,
                              reinterpret_cast<LPARAM>(&data)),
              42);
    EXPECT_THAT(met, ElementsAre("#100", "ADDRESSFILTER"));
}

TEST_F(DialogTest, ModalDialogFailures)
{
    // The two failures differ: a template that cannot be found gives -1, an owner that is no
    // window gives 0. Neither gets as far as WM_INITDIALOG, so the null parameter does no harm.
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCE(999), nullptr, TestDialogProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCE(w32t::kDialogId), reinterpret_cast<HWND>(0x7776),
                              TestDialogProc, 0),
              0);
}

TEST_F(DialogTest, DialogItemTextAndNumbers)
{
    HWND d = Modeless(&data);
    EXPECT_TRUE(SetDlgItemInt(d, 101, static_cast<UINT>(-42), TRUE));
    EXPECT_EQ(win32test::Text(GetDlgItem(d, 101)), "-42");
    BOOL ok = FALSE;
    // The number comes back as unsigned, so the cast is needed to see -42. As 0 is also a valid
    // number, the flag is what tells a failure from a real zero.
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(d, 101, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetDlgItemInt(d, 101, &ok, FALSE), 0u);  // a sign is no digit unsigned
    EXPECT_FALSE(ok);
    SetDlgItemTextA(d, 101, "  17 ports");
    // Leading spaces are skipped and reading stops at the first character that is no digit, so the
    // trailing words do no harm.
    EXPECT_EQ(GetDlgItemInt(d, 101, &ok, FALSE), 17u);
    EXPECT_TRUE(ok);
    SetDlgItemTextA(d, 101, "99999999999");
    // The value exceeds the largest 32-bit number, 4294967295, and is reported as a failure rather
    // than cut off.
    EXPECT_EQ(GetDlgItemInt(d, 101, &ok, FALSE), 0u);
    EXPECT_FALSE(ok);
    char small[4];
    SetDlgItemTextA(d, 101, "abcdef");
    // The size includes the terminating zero: 4 bytes hold "abc", and the result counts the 3
    // characters copied.
    EXPECT_EQ(GetDlgItemTextA(d, 101, small, sizeof small), 3u);
    EXPECT_STREQ(small, "abc");
    // There is no control 555. The buffer is still emptied, so the caller does not go on with the
    // old "abc".
    EXPECT_EQ(GetDlgItemTextA(d, 555, small, sizeof small), 0u);
    EXPECT_STREQ(small, "");
}

TEST_F(DialogTest, CheckRadioButtonAndAutoRadioGroups)
{
    HWND d = CreateDialogParamA(Self(), w32t::kNamedDialog, nullptr, nullptr, 0);
    CheckRadioButton(d, 131, 133, 132);
    EXPECT_EQ(IsDlgButtonChecked(d, 132), static_cast<UINT>(BST_CHECKED));
    CheckDlgButton(d, 134, BST_CHECKED);
    // The template leaves the dialog hidden, and buttons in a hidden dialog take no clicks.
    ShowWindow(d, SW_SHOW);
    // A click on an automatic radio button clears the others of its group, so 132 loses the mark
    // that CheckRadioButton gave it, while 134 keeps its own.
    win32test::Click(GetDlgItem(d, 133));
    EXPECT_EQ(IsDlgButtonChecked(d, 131), 0u);
    EXPECT_EQ(IsDlgButtonChecked(d, 132), 0u);
    EXPECT_EQ(IsDlgButtonChecked(d, 133), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, 134), static_cast<UINT>(BST_CHECKED));  // another group
}

TEST_F(DialogTest, DumpOfADialogMatchesTheGoldenFile)
{
    HWND d = Modeless(&data);
    // The tab here and the quotes in the combo text below make the dump deal with characters that
    // would blur its layout.
    SendDlgItemMessageA(d, 103, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("port\t1"));
    SendDlgItemMessageA(d, 103, LB_SETITEMDATA, 0, 7);
    SendDlgItemMessageA(d, 104, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("VSD \"1\""));
    SendDlgItemMessageA(d, 104, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(d, 105, "public");
    CheckDlgButton(d, 102, BST_CHECKED);
    EnableWindow(GetDlgItem(d, IDCANCEL), FALSE);
    // The path is relative, so the tests must be started in the directory that holds "golden".
    // Binary mode keeps line ends as they are, because the comparison is byte for byte.
    FILE* f = std::fopen("golden/dialog_dump.txt", "rb");
    ASSERT_NE(f, nullptr);
    std::string golden;
    char buffer[4096];
    size_t n;
    // Reads in blocks and appends just the bytes received, so the file may be longer than the
    // buffer.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        golden.append(buffer, n);
    std::fclose(f);
    EXPECT_EQ(win32test::Dump(d), golden);
    // The text put into control 105 must not show up in a dump; this is checked apart from the
    // file, so it still holds if the golden file is replaced.
    EXPECT_EQ(win32test::Dump(d).find("public"), std::string::npos);
}

}  // namespace
