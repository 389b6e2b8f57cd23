#include "RemoteWizard.h"

#include <commctrl.h>
#include <shlobj.h>

#include "testutil.h"

namespace {
const wchar_t kCaption[] = L"Quillmender墨愈文档修复工具 V2.0";
const int kFileNameEdit = 0x47C;      // the file-open dialog's file name box
const int kMessageTextId = 0xFFFF;    // a message box's text

struct FindCtx {
    DWORD pid;
    HWND hExclude;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK FindTopLevel(HWND hWnd, LPARAM lParam)
{
    FindCtx* ctx = reinterpret_cast<FindCtx*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid != ctx->pid || hWnd == ctx->hExclude || !::IsWindowVisible(hWnd))
        return TRUE;
    wchar_t cls[64] = {};
    ::GetClassNameW(hWnd, cls, 64);
    if (ctx->caption != nullptr ? WindowText(hWnd) != ctx->caption : lstrcmpW(cls, L"#32770") != 0)
        return TRUE;
    ctx->found = hWnd;
    return FALSE;
}

struct DescendantCtx {
    const wchar_t* cls;
    int id;
    HWND found;
};

BOOL CALLBACK MatchDescendant(HWND h, LPARAM l)
{
    DescendantCtx* c = reinterpret_cast<DescendantCtx*>(l);
    wchar_t name[64] = {};
    ::GetClassNameW(h, name, 64);
    if ((c->cls == nullptr || lstrcmpiW(name, c->cls) == 0) && (c->id == -2 || ::GetDlgCtrlID(h) == c->id)) {
        c->found = h;
        return FALSE;
    }
    return TRUE;
}

// The first descendant of hParent with class cls (any class when NULL) and id nId (any when -2).
HWND FindDescendant(HWND hParent, const wchar_t* cls, int nId)
{
    DescendantCtx ctx = {cls, nId, NULL};
    ::EnumChildWindows(hParent, MatchDescendant, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

BOOL CALLBACK AppendStaticText(HWND h, LPARAM l)
{
    wchar_t cls[64] = {};
    ::GetClassNameW(h, cls, 64);
    const std::wstring text = WindowText(h);
    if (lstrcmpiW(cls, L"Static") == 0 && !text.empty())
        *reinterpret_cast<std::wstring*>(l) += L", text \"" + text + L"\"";
    return TRUE;
}

// A dialog as a failure quotes it: its title and the texts of its static controls (a message
// box's text is one of them).
std::string DialogQuoted(HWND hDlg)
{
    std::wstring quoted = L"title \"" + WindowText(hDlg) + L"\"";
    ::EnumChildWindows(hDlg, AppendStaticText, reinterpret_cast<LPARAM>(&quoted));
    return Utf8(quoted.c_str());
}

// The drive that a folder tree item stands for, "X:", from the way the shell names a drive item
// ("label (X:)"); empty for an item that is no drive.
std::wstring DriveOfItem(const std::wstring& text)
{
    const size_t n = text.size();
    if (n >= 4 && text.compare(n - 4, 1, L"(") == 0 && text.compare(n - 2, 2, L":)") == 0)
        return text.substr(n - 3, 2);
    return std::wstring();
}
}  // namespace

bool WaitUntil(const std::function<bool()>& cond, DWORD timeoutMs)
{
    // The limit is checked after each answer, not followed by one more: a condition that hangs
    // on an unanswering window would make the wait twice as long as its limit.
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (cond())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(20);
    }
}

::testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& cond, DWORD timeoutMs)
{
    if (WaitUntil(cond, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << timeoutMs / 1000 << " s for " << what;
}

std::wstring WindowText(HWND hWnd)
{
    wchar_t buf[4096] = {};
    ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf), SMTO_NORMAL, kLimitMs, nullptr);
    return buf;
}

RemoteWizard::RemoteWizard(const std::wstring& exePath) : m_pi(), m_hMain(NULL)
{
    std::wstring cmd = L"\"" + exePath + L"\"";
    std::wstring dir = exePath.substr(0, exePath.rfind(L'\\'));
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    if (!::CreateProcessW(exePath.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &m_pi))
        m_pi = PROCESS_INFORMATION();
}

RemoteWizard::~RemoteWizard()
{
    for (void* p : m_remote)
        ::VirtualFreeEx(m_pi.hProcess, p, 0, MEM_RELEASE);
    if (m_pi.hProcess != NULL && !WaitExit(0)) {
        ::TerminateProcess(m_pi.hProcess, 1);
        WaitExit(5000);
    }
    if (m_pi.hProcess != NULL) {
        ::CloseHandle(m_pi.hProcess);
        ::CloseHandle(m_pi.hThread);
    }
}

::testing::AssertionResult RemoteWizard::Attach(DWORD timeoutMs)
{
    return WaitFor("the wizard's window with its first step", [this] {
        FindCtx ctx = {m_pi.dwProcessId, NULL, kCaption, NULL};
        ::EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&ctx));
        m_hMain = ctx.found;
        return m_hMain != NULL && Page(1033) != NULL;
    }, timeoutMs);
}

bool RemoteWizard::WaitExit(DWORD timeoutMs)
{
    return m_pi.hProcess != NULL && ::WaitForSingleObject(m_pi.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

ExitWait RemoteWizard::WaitExitOr(HANDLE hEvent, DWORD timeoutMs)
{
    const HANDLE handles[] = {m_pi.hProcess, hEvent};
    switch (m_pi.hProcess != NULL ? ::WaitForMultipleObjects(2, handles, FALSE, timeoutMs) : WAIT_FAILED) {
    case WAIT_OBJECT_0:
        return ExitWait::kExited;
    case WAIT_OBJECT_0 + 1:
        return ExitWait::kSignalled;
    default:
        return ExitWait::kTimedOut;  // a failed wait too: nothing ended that the caller waits for
    }
}

DWORD RemoteWizard::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(m_pi.hProcess, &code);
    return code;
}

HWND RemoteWizard::FindDialog() const
{
    FindCtx ctx = {m_pi.dwProcessId, m_hMain, nullptr, NULL};
    ::EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

::testing::AssertionResult RemoteWizard::DialogShown(const std::string& what, HWND* phDlg) const
{
    return WaitFor(what, [&] { return (*phDlg = FindDialog()) != NULL; });
}

HWND RemoteWizard::FindPage(const std::function<bool(HWND)>& match) const
{
    for (HWND h = ::GetWindow(m_hMain, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t cls[64] = {};
        ::GetClassNameW(h, cls, 64);
        if (lstrcmpW(cls, L"#32770") == 0 && match(h))
            return h;
    }
    return NULL;
}

HWND RemoteWizard::Page(int nMarkId) const
{
    return FindPage([nMarkId](HWND h) { return ::GetDlgItem(h, nMarkId) != NULL; });
}

HWND RemoteWizard::ShownPage() const
{
    return FindPage([](HWND h) { return ::IsWindowVisible(h) != FALSE; });
}

void RemoteWizard::Click(HWND hParent, int nId) const
{
    ::PostMessageW(hParent, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hParent, nId)));
}

void RemoteWizard::CheckRadio(HWND hPage, int nId, int nFirst, int nLast) const
{
    for (int id = nFirst; id <= nLast; ++id)
        ::SendDlgItemMessageW(hPage, id, BM_SETCHECK, id == nId ? BST_CHECKED : BST_UNCHECKED, 0);
}

::testing::AssertionResult RemoteWizard::AnswerMessage(const std::wstring& expected, int nButton)
{
    HWND hBox = NULL;
    ::testing::AssertionResult shown = DialogShown("the message box \"" + Utf8(expected.c_str()) + "\"", &hBox);
    if (!shown)
        return shown;
    if (::GetDlgItem(hBox, kMessageTextId) == NULL || WindowText(::GetDlgItem(hBox, kMessageTextId)) != expected)
        return ::testing::AssertionFailure() << "the message box \"" << Utf8(expected.c_str())
                                             << "\" was expected; a dialog showed with " << DialogQuoted(hBox);
    ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0);
    return WaitFor("the answered message box to close", [&] { return !::IsWindow(hBox); });
}

void* RemoteWizard::RemoteAlloc(size_t cb) const
{
    void* p = ::VirtualAllocEx(m_pi.hProcess, nullptr, cb, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    m_remote.push_back(p);
    return p;
}

// Wine's picker walks its tree to the folder it is given while it handles the message, so each
// answer is a whole walk, and the selection is known when the message returns. A walk matches each
// folder of the path against the tree's items byte for byte, and an item carries the folder's
// last-write and last-access times as they were when the tree first read the folder's parent; the
// tree never reads a folder again. So a walk fails whenever a folder on the path was written, or
// read for the first time since it was written, after the tree took it in: the first walk over
// newly made folders often ends on the desktop (reading them moves their access times), and the
// next one finds them; but a folder that keeps changing is out of that picker's reach for good.
// Hence a few walks per picker, and then a new picker, which reads every folder afresh.
std::wstring RemoteWizard::WalkPickerTo(HWND hDlg, HWND hTree, const std::wstring& folder)
{
    const int kWalks = 4;          // a newly made folder on the path can cost one walk
    const DWORD kPauseMs = 250;    // between two walks: the picker's own messages get their turn
    if (!WaitUntil([&] { return ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0) > 0; }))
        return L"nothing: its tree stayed empty for " + std::to_wstring(kLimitMs / 1000) + L" s";
    const size_t cb = (folder.size() + 1) * sizeof(wchar_t);
    void* pPath = RemoteAlloc(cb);
    ::WriteProcessMemory(m_pi.hProcess, pPath, folder.c_str(), cb, nullptr);
    std::wstring reached;
    for (int walk = 0; walk < kWalks && reached != folder; ++walk) {
        if (walk > 0)
            ::Sleep(kPauseMs);
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(hDlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(pPath), SMTO_NORMAL, kLimitMs,
                              &result);
        reached = SelectedPath(hTree);
    }
    return reached;
}

::testing::AssertionResult RemoteWizard::PickFolderAfterNext(const std::wstring& folder)
{
    const int kPickers = 5;
    const HWND hStep = ShownPage();
    std::wstring reached;
    for (int picker = 0; picker < kPickers; ++picker) {
        // A posted click reaches the wizard's Next handler even when Next is off or the wizard
        // has left its step: a new Next must find the step as the cancelled picker left it.
        if (picker > 0) {
            ::testing::AssertionResult back = WaitFor(
                "the wizard back on its step with Next on after the cancelled folder picker",
                [&] { return ShownPage() == hStep && Enabled(1004); });
            if (!back)
                return back;
        }
        ClickNext();
        HWND hDlg = NULL;
        ::testing::AssertionResult shown = DialogShown("the folder picker after Next", &hDlg);
        if (!shown)
            return shown;
        HWND hTree = FindDescendant(hDlg, WC_TREEVIEWW, -2);
        if (hTree == NULL)
            return ::testing::AssertionFailure() << "after Next a dialog that is not the folder picker showed, with "
                                                 << DialogQuoted(hDlg);
        reached = WalkPickerTo(hDlg, hTree, folder);
        const bool bFound = reached == folder;
        // Cancelled, the picker leaves the wizard where it was, ready for the next Next.
        ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(bFound ? IDOK : IDCANCEL, BN_CLICKED), 0);
        ::testing::AssertionResult closed = WaitFor("the folder picker to close", [&] { return !::IsWindow(hDlg); });
        if (!closed || bFound)
            return closed;
    }
    return ::testing::AssertionFailure() << kPickers << " folder pickers did not reach " << Utf8(folder.c_str())
                                         << "; the last one reached " << Utf8(reached.c_str());
}

::testing::AssertionResult RemoteWizard::AnswerFileOpen(const std::wstring& file)
{
    HWND hDlg = NULL;
    ::testing::AssertionResult shown = DialogShown("the file-open dialog", &hDlg);
    if (!shown)
        return shown;
    HWND hEdit = FindDescendant(hDlg, nullptr, kFileNameEdit);
    if (hEdit == NULL)
        return ::testing::AssertionFailure() << "a dialog without the file-open dialog's file name box showed, with "
                                             << DialogQuoted(hDlg);
    ::SendMessageW(hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
    ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return WaitFor("the file-open dialog to close", [&] { return !::IsWindow(hDlg); });
}

// The selected item's path: the names from it up to its drive's item, below the drive. Without a
// drive on the way up, the names as they are, joined.
std::wstring RemoteWizard::SelectedPath(HWND hTree) const
{
    std::wstring path;
    HTREEITEM h = reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    for (; h != NULL; h = reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(h)))) {
        const std::wstring name = RemoteItemText(hTree, h);
        const std::wstring drive = DriveOfItem(name);
        path = (drive.empty() ? name : drive) + (path.empty() ? L"" : L"\\") + path;
        if (!drive.empty())
            break;
    }
    return path;
}

std::wstring RemoteWizard::RemoteItemText(HWND hTree, HTREEITEM hItem) const
{
    const int kChars = 520;
    struct Block { TVITEMW item; wchar_t text[kChars]; };
    Block* pRemote = static_cast<Block*>(RemoteAlloc(sizeof(Block)));
    Block local = {};
    local.item.mask = TVIF_TEXT;
    local.item.hItem = hItem;
    local.item.pszText = pRemote->text;
    local.item.cchTextMax = kChars;
    ::WriteProcessMemory(m_pi.hProcess, pRemote, &local, sizeof(local), nullptr);
    ::SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pRemote));
    ::ReadProcessMemory(m_pi.hProcess, pRemote, &local, sizeof(local), nullptr);
    local.text[kChars - 1] = 0;
    return local.text;
}

std::vector<std::wstring> RemoteWizard::TreeItems(HWND hTree) const
{
    std::vector<std::wstring> items;
    std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM h, int depth) {
        for (; h != NULL; h = reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(h)))) {
            items.push_back(std::wstring(2 * depth, L' ') + RemoteItemText(hTree, h));
            walk(reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(h))), depth + 1);
        }
    };
    walk(reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0);
    return items;
}

bool RemoteWizard::SelectTreeItem(HWND hTree, const std::wstring& text) const
{
    std::function<HTREEITEM(HTREEITEM)> find = [&](HTREEITEM h) -> HTREEITEM {
        for (; h != NULL; h = reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(h)))) {
            if (RemoteItemText(hTree, h) == text)
                return h;
            if (HTREEITEM hChild = find(reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(h)))))
                return hChild;
        }
        return NULL;
    };
    HTREEITEM hItem = find(reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    return hItem != NULL && ::SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)) != 0;
}

namespace {
// The window's client area as it is on the screen, in 32-bit pixels, top row first.
std::vector<DWORD> Capture(HWND hWnd, RECT* pRect, bool bClient)
{
    RECT rc;
    if (bClient) {
        ::GetClientRect(hWnd, &rc);
        ::MapWindowPoints(hWnd, NULL, reinterpret_cast<POINT*>(&rc), 2);
    } else {
        ::GetWindowRect(hWnd, &rc);
    }
    *pRect = rc;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    std::vector<DWORD> pixels(static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0));
    if (pixels.empty())
        return pixels;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBmp = ::CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    ::BitBlt(hMem, 0, 0, w, h, hScreen, rc.left, rc.top, SRCCOPY);
    ::GdiFlush();
    memcpy(pixels.data(), pBits, pixels.size() * sizeof(DWORD));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBmp);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return pixels;
}
}  // namespace

int RemoteWizard::DarkPixels(HWND hWnd) const
{
    const int kEdge = 20;  // leaves out the border and the scroll bars
    RECT rc;
    const std::vector<DWORD> pixels = Capture(hWnd, &rc, true);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int dark = 0;
    for (int y = kEdge; y < h - kEdge; ++y)
        for (int x = kEdge; x < w - kEdge; ++x) {
            const DWORD px = pixels[static_cast<size_t>(y) * w + x];
            dark += ((px & 0xFF) + ((px >> 8) & 0xFF) + ((px >> 16) & 0xFF)) < 3 * 128;
        }
    return dark;
}

bool RemoteWizard::Screenshot(HWND hWnd, const std::wstring& path) const
{
    RECT rc;
    std::vector<DWORD> pixels = Capture(hWnd, &rc, false);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (pixels.empty())
        return false;
    const int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * h), 0, 0,
                           sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    BITMAPINFOHEADER ih = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> rows(static_cast<size_t>(stride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            memcpy(&rows[static_cast<size_t>(h - 1 - y) * stride + x * 3], &pixels[static_cast<size_t>(y) * w + x], 3);
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    BOOL ok = ::WriteFile(f, &fh, sizeof(fh), &n, nullptr) && ::WriteFile(f, &ih, sizeof(ih), &n, nullptr) &&
              ::WriteFile(f, rows.data(), static_cast<DWORD>(rows.size()), &n, nullptr);
    ::CloseHandle(f);
    return ok != FALSE;
}
