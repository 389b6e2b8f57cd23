// Drives a running Quillmend.exe from another process, the way a user would: finds its windows
// by caption, class and control id, posts clicks, answers the folder picker, the file-open
// dialog and message boxes, and reads texts, button states and the source tree.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The limit of every wait for something the program does: it only detects a failure (a wait
// ends as soon as the thing is there), so it is generous enough for a busy machine.
const DWORD kLimitMs = 60000;

// Polls cond every 20 ms until it holds or timeoutMs passes; the answer of its last call.
bool WaitUntil(const std::function<bool()>& cond, DWORD timeoutMs = kLimitMs);
// The same as a check: a wait that runs out fails, saying what it waited for.
::testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& cond,
                                   DWORD timeoutMs = kLimitMs);
std::wstring WindowText(HWND hWnd);

// What ended a wait for the program's end.
enum class ExitWait { kExited, kSignalled, kTimedOut };

class RemoteWizard {
public:
    // Starts exePath in its own folder; the wizard itself is found by Attach.
    explicit RemoteWizard(const std::wstring& exePath);
    ~RemoteWizard();  // ends the process if it is still running

    ::testing::AssertionResult Attach(DWORD timeoutMs = kLimitMs);   // waits for the main window
    bool WaitExit(DWORD timeoutMs);
    // Waits until the program has ended or hEvent is set, at most timeoutMs.
    ExitWait WaitExitOr(HANDLE hEvent, DWORD timeoutMs);
    DWORD ExitCode() const;
    // A visible top-level dialog of the process other than the wizard, or NULL.
    HWND FindDialog() const;
    // Waits for such a dialog, into *phDlg; a failure says it waited for what.
    ::testing::AssertionResult DialogShown(const std::string& what, HWND* phDlg) const;

    HWND Main() const { return m_hMain; }
    // The page (child dialog) that holds control nMarkId: 1033 page 1, 1032 page 2, 1004 page 3.
    HWND Page(int nMarkId) const;
    HWND Item(int nMarkId, int nId) const { return ::GetDlgItem(Page(nMarkId), nId); }
    HWND ShownPage() const;
    bool Enabled(int nId) const { return ::IsWindowEnabled(::GetDlgItem(m_hMain, nId)) != FALSE; }
    void Click(HWND hParent, int nId) const;  // posted: a click that opens a modal box never blocks us
    void ClickNext() const { Click(m_hMain, 1004); }
    void ClickBack() const { Click(m_hMain, 1005); }
    void Close() const { ::PostMessageW(m_hMain, WM_SYSCOMMAND, SC_CLOSE, 0); }
    void CheckRadio(HWND hPage, int nId, int nFirst, int nLast) const;

    // Answers the next dialog: a message box whose text must be expected (then button) or the
    // file-open dialog (file). A failure says what appeared instead, or what was waited for.
    ::testing::AssertionResult AnswerMessage(const std::wstring& expected, int nButton);
    ::testing::AssertionResult AnswerFileOpen(const std::wstring& file);
    // Clicks Next, which opens the folder picker, and chooses folder in it; a picker that cannot
    // be brought to the folder is cancelled and, once the wizard is back on its step with Next
    // on, Next clicked again, a few times. Any other dialog after Next fails at once, quoting it.
    ::testing::AssertionResult PickFolderAfterNext(const std::wstring& folder);

    // Texts of the source tree's items, depth first, each indented by two blanks per level.
    std::vector<std::wstring> TreeItems(HWND hTree) const;
    bool SelectTreeItem(HWND hTree, const std::wstring& text) const;
    // Pixels of the window's client area that are clearly darker than its background.
    int DarkPixels(HWND hWnd) const;
    // Saves what the screen shows of the window as a 24-bit BMP.
    bool Screenshot(HWND hWnd, const std::wstring& path) const;

private:
    HWND FindPage(const std::function<bool(HWND)>& match) const;
    // Brings the open picker hDlg, whose folder tree is hTree, to folder, a few walks at most; the
    // path of the folder it reached.
    std::wstring WalkPickerTo(HWND hDlg, HWND hTree, const std::wstring& folder);
    std::wstring RemoteItemText(HWND hTree, HTREEITEM hItem) const;
    std::wstring SelectedPath(HWND hTree) const;
    void* RemoteAlloc(size_t cb) const;

    PROCESS_INFORMATION m_pi;
    HWND m_hMain;
    mutable std::vector<void*> m_remote;
};
