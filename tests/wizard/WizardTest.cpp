// The wizard's own faults mended, in real windows under Xvfb: threads that cannot start or fail,
// a tree cleared under a selection, the wait for workers at the end, a listing ended or replaced
// while its thread runs, Next and Back while workers start, the picker on a thread without COM.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "tests/app/FailingAllocations.h"
#include "tests/app/StartWrapped.h"
#include "app/FolderPicker.h"
#include "app/QuillmendDlg.h"
#include "classlib/CWinApp.h"
#include "classlib/WindowThreadCall.h"
#include "controls/WindowTestUtil.h"
#include "resources/LoadStr.h"
#include "resources/resource.h"
#include "testutil.h"

CFont g_fontBrowseTitle;  // the program defines it beside its application object

namespace {
CWinApp g_app;
std::atomic<int> g_nStarts(0);

CWinThread* CannotStart(AFX_THREADPROC, LPVOID, int, UINT, DWORD, LPSECURITY_ATTRIBUTES)
{
    ++g_nStarts;
    return nullptr;
}

// A worker, counted, held after its work until a timer on the test's thread lets it go (at most
// the failure limit): that timer runs only while the test's thread dispatches messages, as the
// page does while it waits for the worker's thread before its next start.
HANDLE g_hRelease = NULL;
std::atomic<bool> g_bOldTreeKeptUntilRelease(false);
UINT CountedHeldAfterWork(LPVOID pParam)
{
    ++g_nStarts;
    const UINT nResult = g_pfnWrapped(pParam);
    ::WaitForSingleObject(g_hRelease, kFailureLimitMs);
    return nResult;
}

// A listing held so, which notes whether its tree was still the old one when it was let go.
UINT HeldAfterWork(LPVOID pParam)
{
    CStep2Dlg* pPage = static_cast<CStep2Dlg*>(pParam);
    const UINT nResult = CountedHeldAfterWork(pParam);
    // The old tree holds the document; a new root has no children yet. (A pointer test would
    // not do: the new root may take the freed root's place.)
    g_bOldTreeKeptUntilRelease = pPage->m_pRoot->arChildren.GetSize() > 0;
    return nResult;
}

void CALLBACK ReleaseHeldWorker(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(NULL, nId);
    ::SetEvent(g_hRelease);
}

void ReleaseWhenMessagesAreDispatched()
{
    ::SetTimer(NULL, 0, 1, &ReleaseHeldWorker);
}

// Clicks the middle of a tree item's text with the mouse itself (SendInput), as the user does.
void ClickTreeItem(HWND hTree, HTREEITEM hItem)
{
    RECT rc = {};
    std::memcpy(&rc, &hItem, sizeof(hItem));  // the item goes in where its rectangle comes out
    ::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hTree, &pt);
    ::SetCursorPos(pt.x, pt.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

// A click on g_hClickItem, then the held worker's release: the release's timer comes after the
// click's messages, which a message queue hands out before any timer.
HWND g_hClickTree = NULL;
HTREEITEM g_hClickItem = NULL;
void CALLBACK ClickThenRelease(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(NULL, nId);
    ClickTreeItem(g_hClickTree, g_hClickItem);
    ReleaseWhenMessagesAreDispatched();
}

// A listing held until the wizard's end tells it to stop (at most the failure limit). Its thread
// then has the window's thread, which by then waits for it, note whether the run on step 3 had
// been told to stop before that wait handled anything; then it lists.
std::atomic<bool> g_bListingSeenByTheWait(false);
std::atomic<bool> g_bRunToldBeforeTheWait(false);
UINT ListingHeldUntilTheEnd(LPVOID pParam)
{
    CStep2Dlg* pPage = static_cast<CStep2Dlg*>(pParam);
    const ULONGLONG end = ::GetTickCount64() + kFailureLimitMs;
    while (!StopAsked(&pPage->m_bClosing) && ::GetTickCount64() < end)
        ::Sleep(1);
    if (StopAsked(&pPage->m_bClosing)) {
        RunOnWindowThread(pPage->GetSafeHwnd(), [] {
            const CQuillmendDlg* pMain = static_cast<CQuillmendDlg*>(g_app.m_pMainWnd);
            g_bRunToldBeforeTheWait = StopAsked(&pMain->m_dlgStep3.m_bStop);
            g_bListingSeenByTheWait = true;
        });
    }
    return g_pfnWrapped(pParam);
}

// A salvage held until it is asked to stop (at most the failure limit, so that a lost stop is a
// failure and not a hang); counts its calls, and notes a hold that ran out.
std::atomic<int> g_nHeld(0);
std::atomic<bool> g_bHoldExpired(false);
CString* HoldUntilStopped(const tagNode*, const StopFlag* stop)
{
    ++g_nHeld;
    const ULONGLONG end = ::GetTickCount64() + kFailureLimitMs;
    while (!StopAsked(stop) && ::GetTickCount64() < end)
        ::Sleep(1);
    g_bHoldExpired = !StopAsked(stop);
    return new CString(L"预览");
}

CString* OutOfMemory(const tagNode*, const StopFlag*) { throw std::bad_alloc(); }

std::atomic<int> g_nPreviews(0);
CString* CountedPreview(const tagNode*, const StopFlag*)
{
    ++g_nPreviews;
    return new CString(L"预览");
}

// A listing that runs out of memory once its root holds a node: the walk leaves a tree half made.
UINT ListingOutOfMemory(LPVOID pParam)
{
    const tagNode* pRoot = static_cast<CStep2Dlg*>(pParam)->m_pRoot;
    FailAllocationOnceOn(::GetCurrentThreadId(), [pRoot] { return pRoot->arChildren.GetSize() > 0; });
    return g_pfnWrapped(pParam);
}

// A listing that runs out of memory at its first allocation, and memory stays short.
UINT ListingShortForGood(LPVOID pParam)
{
    FailFromNthAllocationOn(::GetCurrentThreadId(), 1);
    return g_pfnWrapped(pParam);
}

// Answers, from its own thread, every message box that this process opens (boxes are modal on
// the test's thread) with OK, keeping the last text and the count, until it is destroyed.
class BoxAnswerer {
public:
    BoxAnswerer() : m_thread([this] { Answer(); }) {}
    ~BoxAnswerer()
    {
        m_bDone = true;
        m_thread.join();
    }
    int Count() const { return m_nBoxes; }
    std::string LastText() const { return m_strText; }

private:
    static BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
    {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hWnd, &pid);
        if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, 0xFFFF) != NULL) {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    void Answer()
    {
        while (!m_bDone) {
            HWND hBox = NULL;
            ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&hBox));
            if (hBox != NULL && hBox != m_hLast) {
                WCHAR text[256] = {};
                ::GetDlgItemTextW(hBox, 0xFFFF, text, 256);
                m_strText = Utf8(text);
                m_hLast = hBox;
                ++m_nBoxes;
                ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
            }
            ::Sleep(10);
        }
    }
    std::atomic<bool> m_bDone{false};
    std::atomic<int> m_nBoxes{0};
    std::string m_strText;
    HWND m_hLast = NULL;
    std::thread m_thread;
};

// Marks the wizard's end (the flag at dwRefData) when the tree receives its first item.
LRESULT CALLBACK EndOnFirstInsert(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR dwRefData)
{
    if (msg == TVM_INSERTITEMW)
        *reinterpret_cast<std::atomic<BOOL>*>(dwRefData) = TRUE;
    return ::DefSubclassProc(hWnd, msg, wParam, lParam);
}

void WriteDocument(const CString& path, int nRepeats)
{
    std::wstring text;
    for (int i = 0; i < nRepeats; ++i)
        text += L"这是一段用来预览的中文内容，它应当被完整地找回来。";
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    ::WriteFile(h, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &n, nullptr);
    ::CloseHandle(h);
}

// The wizard as the program runs it, but modeless so that the test keeps the thread.
class Wizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
        m_dlg.reset(new CQuillmendDlg(nullptr));
        ASSERT_TRUE(m_dlg->TablesBuilt());
        g_app.m_pMainWnd = m_dlg.get();
        ASSERT_TRUE(m_dlg->Create(IDD_QUILLMEND_DIALOG, nullptr));
        g_nStarts = 0;
        g_nHeld = 0;
        g_nPreviews = 0;
        g_bHoldExpired = false;
        g_bOldTreeKeptUntilRelease = false;
        g_bListingSeenByTheWait = false;
        g_bRunToldBeforeTheWait = false;
        g_hRelease = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    void TearDown() override
    {
        m_dlg->DestroyWindow();
        m_dlg.reset();
        g_app.m_pMainWnd = nullptr;
        ::CloseHandle(g_hRelease);
    }
    // Lists the folder (on the listing thread) and waits until the listing thread has ended: it
    // still reads the tree after the tree is filled.
    void List(const CString& folder)
    {
        CStep2Dlg& page = m_dlg->m_dlgStep2;
        page.m_strSource = folder;
        page.m_nMode = 0;
        page.StartListing();
        ASSERT_TRUE(PumpUntil([&] { return !page.m_listingThread.IsRunning() && !page.m_bPreviewing; }));
    }
    // Lists a document and runs a repair beside it from step 2, whose thread is then held at its
    // end: the next Next waits for that thread. Leaves the wizard on step 2 again.
    void RunOnceAndHoldItsThread()
    {
        CStep2Dlg& page = m_dlg->m_dlgStep2;
        CStep3Dlg& repair = m_dlg->m_dlgStep3;
        WriteDocument(m_dir.Path(L"a.doc"), 20);
        WriteDocument(m_dir.Path(L"b.doc"), 20);
        List(m_dir.Root());
        repair.m_repairThread.m_pfnBegin = &StartWrapped<&CountedHeldAfterWork>;
        ::CheckRadioButton(page.GetSafeHwnd(), IDC_SAVE_NEW_FOLDER, IDC_SAVE_BESIDE, IDC_SAVE_BESIDE);  // no picker
        m_dlg->GoToStep(2);
        m_dlg->SendMessage(WM_COMMAND, IDC_NEXT);
        ASSERT_TRUE(PumpUntil([&] { return !repair.m_bBusy; }));
        m_dlg->GoToStep(2);
    }
    // Starts a listing of the test's folder on a thread started by pfnBegin.
    void StartListingWith(CWorkerThread::BeginProc pfnBegin)
    {
        CStep2Dlg& page = m_dlg->m_dlgStep2;
        page.m_listingThread.m_pfnBegin = pfnBegin;
        page.m_strSource = m_dir.Root();
        page.m_nMode = 0;
        page.StartListing();
    }
    std::unique_ptr<CQuillmendDlg> m_dlg;
    TempDir m_dir;
};
}  // namespace

// A listing that cannot start is a failed listing: the user is told that nothing was listed. A
// run that cannot start leaves the wizard on step 2, usable. A preview that cannot start or runs
// out of memory leaves nothing busy.
TEST_F(Wizard, WorkersThatCannotStartOrFailLeaveNothingBusy)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    page.m_listingThread.m_pfnBegin = &CannotStart;
    page.m_strSource = m_dir.Root();
    {
        BoxAnswerer boxes;
        EXPECT_FALSE(page.StartListing());
        PumpFor(0);  // the message that the failed start left for this thread
        EXPECT_EQ(boxes.Count(), 1) << "a listing that could not start was not reported";
        EXPECT_EQ(boxes.LastText(), Utf8(LoadStr(IDS_NO_DOCUMENT)));
    }
    EXPECT_EQ(g_nStarts, 1);
    EXPECT_FALSE(page.m_bListing);
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_NEXT)->IsWindowEnabled());

    WriteDocument(m_dir.Path(L"a.doc"), 20);
    page.m_listingThread.m_pfnBegin = &AfxBeginThread;
    List(m_dir.Root());
    m_dlg->GoToStep(2);
    m_dlg->m_dlgStep3.m_repairThread.m_pfnBegin = &CannotStart;
    ::CheckRadioButton(page.GetSafeHwnd(), IDC_SAVE_NEW_FOLDER, IDC_SAVE_BESIDE, IDC_SAVE_BESIDE);  // no picker
    m_dlg->SendMessage(WM_COMMAND, IDC_NEXT);
    EXPECT_EQ(g_nStarts, 2);
    EXPECT_EQ(m_dlg->m_nStep, 2) << "a run that could not start was shown as a run";
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_NEXT)->IsWindowEnabled());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_BACK)->IsWindowEnabled());

    page.m_previewThread.m_pfnBegin = &CannotStart;
    ASSERT_TRUE(page.m_tree.Select(page.m_tree.GetNextItem(page.m_tree.GetRootItem(), TVGN_CHILD), TVGN_CARET));
    EXPECT_EQ(g_nStarts, 3);
    EXPECT_FALSE(page.m_bPreviewing);
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_NEXT)->IsWindowEnabled());
    EXPECT_TRUE(page.m_tree.IsWindowEnabled());

    // A preview whose salvage runs out of memory ends as a stopped one.
    page.m_previewThread.m_pfnBegin = &AfxBeginThread;
    page.m_pfnSalvage = &OutOfMemory;
    ASSERT_TRUE(page.m_tree.Select(page.m_tree.GetRootItem(), TVGN_CARET));
    ASSERT_TRUE(page.m_tree.Select(page.m_tree.GetNextItem(page.m_tree.GetRootItem(), TVGN_CHILD), TVGN_CARET));
    ASSERT_TRUE(PumpUntil([&] { return !page.m_bPreviewing && page.m_tree.IsWindowEnabled(); }));
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_NEXT)->IsWindowEnabled());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_BACK)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_STOP_PREVIEW)->IsWindowEnabled());
    EXPECT_EQ(page.m_wndText.GetRowCount(), 0);
}

// While a tree control deletes its items, Windows moves the selection to a neighbour of each
// selected item it deletes, with a TVN_SELCHANGED each time (Wine's tree clears the selection at
// once). This page procedure does what Windows does when it hears of a deleted item.
LRESULT CALLBACK MoveSelectionOnDelete(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TVN_DELETEITEMW) {
        const NMTREEVIEWW* pNm = reinterpret_cast<NMTREEVIEWW*>(lParam);
        HWND hTree = pNm->hdr.hwndFrom;
        LPARAM hNext = ::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(pNm->itemOld.hItem));
        if (hNext != 0)
            ::SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, hNext);
    }
    return ::DefSubclassProc(hWnd, msg, wParam, lParam);
}

TEST_F(Wizard, ClearingTheTreeStartsNoPreview)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    for (const wchar_t* name : {L"a.doc", L"b.doc", L"c.doc"})
        WriteDocument(m_dir.Path(name), 20);
    List(m_dir.Root());
    page.m_previewThread.m_pfnBegin = &CannotStart;
    page.m_listingThread.m_pfnBegin = &CannotStart;
    ASSERT_TRUE(::SetWindowSubclass(page.GetSafeHwnd(), MoveSelectionOnDelete, 1, 0));
    HTREEITEM hFirst = page.m_tree.GetNextItem(page.m_tree.GetRootItem(), TVGN_CHILD);
    page.m_tree.DeleteItem(hFirst);  // the control's own deletion moves the selection: a preview
    ASSERT_EQ(g_nStarts, 1);
    page.StartListing();             // the page's clearing, with the same moves, starts none
    EXPECT_EQ(g_nStarts, 2);         // the listing's own start
    EXPECT_EQ(page.m_tree.SendMessage(TVM_GETCOUNT), 0);
    ::RemoveWindowSubclass(page.GetSafeHwnd(), MoveSelectionOnDelete, 1);
}

TEST_F(Wizard, TheEndWaitsForARunningPreview)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    WriteDocument(m_dir.Path(L"a.doc"), 20);
    List(m_dir.Root());
    page.m_pfnSalvage = &HoldUntilStopped;
    g_nHeld = 0;
    ASSERT_TRUE(page.m_tree.Select(page.m_tree.GetNextItem(page.m_tree.GetRootItem(), TVGN_CHILD), TVGN_CARET));
    ASSERT_TRUE(PumpUntil([] { return g_nHeld == 1; }));
    page.StopAndWait();
    EXPECT_FALSE(g_bHoldExpired) << "the end did not stop the preview: its salvage was held to the limit";
    EXPECT_FALSE(page.m_previewThread.IsRunning());
    EXPECT_FALSE(page.m_bPreviewing);
    EXPECT_EQ(page.m_wndText.GetRowCount(), 0);  // a stopped preview shows nothing
    // No new preview after the end was asked for.
    ASSERT_TRUE(page.m_tree.Select(page.m_tree.GetRootItem(), TVGN_CARET));
    ASSERT_TRUE(page.m_tree.Select(page.m_tree.GetNextItem(page.m_tree.GetRootItem(), TVGN_CHILD), TVGN_CARET));
    EXPECT_FALSE(page.m_bPreviewing);
    EXPECT_EQ(g_nHeld, 1);
}

// Next and Back go off on the window's thread before a listing, a preview or a repair starts: a
// click before the worker got going would start a repair over a tree still being built, or leave
// step 3 during a repair. The workers' own disabling waits for this thread's messages, so the
// look right after each start sees only what this thread did.
TEST_F(Wizard, NextAndBackAreOffBeforeAWorkerRuns)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    CWnd* pNext = m_dlg->GetDlgItem(IDC_NEXT);
    CWnd* pBack = m_dlg->GetDlgItem(IDC_BACK);
    WriteDocument(m_dir.Path(L"a.doc"), 20);
    m_dlg->GoToStep(2);
    ASSERT_TRUE(pBack->IsWindowEnabled());
    page.m_strSource = m_dir.Root();
    page.m_nMode = 0;
    page.StartListing();
    EXPECT_FALSE(pNext->IsWindowEnabled());
    EXPECT_FALSE(pBack->IsWindowEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !page.m_listingThread.IsRunning() && pNext->IsWindowEnabled(); }));

    ASSERT_TRUE(page.m_tree.Select(page.m_tree.GetNextItem(page.m_tree.GetRootItem(), TVGN_CHILD), TVGN_CARET));
    EXPECT_FALSE(pNext->IsWindowEnabled());
    EXPECT_FALSE(pBack->IsWindowEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !page.m_bPreviewing && pNext->IsWindowEnabled(); }));

    CStep3Dlg& repair = m_dlg->m_dlgStep3;
    repair.m_pRoot = page.m_pRoot;
    repair.m_strOutDir = m_dir.Path(L"out");
    repair.StartRepair();
    EXPECT_FALSE(pNext->IsWindowEnabled());
    EXPECT_FALSE(pBack->IsWindowEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !repair.m_bBusy; }));
}

// Out of memory once the pages are hidden (for a window wrapper or Next's caption) still shows
// the step's page.
TEST_F(Wizard, AStepChangeShowsItsPageWhateverFails)
{
    const HWND pages[] = {m_dlg->m_dlgStep1.GetSafeHwnd(), m_dlg->m_dlgStep2.GetSafeHwnd(),
                          m_dlg->m_dlgStep3.GetSafeHwnd()};
    FailAllocationOnceOn(::GetCurrentThreadId(), [pages] {
        return !::IsWindowVisible(pages[0]) && !::IsWindowVisible(pages[1]) && !::IsWindowVisible(pages[2]);
    });
    EXPECT_NO_THROW(m_dlg->GoToStep(2));
    EXPECT_TRUE(TakeAllocationFailure());
    EXPECT_TRUE(m_dlg->m_dlgStep2.IsWindowVisible());
}

// The user's clicks while the wizard waits for a worker are not acted on: a click in the tree
// while Next waits for the previous run's thread would start a preview beside the new run, whose
// end would turn Next on during the run. The same click outside a wait starts a preview.
TEST_F(Wizard, AClickDuringTheWaitForAWorkerIsNotActedOn)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    CStep3Dlg& repair = m_dlg->m_dlgStep3;
    ASSERT_NO_FATAL_FAILURE(RunOnceAndHoldItsThread());
    // Above any other window of the display, so that the mouse lands on the tree.
    ::SetWindowPos(m_dlg->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    page.m_pfnSalvage = &CountedPreview;
    // Two documents, so that the second click is no double click.
    const HTREEITEM hFirst = page.m_tree.GetNextItem(page.m_tree.GetRootItem(), TVGN_CHILD);
    g_hClickTree = page.m_tree.GetSafeHwnd();
    g_hClickItem = page.m_tree.GetNextItem(hFirst, TVGN_NEXT);
    ClickTreeItem(g_hClickTree, hFirst);
    ASSERT_TRUE(PumpUntil([&] { return g_nPreviews == 1 && !page.m_bPreviewing; }))
        << "the click outside a wait did not reach the tree";

    ASSERT_NE(::SetTimer(NULL, 0, 1, &ClickThenRelease), 0u);
    m_dlg->SendMessage(WM_COMMAND, IDC_NEXT);  // waits for the held thread; the timer clicks then
    EXPECT_EQ(m_dlg->m_nStep, 3);
    ASSERT_TRUE(PumpUntil([&] { return !repair.m_bBusy && !page.m_bPreviewing; }));
    EXPECT_EQ(g_nPreviews, 1) << "a click during the wait started a preview";
    EXPECT_EQ(g_nStarts, 2);
}

// The exit confirmed while Next waits for the previous run's thread (the system's close is no
// click: the wait handles it): after the wait no run starts, the page reads idle, and nothing is
// turned on in the ending wizard.
TEST_F(Wizard, AnExitConfirmedDuringTheWaitStartsNoRun)
{
    CStep3Dlg& repair = m_dlg->m_dlgStep3;
    ASSERT_NO_FATAL_FAILURE(RunOnceAndHoldItsThread());
    BoxAnswerer boxes;
    m_dlg->PostMessage(WM_CLOSE);
    ReleaseWhenMessagesAreDispatched();
    m_dlg->SendMessage(WM_COMMAND, IDC_NEXT);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(g_nStarts, 1) << "a run started after the exit was confirmed";
    EXPECT_FALSE(repair.m_bBusy);
    ASSERT_TRUE(PumpUntil([&] { return !repair.m_repairThread.IsRunning(); }));
    EXPECT_FALSE(m_dlg->GetDlgItem(IDC_NEXT)->IsWindowEnabled());
}

// A listing clears its busy flag before its last look at the tree: the next listing frees the old
// tree only once that listing has ended.
TEST_F(Wizard, ANewListingFreesTheOldTreeAfterTheOldListingEnded)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    WriteDocument(m_dir.Path(L"a.doc"), 20);
    StartListingWith(&StartWrapped<&HeldAfterWork>);
    // Listed, but its thread is held before it ends.
    ASSERT_TRUE(PumpUntil([&] { return !page.m_bListing && !page.m_bPreviewing; }));
    page.m_listingThread.m_pfnBegin = &CannotStart;
    ReleaseWhenMessagesAreDispatched();
    page.StartListing();
    EXPECT_TRUE(g_bOldTreeKeptUntilRelease);
}

// The wizard's confirmed end during a run on step 3 and a listing on step 2. Both are told to stop
// before the end waits for either: the wait for the listing handles messages, and a run not yet
// told would go on to its next document meanwhile. The listing then ends without listing or
// filling anything more.
TEST_F(Wizard, TheEndStopsARunAndAListingBeforeItWaits)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    CStep3Dlg& repair = m_dlg->m_dlgStep3;
    WriteDocument(m_dir.Path(L"a.doc"), 20);
    tagNode doc;
    doc.strPath = m_dir.Path(L"a.doc");
    doc.strName = L"a.doc";
    repair.m_pfnSalvage = &HoldUntilStopped;
    repair.m_pRoot = &doc;
    repair.m_strOutDir = m_dir.Path(L"out");
    repair.StartRepair();
    ASSERT_TRUE(PumpUntil([] { return g_nHeld == 1; }));
    StartListingWith(&StartWrapped<&ListingHeldUntilTheEnd>);
    BoxAnswerer boxes;
    m_dlg->SendMessage(WM_COMMAND, IDCANCEL);  // the exit, confirmed with OK
    ASSERT_EQ(boxes.Count(), 1);
    ASSERT_TRUE(g_bListingSeenByTheWait) << "the end did not tell the listing to stop, or did not wait for it";
    EXPECT_TRUE(g_bRunToldBeforeTheWait) << "the run was told to stop only after the wait for the listing: "
                                            "it went on while that wait handled messages";
    EXPECT_FALSE(g_bHoldExpired) << "the run was not told to stop: its salvage was held to the limit";
    EXPECT_FALSE(repair.m_repairThread.IsRunning()) << "the end did not wait for the run";
    EXPECT_EQ(page.m_pRoot->arChildren.GetSize(), 0);
    EXPECT_FALSE(page.m_bListing);
    EXPECT_EQ(page.m_tree.SendMessage(TVM_GETCOUNT), 0);
}

// A listing that fails (out of memory) in the middle of its walk lists nothing: the part of the
// tree it made goes, it says that no document was found, as an empty folder does, and leads back
// to step 1.
TEST_F(Wizard, AFailedListingSaysSoAndLeadsBackToStepOne)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    WriteDocument(m_dir.Path(L"a.doc"), 20);
    WriteDocument(m_dir.Path(L"b.doc"), 20);
    m_dlg->GoToStep(2);
    BoxAnswerer boxes;
    StartListingWith(&StartWrapped<&ListingOutOfMemory>);
    ASSERT_TRUE(PumpUntil([&] { return !page.m_listingThread.IsRunning(); }));
    PumpFor(0);  // the message that the listing left for this thread: the box is answered as it opens
    ASSERT_TRUE(TakeAllocationFailure());
    EXPECT_EQ(boxes.Count(), 1) << "the failed listing did not say that no document was found";
    EXPECT_EQ(boxes.LastText(), Utf8(LoadStr(IDS_NO_DOCUMENT)));
    EXPECT_EQ(m_dlg->m_nStep, 1) << "the failed listing did not lead back to step 1";
    EXPECT_FALSE(page.m_bListing);
    EXPECT_EQ(page.m_pRoot->arChildren.GetSize(), 0) << "the failed listing kept the part of the tree it made";
    EXPECT_EQ(page.m_tree.SendMessage(TVM_GETCOUNT), 0);
}

// Memory still short when the failed listing ends: the end still clears the listing and turns
// Next and Back on, though the "no document" message cannot be shown then.
TEST_F(Wizard, AListingFailingForGoodStillLeavesTheWizardUsable)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    BoxAnswerer boxes;
    StartListingWith(&StartWrapped<&ListingShortForGood>);
    ASSERT_TRUE(PumpUntil([&] { return !page.m_listingThread.IsRunning(); }));
    EXPECT_TRUE(TakeAllocationFailure());
    EXPECT_FALSE(page.m_bListing);
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_NEXT)->IsWindowEnabled());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_BACK)->IsWindowEnabled());
}

// Out of memory for the new root as a listing starts: the old tree stays whole, never freed
// behind the page's back for the next listing to free again, and that listing lists as usual.
TEST_F(Wizard, AListingThatCannotStartKeepsTheOldTree)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    WriteDocument(m_dir.Path(L"a.doc"), 20);
    List(m_dir.Root());
    FailNthAllocationOn(::GetCurrentThreadId(), 1);  // the new root
    EXPECT_THROW(page.StartListing(), std::bad_alloc);
    EXPECT_TRUE(TakeAllocationFailure());
    EXPECT_TRUE(page.m_pRoot->HasFile());
    List(m_dir.Root());
    EXPECT_EQ(page.m_tree.SendMessage(TVM_GETCOUNT), 2);
}

// The wizard's end after a listing that found nothing: the "no document" message, not yet shown
// when the end is asked, is never shown (a box then would enable the ending wizard again).
TEST_F(Wizard, NoMessageAfterTheEndIsAsked)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    page.m_strSource = m_dir.Root();
    page.m_nMode = 0;
    page.StartListing();
    // The listing ends and leaves its message to this thread, which has not shown it yet.
    ASSERT_TRUE(ServeSendsUntil([&] { return !page.m_listingThread.IsRunning(); }));
    BoxAnswerer boxes;
    page.StopAndWait();
    PumpFor(0);  // what the listing left for this thread is handled now, after the end was asked
    EXPECT_EQ(boxes.Count(), 0);
}

// The wizard's end while the tree is being filled: the fill stops at the next item.
TEST_F(Wizard, TheEndStopsFillingTheTree)
{
    CStep2Dlg& page = m_dlg->m_dlgStep2;
    delete page.m_pRoot;
    page.m_pRoot = new tagNode;
    page.m_pRoot->bDir = TRUE;
    for (int i = 0; i < 100; ++i) {
        tagNode* pDoc = new tagNode;
        pDoc->strName.Format(L"d%d.doc", i);
        page.m_pRoot->arChildren.Add(pDoc);
    }
    ASSERT_TRUE(::SetWindowSubclass(page.m_tree.GetSafeHwnd(), &EndOnFirstInsert, 1,
                                    reinterpret_cast<DWORD_PTR>(&page.m_bClosing)));
    RunWorkerPumping([&page] { page.FillTree(); });  // on a worker, as the listing fills it
    ::RemoveWindowSubclass(page.m_tree.GetSafeHwnd(), &EndOnFirstInsert, 1);
    EXPECT_EQ(page.m_tree.SendMessage(TVM_GETCOUNT), 1);
}

// The title's colouring runs in the picker's own message loop, below the system's frames: out of
// memory there leaves the title uncoloured and the dialog's own answer to the colour request.
TEST(FolderPicker, OutOfMemoryColouringTheTitleKeepsTheDialogsAnswer)
{
    HWND hDlg = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 50, NULL, NULL, NULL, NULL);
    HWND hTitle = ::CreateWindowExW(0, L"STATIC", LoadStr(IDS_PICK_SOURCE), WS_CHILD, 0, 0, 200, 20, hDlg, NULL,
                                    NULL, NULL);
    ASSERT_TRUE(hTitle != NULL);
    HDC hdc = ::GetDC(hTitle);
    const WNDPROC pfnOld = g_pfnOldBrowseProc;
    g_pfnOldBrowseProc = &::DefWindowProcW;
    auto askColour = [&] {
        return ::CallWindowProcW(&BrowseTitleWndProc, hDlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                 reinterpret_cast<LPARAM>(hTitle));
    };
    const LRESULT dialogsAnswer = ::DefWindowProcW(hDlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                                   reinterpret_cast<LPARAM>(hTitle));
    FailNthAllocationOn(::GetCurrentThreadId(), 1);
    EXPECT_EQ(askColour(), dialogsAnswer);
    EXPECT_TRUE(TakeAllocationFailure());
    EXPECT_NE(::GetTextColor(hdc), RGB(255, 0, 0));
    EXPECT_EQ(askColour(), dialogsAnswer);
    EXPECT_EQ(::GetTextColor(hdc), RGB(255, 0, 0)) << "with memory, the title is coloured";
    g_pfnOldBrowseProc = pfnOld;
    ::ReleaseDC(hTitle, hdc);
    ::DestroyWindow(hDlg);
}

// The picker's new-style dialog needs COM on the calling thread: it opens on a thread that never
// initialised COM and leaves the thread's COM as it was. (Wine's picker starts COM itself, so
// only Windows would show a picker without it; an unbalanced start shows everywhere.)
TEST(FolderPicker, OpensOnAThreadWithoutCom)
{
    g_app.m_pMainWnd = nullptr;
    std::atomic<int> nResult(0);
    std::atomic<HRESULT> hrAfter(E_FAIL);
    std::thread picker([&] {
        WCHAR szPath[MAX_PATH] = {};
        nResult = BrowseForFolder(szPath);
        hrAfter = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ::CoUninitialize();
    });
    HWND hTree = NULL;
    EXPECT_TRUE(PumpUntil([&] {
        HWND hDlg = ::FindWindowW(L"#32770", nullptr);
        hTree = hDlg ? ::FindWindowExW(hDlg, NULL, WC_TREEVIEWW, nullptr) : NULL;
        if (hTree == NULL && hDlg != NULL)
            hTree = ::GetDlgItem(hDlg, 0x3741);
        return hTree != NULL && ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0) > 0;
    }));
    ::PostMessageW(::GetAncestor(hTree, GA_ROOT), WM_COMMAND, IDCANCEL, 0);
    picker.join();
    EXPECT_EQ(nResult, 2);
    EXPECT_EQ(hrAfter, S_OK);  // not S_FALSE: the picker ended the COM it started
}
