/*
 * Test helpers that start a program under test and drive its main dialog from outside by posting
 * messages to it. MxProcess owns the started process and its unowned main dialog. Click, PressKey
 * and FocusControl only post messages, so callers follow them with Sync, which returns once the
 * program's thread has handled everything posted before it. Convert chains Click, Sync, finding
 * the modal box owned by the main dialog, reading that box's text and pressing OK. Free functions
 * find top-level windows by process, owner, class or exact title and read message boxes, while
 * ChildProgram and FakeHelpWindow start a helper program and wait for its titled window.
 */
#include "tests/wine/mx_process.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/program_folder.h"

std::wstring BuildFolder() { return Widen(ProgramFolder()); }

std::wstring Widen(const std::string &text) { return std::wstring(text.begin(), text.end()); }

std::string Printable(const std::wstring &text)
{
    std::string shown;
    for (size_t i = 0; i < text.size() && i < 40; ++i) {
        wchar_t c = text[i];
        char escaped[16];
        if (c >= 0x20 && c < 0x7f && c != L'"' && c != L'\\')
            snprintf(escaped, sizeof escaped, "%c", char(c));
        else if (c < 0x100)
            snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(c));
        else
            snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
        shown += escaped;
    }
    std::string quoted = "\"" + shown + "\"";
    return text.size() > 40 ? quoted + "... (" + std::to_string(text.size()) + " characters)"
                            : quoted;
}

std::wstring TextOf(HWND hWnd)
{
    // The 1024 passed with WM_GETTEXT includes the terminator, so at most 1023 characters come
    // back. If the call fails, the buffer stays empty and an empty string is returned.
    wchar_t text[1024] = L"";
    SendMessageW(hWnd, WM_GETTEXT, 1024, (LPARAM)text);
    return text;
}

RECT WindowRect(HWND hWnd)
{
    RECT r;
    GetWindowRect(hWnd, &r);
    return r;
}

void ExpectCentredOver(HWND owner, HWND box)
{
    RECT o = WindowRect(owner), b = WindowRect(box);
    // The box's left edge must equal the owner's left edge plus half the width difference, using
    // truncating integer division. For example, an owner spanning 100..500 and a box 200 wide give
    // 100 + (400 - 200) / 2 = 200.
    EXPECT_EQ(b.left, o.left + ((o.right - o.left) - (b.right - b.left)) / 2);
    EXPECT_EQ(b.top, o.top + ((o.bottom - o.top) - (b.bottom - b.top)) / 2);
}

namespace {

bool IsOfClass(HWND hWnd, const wchar_t *className)
{
    // A class name longer than 63 characters is cut short and will not match. The comparison
    // ignores case.
    wchar_t name[64];
    GetClassNameW(hWnd, name, 64);
    return lstrcmpiW(name, className) == 0;
}

struct Search {
    DWORD pid;
    HWND owner;  // null: the main window itself
    HWND found;
};

// Skips windows of other processes, hidden windows, windows with another owner, and anything not
// of the dialog class "#32770". Returning FALSE at the first match stops EnumWindows.
BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    Search &s = *reinterpret_cast<Search *>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    if (pid != s.pid || !IsWindowVisible(hWnd) || GetWindow(hWnd, GW_OWNER) != s.owner ||
        !IsOfClass(hWnd, L"#32770"))
        return TRUE;
    s.found = hWnd;
    return FALSE;
}

// Returns the first matching top-level window in enumeration order, or null if none matches.
HWND FindOwnedDialog(DWORD pid, HWND owner)
{
    Search s{pid, owner, nullptr};
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

struct TitleSearch {
    // Held by reference, so it is valid only for the duration of the WindowsTitled call that
    // builds it.
    const std::wstring &title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTitled(HWND hWnd, LPARAM lParam)
{
    TitleSearch &search = *reinterpret_cast<TitleSearch *>(lParam);
    // Room for one character more than the title looked for tells a longer
    // title from it. GetWindowTextW sends no message to another process's
    // window, so one that does not answer cannot stop the search.
    std::vector<wchar_t> text(search.title.size() + 2);
    int length = GetWindowTextW(hWnd, text.data(), int(text.size()));
    // For example, when looking for "Help" the buffer holds 5 characters, so "Helper" is read as
    // "Helpe" and does not match. A failed read gives length 0, which matches only an empty title.
    if (search.title == std::wstring(text.data(), length))
        search.found.push_back(hWnd);
    return TRUE;
}

}  // namespace

// Collects every top-level window whose title equals the given one exactly, in enumeration order.
std::vector<HWND> WindowsTitled(const std::wstring &title)
{
    TitleSearch search{title, {}};
    EnumWindows(CollectTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindowTitled(const std::wstring &title, DWORD timeoutMs)
{
    HWND window = nullptr;
    WaitFor(
        [&] {
            std::vector<HWND> found = WindowsTitled(title);
            // Takes the first match, so when several windows share the title the one returned
            // depends on enumeration order. The result stays null if none appears within
            // timeoutMs.
            window = found.empty() ? nullptr : found[0];
            return window != nullptr;
        },
        timeoutMs);
    return window;
}

MxProcess::MxProcess(const std::wstring &program, const std::wstring &directory)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Starts the program with no command line, in the given directory, or in the caller's
    // directory when that is empty.
    if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &process_)) {
        // Said plainly, so that a failed start is not mistaken for a window
        // that never came; the test fails on the missing window.
        fwprintf(stderr, L"cannot start %ls: error %lu\n", program.c_str(), GetLastError());
        return;
    }
    // Waits up to 30 s for the program to wait for input, then up to another 30 s for its unowned
    // dialog. main_ is set only if that dialog appears.
    WaitForInputIdle(process_.hProcess, 30000);
    WaitFor([&] { return (main_ = FindOwnedDialog(process_.dwProcessId, nullptr)) != nullptr; },
            30000);
}

MxProcess::~MxProcess()
{
    if (!process_.hProcess)
        return;
    // A zero-length wait that times out means the process is still running. Such a process is
    // killed with exit code 1, and the destructor waits up to 5 s for it to end.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool MxProcess::IsRunning() const
{
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

void MxProcess::Click(int id)
{
    // Posts the notification a button would send to its parent. Because it is only posted, the
    // program may not have handled it yet when this returns.
    PostMessageW(main_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)control(id));
}

std::wstring MxProcess::Convert()
{
    Click(IDC_CONVERT);
    Sync();
    // A warning box is modal: its owner is disabled before it shows.
    if (IsWindowEnabled(main_))
        return L"";
    HWND box = WaitForOwnedPopup();
    if (!box)
        return L"(main window disabled, but no box)";
    std::wstring text = MessageBoxText(box);
    PressOk(box);
    return text;
}

bool MxProcess::PressOk(HWND box)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
    // The Sync after the close lets the main dialog finish handling whatever follows the box
    // before the caller looks at it.
    bool closed = WaitForClose(box);
    Sync();
    return closed;
}

void MxProcess::PressKey(UINT key)
{
    HWND target = Focus();
    // Sent to the window holding focus in the program's main thread. An lParam of 1 means a repeat
    // count of 1, and 0xC0000001 also sets the previous-state and transition bits that a key-up
    // carries.
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

void MxProcess::FocusControl(int id)
{
    PostMessageW(main_, WM_NEXTDLGCTL, (WPARAM)control(id), TRUE);
    Sync();
}

bool MxProcess::Sync()
{
    // Posted messages of one thread are handled in order, so once a limit
    // posted to the output field has taken effect, everything before it has
    // been handled too. Nothing in the program depends on that limit.
    LPARAM mark = 1000 + (++syncCount_ % 1000);
    HWND output = control(IDC_OUTPUT);
    PostMessageW(output, EM_SETLIMITTEXT, mark, 0);
    // Returns false if the mark has not taken effect within 5 s.
    return WaitFor([&] { return SendMessageW(output, EM_GETLIMITTEXT, 0, 0) == mark; }, 5000);
}

void MxProcess::SetText(int id, const wchar_t *text)
{
    // Uses SendMessageW, so the text is already set when this returns, unlike with the posted
    // calls.
    SendMessageW(control(id), WM_SETTEXT, 0, (LPARAM)text);
}

namespace {

// A window of this process to own the clipboard: with none, SetClipboardData
// may refuse the data.
HWND ClipboardOwner()
{
    // Created once, on the first call, as a message-only window, and reused by every later call.
    static HWND owner = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      nullptr, nullptr);
    return owner;
}

void PutOnClipboard(const std::wstring &text)
{
    // The byte count includes the terminating null.
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // The clipboard may be held for a moment by whoever used it last.
    WaitFor([] { return OpenClipboard(ClipboardOwner()) != FALSE; }, 5000);
    EmptyClipboard();
    // When SetClipboardData succeeds, the clipboard takes ownership of the memory; when it fails,
    // the memory is freed here.
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

}  // namespace

void MxProcess::Paste(HWND target, const std::wstring &text)
{
    PutOnClipboard(text);
    // Only posted, so the target reads the clipboard when it handles the message. Changing the
    // clipboard before then would paste the newer text.
    PostMessageW(target, WM_PASTE, 0, 0);
}

void MxProcess::SelectRow(int row)
{
    HWND list = control(IDC_LIST);
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessageW(list, LB_GETITEMDATA, i, 0) == row) {
            SendMessageW(list, LB_SETCURSEL, i, 0);
            return;
        }
}

HWND MxProcess::Focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    // Because info starts zeroed, a failed call returns null.
    return info.hwndFocus;
}

HWND MxProcess::WaitForOwnedPopup(DWORD timeoutMs) const
{
    HWND popup = nullptr;
    WaitFor([&] { return (popup = FindOwnedDialog(process_.dwProcessId, main_)) != nullptr; },
            timeoutMs);
    return popup;
}

bool MxProcess::WaitForClose(HWND popup, DWORD timeoutMs) const
{
    // A box that is either destroyed or only hidden counts as closed.
    return WaitFor([&] { return !IsWindow(popup) || !IsWindowVisible(popup); }, timeoutMs);
}

bool MxProcess::WaitForText(int id, const std::wstring &expected, DWORD timeoutMs) const
{
    return WaitFor([&] { return Text(id) == expected; }, timeoutMs);
}

DWORD MxProcess::WaitForExit(DWORD timeoutMs)
{
    // STILL_ACTIVE is returned when the process does not end within timeoutMs.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

ChildProgram::ChildProgram(const std::wstring &program, const std::wstring &arguments)
{
    // CreateProcessW may write into the command line, so it gets this modifiable copy. A failed
    // start leaves the object without a process.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process_))
        WaitForInputIdle(process_.hProcess, 10000);
}

ChildProgram::~ChildProgram()
{
    if (!process_.hProcess)
        return;
    // Ends the helper unconditionally with exit code 0, whether or not it is still running.
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

std::wstring FakeHelpProgram() { return BuildFolder() + L"fake_help.exe"; }

FakeHelpWindow::FakeHelpWindow(const std::wstring &title)
    : program_(FakeHelpProgram(), L"\"" + title + L"\""), window_(WaitForWindowTitled(title))
{
}

std::wstring MessageBoxText(HWND box)
{
    std::wstring text;
    // Walks the box's children in order and keeps the last non-empty Static text.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsOfClass(child, L"Static"))
            continue;
        wchar_t buffer[1024] = L"";
        GetWindowTextW(child, buffer, 1024);
        if (buffer[0])
            text = buffer;
    }
    return text;
}

HICON MessageBoxIcon(HWND box)
{
    // Returns the icon of the first Static child with the SS_ICON style, or null if there is none.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsOfClass(child, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return (HICON)SendMessageW(child, STM_GETICON, 0, 0);
    return nullptr;
}

void ExpectHelpBringsToFront(MxProcess &mx, HWND helpWindow)
{
    // Bringing the main window to the front first means the later foreground check shows that the
    // help click raised the help window. The 500 ms wait checks that no owned popup appeared.
    SetForegroundWindow(mx.window());
    mx.Click(IDC_HELP);
    mx.Sync();
    EXPECT_EQ(mx.WaitForOwnedPopup(500), nullptr) << "no advertisement";
    EXPECT_EQ(GetForegroundWindow(), helpWindow);
}
