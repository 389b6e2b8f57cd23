// Windows and message maps in real windows: creation order, dispatch, reflection to the
// control's own object, subclassing, handle maps and the error edge of the window procedure.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "WindowTestUtil.h"
#include "tests/app/FailingAllocations.h"
#include "classlib/Window.h"
#include "testutil.h"

namespace {

const UINT kButtonId = 101;
const UINT kStaticId = 102;
const UINT kTreeId = 103;
const UINT kMenuCommandId = 16;
// Private messages in the WM_APP range, which have no system meaning and reach only the handlers
// mapped below.
const UINT WM_TEST_PING = WM_APP + 0x100;
const UINT WM_TEST_THROW = WM_APP + 0x101;

// Records the messages of its creation and the commands and notifications it receives.
class CRecordingWnd : public CWnd {
public:
    // In order of arrival: "create-bound" or "create-unbound" from WM_CREATE, then "size" from
    // each WM_SIZE.
    std::vector<std::string> log;
    int nPings = 0;
    // The whole notification is copied because the structure the tree control sends is valid only
    // during the handler.
    NMTREEVIEWW lastSelChange = {};
    int nSelChanges = 0;
    int nClicks = 0;
    int nMenuCommands = 0;

protected:
    // Logs whether m_hWnd is already set during WM_CREATE, which shows the object is bound to its
    // window before the first creation messages; the default result is passed on so creation
    // proceeds as normal.
    int OnCreate(LPCREATESTRUCT)
    {
        log.push_back(m_hWnd != NULL ? "create-bound" : "create-unbound");
        return static_cast<int>(Default());
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        log.push_back("size");
    }
    // Answers with wParam + lParam, so callers can tell from the result that this handler ran: 2 +
    // 3 gives 5, 1 + 1 gives 2.
    LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        ++nPings;
        return static_cast<LRESULT>(wParam + lParam);
    }
    // Throws a heap-allocated exception object; the window procedure edge test expects SendMessage
    // to return 0 and the error handler to be called once.
    LRESULT OnThrow(WPARAM, LPARAM) { throw new COleException(E_FAIL); }
    void OnClicked() { ++nClicks; }
    void OnMenuCommand() { ++nMenuCommands; }
    // Tree view selection notifications carry an NMTREEVIEWW that begins with the NMHDR, so the
    // cast reaches the old and new items.
    void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        lastSelChange = *reinterpret_cast<NMTREEVIEWW*>(pNMHDR);
        ++nSelChanges;
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// ON_COMMAND matches only the menu form (notification code 0) of kMenuCommandId; the EN_CHANGE
// form with the same id is ignored, as the dispatch test shows.
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_TEST_PING, &CRecordingWnd::OnPing)
    ON_MESSAGE(WM_TEST_THROW, &CRecordingWnd::OnThrow)
    ON_BN_CLICKED(kButtonId, &CRecordingWnd::OnClicked)
    ON_COMMAND(kMenuCommandId, &CRecordingWnd::OnMenuCommand)
    ON_NOTIFY(TVN_SELCHANGEDW, kTreeId, &CRecordingWnd::OnTreeSelChanged)
END_MESSAGE_MAP()

// An owner-drawn button that paints itself when its parent's WM_DRAWITEM is reflected to it.
class COwnerButton : public CButton {
public:
    int nDraws = 0;
    HWND hDrawnItem = NULL;
    UINT nCtlType = 0;
    // Reached when the parent's WM_DRAWITEM is reflected. It records which window and control type
    // came in; the DC is the system's, so it is wrapped through FromHandle as a temporary and not
    // owned.
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override
    {
        ++nDraws;
        hDrawnItem = lpDis->hwndItem;
        nCtlType = lpDis->CtlType;
        CDC* pDC = CDC::FromHandle(lpDis->hDC);
        pDC->FillSolidRect(&lpDis->rcItem, RGB(10, 200, 30));
    }
};

// A static that answers its own colour request.
class CColorStatic : public CStatic {
public:
    // A member, so the HBRUSH returned from CtlColor stays valid for as long as the static exists.
    CBrush brush{RGB(1, 2, 3)};
    int nRequests = 0;
    // 99 is no CTLCOLOR_ value, so a test can see that CtlColor set it.
    UINT nLastKind = 99;

protected:
    // The control's answer to its own colour request. It sets red text on the DC that came with
    // the parent's message and returns its own brush; the test reads both back after the parent's
    // SendMessage.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        ++nRequests;
        nLastKind = nCtlColor;
        pDC->SetTextColor(RGB(200, 0, 0));
        return brush;
    }
    void OnClickedSelf() { ++nSelfClicks; }
    DECLARE_MESSAGE_MAP()

public:
    int nSelfClicks = 0;
};

// The colour request and the STN_CLICKED notification are taken from the parent's messages and
// handled by the static itself.
BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT(STN_CLICKED, &CColorStatic::OnClickedSelf)
END_MESSAGE_MAP()

// A parent that answers the colour request of one control itself and leaves the rest to the default.
class CColorParent : public CRecordingWnd {
public:
    CBrush ownBrush{RGB(9, 9, 9)};
    HWND hAnswerItself = NULL;

protected:
    // Answers only for the window in hAnswerItself; for every other control the base handling lets
    // the request reach the control's own reflected handler, or gives a default brush.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        if (pWnd != nullptr && pWnd->m_hWnd == hAnswerItself)
            return ownBrush;
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorParent, CRecordingWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

}  // namespace

// The log checks that the object is bound before WM_CREATE and that WM_SIZE arrives during
// creation; both maps then find the object by its handle.
TEST(WindowCreation, CreateAndSizeReachTheObjectDuringCreation)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(CreateTestFrame(wnd));
    ASSERT_GE(wnd.log.size(), 2u);
    EXPECT_EQ(wnd.log[0], "create-bound");
    EXPECT_EQ(wnd.log[1], "size");
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);

    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    // The object is unbound after destruction, so the handle can no longer be looked up.
    EXPECT_EQ(wnd.m_hWnd, HWND(NULL)) << "WM_NCDESTROY unbinds the object";
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WindowCreation, RegisteredClassIsSharedBySameAttributes)
{
    // The same style and cursor give the same registered name pointer; a different style gives a
    // different class name.
    LPCTSTR a = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(NULL, IDC_ARROW));
    LPCTSTR b = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(NULL, IDC_ARROW));
    LPCTSTR c = AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(Utf8(a), Utf8(c));
}

TEST(MessageMap, DispatchesMessagesCommandsAndTreeNotifications)
{
    CRecordingWnd parent;
    ASSERT_TRUE(CreateTestFrame(parent));
    EXPECT_EQ(parent.SendMessage(WM_TEST_PING, 2, 3), 5);
    EXPECT_EQ(parent.nPings, 1);

    CButton button;
    ASSERT_TRUE(CreateBoundControl(button, L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30),
                                   &parent, kButtonId));
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(parent.nClicks, 1);
    // A menu command (notification code 0, no control) reaches ON_COMMAND; a control's other
    // notification with the same id does not.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuCommandId, 0), 0);
    // Same id with EN_CHANGE as the code: it must not count as a menu command, so the count stays
    // at 1.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuCommandId, EN_CHANGE), 0);
    EXPECT_EQ(parent.nMenuCommands, 1);

    CTreeCtrl tree;
    ASSERT_TRUE(CreateBoundControl(tree, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES,
                                   CRect(5, 40, 200, 180), &parent, kTreeId));
    // Image indices are stored only when TVIF_IMAGE and TVIF_SELECTEDIMAGE are in the mask, so
    // only the child keeps 2 and 3 and reads them back at the TVM_GETITEMW check.
    const UINT kTextAndImages = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    HTREEITEM hRoot = tree.InsertItem(TVIF_TEXT, L"root", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    HTREEITEM hChild = tree.InsertItem(kTextAndImages, L"child", 2, 3, 0, 0, 0, hRoot, TVI_LAST);
    HTREEITEM hSecond = tree.InsertItem(TVIF_TEXT, L"second", 0, 0, 0, 0, 0, hRoot, TVI_LAST);
    tree.SetItemData(hChild, 4242);
    EXPECT_EQ(tree.GetItemData(hChild), 4242u);
    EXPECT_EQ(tree.GetNextItem(hRoot, TVGN_CHILD), hChild);
    EXPECT_EQ(tree.GetNextItem(hChild, TVGN_NEXT), hSecond);
    EXPECT_EQ(tree.GetRootItem(), hRoot);
    TVITEMW item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hChild;
    EXPECT_TRUE(tree.SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iImage, 2);
    EXPECT_EQ(item.iSelectedImage, 3);
    EXPECT_TRUE(tree.Expand(hRoot, TVE_EXPAND));

    const int nBefore = parent.nSelChanges;
    // Select sends TVN_SELCHANGEDW to the parent synchronously, so the count has already risen by
    // one when Select returns.
    EXPECT_TRUE(tree.Select(hChild, TVGN_CARET));
    EXPECT_EQ(parent.nSelChanges, nBefore + 1);
    EXPECT_EQ(parent.lastSelChange.hdr.idFrom, kTreeId);
    EXPECT_EQ(parent.lastSelChange.itemNew.hItem, hChild);
    EXPECT_EQ(tree.GetSelectedItem(), hChild);
    // Three items: root, child and second.
    EXPECT_EQ(tree.SendMessage(TVM_GETCOUNT), 3);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.SendMessage(TVM_GETCOUNT), 0);
}

TEST(MessageMap, TreeFilledFromAWorkerThreadNotifiesOnTheWindowThread)
{
    CRecordingWnd parent;
    ASSERT_TRUE(CreateTestFrame(parent));
    CTreeCtrl tree;
    ASSERT_TRUE(CreateBoundControl(tree, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), &parent, kTreeId));
    bool bDone = false;
    HTREEITEM hLeaf = NULL;
    // Each tree call from the worker is sent to the window's thread and blocks until that thread
    // processes it, so the main thread must pump (PumpUntil) or the worker would never finish.
    std::thread worker([&] {
        HTREEITEM hRoot = tree.InsertItem(TVIF_TEXT, L"root", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
        hLeaf = tree.InsertItem(TVIF_TEXT, L"leaf", 0, 0, 0, 0, 0, hRoot, TVI_LAST);
        tree.Select(hLeaf, TVGN_CARET);  // a send: the notification runs on the window's thread meanwhile
        bDone = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return bDone; }));
    worker.join();
    // Exactly one selection change, carrying the leaf the worker selected.
    EXPECT_EQ(parent.nSelChanges, 1);
    EXPECT_EQ(parent.lastSelChange.itemNew.hItem, hLeaf);
}

TEST(Reflection, OwnerDrawnButtonDrawsItselfThroughItsParent)
{
    CRecordingWnd parent;
    ASSERT_TRUE(CreateTestFrame(parent));
    COwnerButton button;
    ASSERT_TRUE(CreateBoundControl(button, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40),
                                   &parent, kButtonId));
    // Painting the owner-drawn button makes the system send WM_DRAWITEM to the parent, which
    // passes it back to the button's DrawItem.
    button.Invalidate();
    ::UpdateWindow(button.m_hWnd);
    EXPECT_GE(button.nDraws, 1);
    EXPECT_EQ(button.hDrawnItem, button.m_hWnd);
    EXPECT_EQ(button.nCtlType, static_cast<UINT>(ODT_BUTTON));

    // The parent's default handling of WM_DRAWITEM, called directly, reaches the button too.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = kButtonId;
    dis.hwndItem = button.m_hWnd;
    // The button's client DC stands in for the DC the system would pass; it lives until the end of
    // the test, so DrawItem can fill through it.
    CClientDC dc(&button);
    dis.hDC = dc.m_hDC;
    button.GetClientRect(&dis.rcItem);
    const int nBefore = button.nDraws;
    // The hand-built struct names the button, so the parent's default handling reaches the
    // button's DrawItem once and reports TRUE.
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(button.nDraws, nBefore + 1);
}

TEST(Reflection, StaticAnswersItsOwnColourRequestUnlessTheParentDoes)
{
    CColorParent parent;
    ASSERT_TRUE(CreateTestFrame(parent));
    CColorStatic label;
    ASSERT_TRUE(CreateBoundControl(label, L"STATIC", L"label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 100, 30),
                                   &parent, kStaticId));
    CStatic plain;
    ASSERT_TRUE(CreateBoundControl(plain, L"STATIC", L"plain", WS_CHILD | WS_VISIBLE, CRect(10, 40, 100, 60), &parent,
                                   kStaticId + 1));

    label.Invalidate();
    ::UpdateWindow(label.m_hWnd);  // the static's own painting asks its parent for colours
    EXPECT_GE(label.nRequests, 1);
    EXPECT_EQ(label.nLastKind, static_cast<UINT>(CTLCOLOR_STATIC));

    CClientDC dc(&label);
    // hAnswerItself is still NULL, so the parent defers and the label's own brush and red text
    // come back through the parent's SendMessage.
    const LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                             reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(label.brush));
    EXPECT_EQ(::GetTextColor(dc.m_hDC), RGB(200, 0, 0));

    // A control without its own answer gets the default brush, not a NULL one.
    const LRESULT plainBrush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                  reinterpret_cast<LPARAM>(plain.m_hWnd));
    // The plain CStatic has no reflected handler, yet the answer is non-zero.
    EXPECT_NE(plainBrush, 0);

    // The parent's own handler comes first: the label is not asked.
    parent.hAnswerItself = label.m_hWnd;
    // With the parent answering for the label, nRequests must not change.
    const int nBefore = label.nRequests;
    const LRESULT parentBrush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                   reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(parentBrush), static_cast<HBRUSH>(parent.ownBrush));
    EXPECT_EQ(label.nRequests, nBefore);

    // A control's own command notification goes to the control, not to its parent.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kStaticId, STN_CLICKED), reinterpret_cast<LPARAM>(label.m_hWnd));
    // The STN_CLICKED command from the label goes to the label's ON_CONTROL_REFLECT handler, not
    // to a handler of the parent.
    EXPECT_EQ(label.nSelfClicks, 1);
}

namespace {

// A window class with its own procedure, recording what reaches it, for the subclassing test.
std::vector<std::string>* g_pOrder = nullptr;

// The class's own procedure, which must still run under subclassing. It answers the ping with 40 +
// wParam and records "original" while g_pOrder is set.
LRESULT CALLBACK OriginalProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TEST_PING) {
        if (g_pOrder)
            g_pOrder->push_back("original");
        return 40 + static_cast<LRESULT>(wParam);
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

class CSubclassed : public CWnd {
public:
    bool bPreSubclassed = false;
    LRESULT seenDefault = 0;

protected:
    void PreSubclassWindow() override
    {
        // Records whether m_hWnd is already set when PreSubclassWindow is called, that is, whether
        // binding happens before the hook.
        bPreSubclassed = m_hWnd != NULL;
        CWnd::PreSubclassWindow();
    }
    LRESULT OnPing(WPARAM, LPARAM)
    {
        // Default calls the procedure that was replaced: for wParam 2 it returns 42, and this
        // handler then answers 43.
        seenDefault = Default();  // the window's own procedure first
        g_pOrder->push_back("object");
        return seenDefault + 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassed, CWnd)
    ON_MESSAGE(WM_TEST_PING, &CSubclassed::OnPing)
END_MESSAGE_MAP()

}  // namespace

TEST(Subclassing, TheOriginalProcedureRunsFirstAndComesBackAfterwards)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OriginalProc;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.lpszClassName = L"QmTestOriginal";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, L"QmTestOriginal", L"", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL,
                                  wc.hInstance, NULL);
    ASSERT_NE(hWnd, HWND(NULL));

    std::vector<std::string> order;
    g_pOrder = &order;
    {
        CSubclassed wnd;
        // Binds the existing window to the object by replacing its window procedure.
        ASSERT_TRUE(wnd.SubclassWindow(hWnd));
        EXPECT_TRUE(wnd.bPreSubclassed);
        EXPECT_EQ(::SendMessageW(hWnd, WM_TEST_PING, 2, 0), 43);
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order[0], "original");
        EXPECT_EQ(order[1], "object");
        // Unsubclassing returns the handle and puts OriginalProc back as the window procedure.
        EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
        EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)), &OriginalProc);
    }
    order.clear();
    // With the object gone, only OriginalProc answers: 40 + 2 = 42 and one entry in the log.
    EXPECT_EQ(::SendMessageW(hWnd, WM_TEST_PING, 2, 0), 42);
    EXPECT_EQ(order.size(), 1u);
    // Cleared before the window is destroyed, so OriginalProc no longer writes to the local
    // vector, which goes out of scope.
    g_pOrder = nullptr;
    ::DestroyWindow(hWnd);
}

TEST(Subclassing, DialogItemIsBoundAndItsObjectDiesWithoutTheWindow)
{
    CRecordingWnd parent;
    ASSERT_TRUE(CreateTestFrame(parent));
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(55), ::GetModuleHandleW(NULL), NULL);
    ASSERT_NE(hEdit, HWND(NULL));
    {
        CEdit edit;
        // Finds the existing edit by control id 55 and binds it; from then on GetDlgItem returns
        // this permanent object rather than a temporary.
        ASSERT_TRUE(edit.SubclassDlgItem(55, &parent));
        EXPECT_EQ(parent.GetDlgItem(55), &edit);
        EXPECT_EQ(edit.GetDlgCtrlID(), 55);
        edit.SetWindowText(L"xyz");
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(Utf8(text), "xyz");
        EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), &edit);
        // After DestroyWindow the object stays alive but unbound; when it leaves scope, the parent
        // no longer finds an item with id 55.
        edit.DestroyWindow();  // the object outlives its window
        EXPECT_EQ(edit.m_hWnd, HWND(NULL));
    }
    EXPECT_EQ(parent.GetDlgItem(55), nullptr);
}

TEST(HandleMap, WorkerThreadsFindThePermanentObjectAndGetTemporariesOtherwise)
{
    CRecordingWnd parent;
    ASSERT_TRUE(CreateTestFrame(parent));
    CWnd* pFromWorker = nullptr;
    CWnd* pDesktopTemp = nullptr;
    std::thread worker([&] {
        // The worker finds the permanent object made on the main thread, while the desktop, which
        // has no object, gets a temporary.
        pFromWorker = CWnd::FromHandle(parent.m_hWnd);
        pDesktopTemp = CWnd::FromHandle(::GetDesktopWindow());
        // A worker's temporary is its own: freed when the worker ends.
        EXPECT_EQ(pDesktopTemp, CWnd::FromHandle(::GetDesktopWindow()));
        EXPECT_EQ(pDesktopTemp->m_hWnd, ::GetDesktopWindow());
    });
    worker.join();
    EXPECT_EQ(pFromWorker, &parent);
    CWnd* pTemp = CWnd::FromHandle(::GetDesktopWindow());
    // The desktop has only a temporary, never a permanent object.
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDesktopWindow()), nullptr);
    EXPECT_EQ(pTemp->m_hWnd, ::GetDesktopWindow());
    AfxFreeTemporaryWrappers();
    EXPECT_TRUE(::IsWindow(::GetDesktopWindow())) << "freeing a temporary never destroys its window";

    CWnd attached;
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    EXPECT_TRUE(attached.Attach(hWnd));
    EXPECT_EQ(CWnd::FromHandle(hWnd), &attached);
    // A second object cannot attach a window that already has one; the attempt fails.
    EXPECT_FALSE(CWnd().Attach(hWnd)) << "one object per window";
    EXPECT_EQ(attached.Detach(), hWnd);
    // Detach takes the window out of the permanent map, so the test destroys it itself.
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    ::DestroyWindow(hWnd);
}

namespace {
int g_nErrors = 0;
void CountError(HWND, UINT, const wchar_t*) { ++g_nErrors; }
}  // namespace

TEST(WindowProcedureEdge, AnExceptionInAHandlerStopsAtTheWindowProcedure)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(CreateTestFrame(wnd));
    SystemEdgeErrorHandler old = SetSystemEdgeErrorHandler(&CountError);
    g_nErrors = 0;
    // The exception from OnThrow is stopped at the window procedure: SendMessage returns 0 and the
    // error handler runs once.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_THROW), 0);
    EXPECT_EQ(g_nErrors, 1);
    // 1 + 1 = 2 from OnPing shows the window still dispatches after the exception.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_PING, 1, 1), 2) << "the window goes on working";

    // Memory that stays short (the handler's own exception cannot be made): the edge stops and
    // reports what is thrown instead without the heap.
    FailFromNthAllocationOn(::GetCurrentThreadId(), 1);
    const LRESULT answer = wnd.SendMessage(WM_TEST_THROW);
    EXPECT_TRUE(TakeAllocationFailure());
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(g_nErrors, 2);
    SetSystemEdgeErrorHandler(old);
}

// The handle map's entry is made inside the system's creation hook: out of memory there fails the
// creation as a whole (no window is left without its object), and the next creation works.
TEST(WindowProcedureEdge, OutOfMemoryBindingANewWindowFailsItsCreation)
{
    LPCTSTR cls = AfxRegisterWndClass(0);
    const wchar_t kTitle[] = L"bound at creation";
    CRecordingWnd wnd;
    // The thread's window state is made by the first creation: from then on a creation's first
    // allocation is its handle map entry.
    ASSERT_TRUE(wnd.CreateEx(0, cls, kTitle, WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    wnd.DestroyWindow();
    // Cleared so that the log front read at the end comes from the last creation.
    wnd.log.clear();
    // Fails one allocation; the next CreateEx is expected to succeed, which shows the failure does
    // not last.
    FailNthAllocationOn(::GetCurrentThreadId(), 1);
    EXPECT_FALSE(wnd.CreateEx(0, cls, kTitle, WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    EXPECT_TRUE(TakeAllocationFailure());
    EXPECT_EQ(wnd.m_hWnd, HWND(NULL));
    // Searches by class and title: finding nothing shows the failed creation left no window
    // behind.
    EXPECT_EQ(::FindWindowW(cls, kTitle), HWND(NULL)) << "a window was left without its object";
    EXPECT_TRUE(wnd.CreateEx(0, cls, kTitle, WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    EXPECT_EQ(wnd.log.front(), "create-bound");
}

TEST(WindowCalls, GeometryStyleTextScrollAndMenus)
{
    CRecordingWnd wnd;
    // WS_OVERLAPPEDWINDOW includes a system menu, which the menu checks below extend.
    ASSERT_TRUE(CreateTestFrame(wnd, 320, 240, WS_OVERLAPPEDWINDOW));  // with a system menu
    wnd.MoveWindow(30, 40, 300, 200);
    CRect window;
    wnd.GetWindowRect(&window);
    EXPECT_EQ(window.left, 30);
    EXPECT_EQ(window.Width(), 300);
    CRect client;
    wnd.GetClientRect(&client);
    CPoint origin(0, 0);
    wnd.ClientToScreen(&origin);
    CRect asScreen = client;
    wnd.ClientToScreen(&asScreen);
    EXPECT_EQ(asScreen.left, origin.x);
    EXPECT_EQ(asScreen.top, origin.y);
    wnd.ScreenToClient(&asScreen);
    // Converting client to screen and back gives the original rectangle.
    EXPECT_EQ(asScreen, client);
    EXPECT_TRUE(wnd.SetWindowPos(nullptr, 0, 0, 310, 210, SWP_NOMOVE | SWP_NOZORDER));

    EXPECT_TRUE(wnd.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED));
    EXPECT_NE(wnd.GetStyle() & WS_VSCROLL, 0u);
    // The style already has WS_VSCROLL, so ModifyStyle reports that it changed nothing.
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_VSCROLL)) << "nothing to change";
    SCROLLINFO si = {};
    si.fMask = SIF_PAGE | SIF_RANGE;
    si.nMax = 500;
    si.nPage = 100;
    wnd.SetScrollInfo(SB_VERT, &si);
    // Range 0..500 with page 100 allows positions up to 401, so 250 is kept as set.
    wnd.SetScrollPos(SB_VERT, 250);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 250);
    int nMin = -1, nMax = -1;
    wnd.GetScrollRange(SB_VERT, &nMin, &nMax);
    EXPECT_EQ(nMax, 500);
    ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nPage, 100u);

    wnd.SetWindowText(L"标题");
    CString title;
    wnd.GetWindowText(title);
    EXPECT_EQ(Utf8(title), "标题");

    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    CButton button;
    ASSERT_TRUE(CreateBoundControl(button, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20),
                                   &wnd, kButtonId));
    button.SetFont(CFont::FromHandle(hFont));
    EXPECT_EQ(reinterpret_cast<HFONT>(button.SendMessage(WM_GETFONT)), hFont);
    button.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(wnd.m_hWnd, kButtonId), static_cast<UINT>(BST_CHECKED));
    button.EnableWindow(FALSE);
    EXPECT_FALSE(button.IsWindowEnabled());
    button.ShowWindow(SW_HIDE);
    EXPECT_FALSE(button.IsWindowVisible());
    EXPECT_EQ(button.GetParent(), &wnd);
    wnd.SetDlgItemText(kButtonId, L"renamed");
    wchar_t caption[16] = {};
    // "renamed" has 7 characters, which GetDlgItemTextW returns as the count copied.
    EXPECT_EQ(::GetDlgItemTextW(wnd.m_hWnd, kButtonId, caption, 16), 7u);

    HICON hIcon = ::LoadIconW(NULL, IDI_APPLICATION);
    wnd.SetIcon(hIcon, TRUE);
    wnd.SetIcon(hIcon, FALSE);
    EXPECT_EQ(reinterpret_cast<HICON>(wnd.SendMessage(WM_GETICON, ICON_BIG)), hIcon);

    CMenu* pSystem = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(pSystem, nullptr);
    const int nItems = ::GetMenuItemCount(pSystem->m_hMenu);
    EXPECT_TRUE(pSystem->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(pSystem->AppendMenu(MF_STRING, 16, L"关于(&A)..."));
    EXPECT_EQ(::GetMenuItemCount(pSystem->m_hMenu), nItems + 2);
    wchar_t item[32] = {};
    ::GetMenuStringW(pSystem->m_hMenu, 16, item, 32, MF_BYCOMMAND);
    EXPECT_EQ(Utf8(CString(item)), "关于(&A)...");

    CRgn region;
    ASSERT_TRUE(region.CreateRoundRectRgn(0, 0, 300, 200, 5, 5));
    // Detached first because the window takes ownership of the region once SetWindowRgn succeeds;
    // the wrapper must not delete it as well.
    EXPECT_NE(wnd.SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE), 0);  // the window owns it now
    wnd.Invalidate();
    wnd.InvalidateRect(nullptr, FALSE);
    EXPECT_TRUE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));
    // No window had the capture before, so SetCapture returns nullptr for the previous one.
    EXPECT_EQ(wnd.SetCapture(), nullptr);
    EXPECT_EQ(::GetCapture(), wnd.m_hWnd);
    EXPECT_TRUE(CWnd::ReleaseCapture());
    EXPECT_EQ(::GetCapture(), HWND(NULL));
    // Posted, not sent: nPings changes only once PumpUntil lets the message loop deliver it.
    EXPECT_TRUE(wnd.PostMessage(WM_TEST_PING, 1, 2));
    EXPECT_TRUE(PumpUntil([&] { return wnd.nPings == 1; }));
}
