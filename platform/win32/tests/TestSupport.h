// Shared by the win32 tests: a parent window that records what its children tell it, the test program's
// resource tables, and a fixture that leaves no window behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <windows.h>
#include <win32_test.h>

namespace w32t {

// Resource ids of the test program's tables (TestResources.cpp).
enum : WORD {
    kDialogId = 100,
    kToolbarBitmap = 189,
    kIcon = 3547,
    kCursor = 7,
    kString = 522,
};
extern const char kNamedDialog[];  // "ADDRESSFILTER"

struct Notice {
    UINT message;
    int id;    // control id (WM_COMMAND, WM_NOTIFY)
    int code;  // notification code
    bool operator==(const Notice& o) const { return message == o.message && id == o.id && code == o.code; }
};
std::ostream& operator<<(std::ostream& os, const Notice& n);

// A top-level window of class "W32TestParent" that records WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* of its
// children and hands every message to an optional handler first (a non-empty optional result is returned).
class RecordingParent {
public:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
    RecordingParent();
    ~RecordingParent();
    HWND hwnd() const { return m_hwnd; }
    const std::vector<Notice>& notices() const { return m_notices; }
    void clear() { m_notices.clear(); }
    void setHandler(Handler h) { m_handler = std::move(h); }
    HWND child(const char* cls, int id, DWORD style, const char* text = "", int x = 10, int y = 10, int cx = 100,
               int cy = 20);

    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);

private:
    HWND m_hwnd = nullptr;
    std::vector<Notice> m_notices;
    Handler m_handler;
};

std::vector<Notice> Commands(std::initializer_list<std::pair<int, int>> idCodes);

class Win32Test : public ::testing::Test {
protected:
    void TearDown() override { win32test::Reset(); }
};

// Records the messages of the given kinds that reach any window, in order, while it lives.
class MessageLog {
public:
    explicit MessageLog(std::vector<UINT> kinds);
    ~MessageLog();
    // "<tag>:<message name>" per message, the tag being the window's text.
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<UINT> m_kinds;
    std::vector<std::string> m_lines;
    std::map<HWND, std::string> m_names;
};

}  // namespace w32t
