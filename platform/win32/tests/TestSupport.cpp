/*
 * Records what windows are told, so that a test can compare it with an expected list.
 * RecordingParent's window procedure finds its object through one shared pointer, notes the
 * notifications of its children, then offers the message to the test's handler and falls back to
 * DefWindowProcA. Because there is one pointer, one RecordingParent can record at a time.
 * MessageLog instead installs a global spy that sees the messages of every window, and removes it
 * when it is destroyed.
 */
#include "TestSupport.h"

#include <algorithm>
#include <ostream>

namespace w32t {

std::ostream& operator<<(std::ostream& os, const Notice& n)
{
    return os << win32test::MessageName(n.message) << "(" << n.id << ", " << n.code << ")";
}

// Commands({{2000, BN_CLICKED}}) gives one WM_COMMAND notice with id 2000, ready to compare with
// notices().
std::vector<Notice> Commands(std::initializer_list<std::pair<int, int>> idCodes)
{
    std::vector<Notice> out;
    for (const auto& p : idCodes)
        out.push_back(Notice{WM_COMMAND, p.first, p.second});
    return out;
}

namespace {
RecordingParent*& Current()
{
    static RecordingParent* current = nullptr;
    return current;
}
}  // namespace

RecordingParent::RecordingParent()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &RecordingParent::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "W32TestParent";
        // Only a success is remembered, so a failed registration is tried again by the next
        // parent.
        registered = RegisterClassA(&wc) != 0;
    }
    // Set before the window is made, because CreateWindowExA already sends messages to Proc.
    // During those messages m_hwnd is still null.
    Current() = this;
    m_hwnd = CreateWindowExA(0, "W32TestParent", "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
}

RecordingParent::~RecordingParent()
{
    if (IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
    // Cleared last, so the messages of the destruction above still find their object.
    Current() = nullptr;
}

HWND RecordingParent::child(const char* cls, int id, DWORD style, const char* text, int x, int y, int cx, int cy)
{
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_hwnd,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

LRESULT CALLBACK RecordingParent::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    RecordingParent* self = Current();
    if (self) {
        // Notices are stored before the handler runs, so a message that the handler answers itself
        // is recorded too.
        if (msg == WM_COMMAND)
            self->m_notices.push_back(Notice{msg, LOWORD(wParam), HIWORD(wParam)});
        else if (msg == WM_NOTIFY)
            self->m_notices.push_back(Notice{msg, static_cast<int>(wParam),
                                             static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code)});
        else if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)
            self->m_notices.push_back(Notice{msg, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), 0});
        LRESULT result = 0;
        if (self->m_handler && self->m_handler(hwnd, msg, wParam, lParam, &result))
            return result;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

MessageLog::MessageLog(std::vector<UINT> kinds) : m_kinds(std::move(kinds))
{
    win32test::SetMessageSpy([this](const win32test::MessageRecord& r) {
        // Windows are named by the text they were created with.
        if (r.message == WM_NCCREATE) {
            // The name is taken for every new window, even when WM_NCCREATE is not a wanted kind,
            // and it stays the tag after the text changes or the window dies.
            auto* cs = reinterpret_cast<const CREATESTRUCTA*>(r.lParam);
            m_names[r.hwnd] = cs && cs->lpszName ? cs->lpszName : "";
        }
        if (std::find(m_kinds.begin(), m_kinds.end(), r.message) == m_kinds.end())
            return;
        auto it = m_names.find(r.hwnd);
        if (it == m_names.end()) {
            // A window made before the log: its text, as the dump shows it (nothing is sent).
            std::string line = win32test::Dump(r.hwnd);
            // Takes what stands between the first two quotes: with q = 4 and e = 7 the tag is the
            // two characters at 5 and 6.
            size_t q = line.find('"'), e = line.find('"', q + 1);
            it = m_names.emplace(r.hwnd, q == std::string::npos ? "?" : line.substr(q + 1, e - q - 1)).first;
        }
        m_lines.push_back(it->second + ":" +
                          win32test::MessageName(r.message));
    });
}

// The spy holds a pointer to this object, so it must not outlive it. This clears whatever spy is
// set, so logs do not nest.
MessageLog::~MessageLog() { win32test::SetMessageSpy(nullptr); }

}  // namespace w32t
