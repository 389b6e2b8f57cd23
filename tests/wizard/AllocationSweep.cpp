// The wizard with memory running out at each allocation in turn (run by tools/alloc-sweep, not by
// ctest: it takes minutes). For n = first..last it brings the wizard to the start of one path,
// arms the failure of the n-th allocation of the window's thread, takes the path as a user would
// (the pickers and boxes are answered from another thread), waits until the workers have ended,
// and prints one line:
//   n=<n> hit=<the failure happened> step=<1..3> hidden=<the step's page is hidden>
//   empty=<step 2 with an empty tree after step 1's Next, or step 3 with an empty log after a
//   repair's Next> stuck=<the workers did not end> nextoff=<Next is off once all is quiet>
//   picker=<ok, missed (could not be walked to the folder, cancelled) or ->
// A crash ends the process: the script sees it in the exit code after the line "n=<n> start".
//
//   allocation_sweep next1|select|beside|folder|about <first> <last>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>

#include "tests/app/FailingAllocations.h"
#include "app/QuillmendDlg.h"
#include "classlib/CWinApp.h"
#include "controls/WindowTestUtil.h"
#include "resources/resource.h"
#include "testutil.h"

CFont g_fontBrowseTitle;  // the program defines it beside its application object

namespace {
CWinApp g_app;

const int kPickerWalks = 4;       // a folder made since the picker read its parent can cost a walk
const DWORD kWalkPauseMs = 250;   // between two walks: the picker's own messages get their turn
const DWORD kAnswerPollMs = 10;
const int kPickerTreeId = 0x3741;  // the picker's tree, when it is not found by its class

void WriteDocument(const CString& path)
{
    const wchar_t text[] = L"这是一段用来预览的中文内容，它应当被完整地找回来。";
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    for (int i = 0; i < 20; ++i)
        ::WriteFile(h, text, sizeof text - sizeof text[0], &n, nullptr);
    ::CloseHandle(h);
}

// Checks radio button nOn of a page and clears the others of its group.
void ChooseRadio(const CWnd& page, int nOn, std::initializer_list<int> others)
{
    ::CheckDlgButton(page.GetSafeHwnd(), nOn, BST_CHECKED);
    for (int nOff : others)
        ::CheckDlgButton(page.GetSafeHwnd(), nOff, BST_UNCHECKED);
}

CString LastComponent(const CString& path) { return path.Mid(path.ReverseFind(L'\\') + 1); }

CString SelectedItemText(HWND hTree)
{
    WCHAR text[MAX_PATH] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (item.hItem != NULL)
        ::SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return text;
}

// Answers, from its own thread, every dialog that this process opens over the wizard: the folder
// picker is walked to the folder of the moment and confirmed, a message box gets OK, any other
// dialog (the About box) is cancelled.
class Answerer {
public:
    explicit Answerer(HWND hWizard) : m_hWizard(hWizard), m_thread([this] { Run(); }) {}
    ~Answerer()
    {
        m_bDone = true;
        m_thread.join();
    }
    // The folder to choose in the next picker; it outlives the sweep's answers.
    void SetFolder(const CString& folder) { m_pszFolder = folder.GetString(); }
    // "ok", "missed" or "-" (no picker) since the last call.
    const char* TakePickerResult() { return m_picker.exchange("-"); }

private:
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
    {
        Answerer* pThis = reinterpret_cast<Answerer*>(lParam);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hWnd, &pid);
        if (pid != ::GetCurrentProcessId() || hWnd == pThis->m_hWizard || !::IsWindowVisible(hWnd))
            return TRUE;
        pThis->m_hFound = hWnd;
        return FALSE;
    }
    bool WalkPickerTo(HWND hDlg, HWND hTree)
    {
        if (!PumpUntil([hTree] { return ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0) > 0; }))
            return false;
        for (int walk = 0; walk < kPickerWalks; ++walk) {
            if (walk > 0)
                ::Sleep(kWalkPauseMs);
            DWORD_PTR result = 0;
            const CString folder = m_pszFolder.load();
            ::SendMessageTimeoutW(hDlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.GetString()),
                                  SMTO_NORMAL, kFailureLimitMs, &result);
            if (SelectedItemText(hTree) == LastComponent(folder))
                return true;
        }
        return false;
    }
    void Answer(HWND hDlg)
    {
        int nButton = IDCANCEL;
        HWND hTree = ::FindWindowExW(hDlg, NULL, WC_TREEVIEWW, nullptr);
        if (hTree == NULL)
            hTree = ::GetDlgItem(hDlg, kPickerTreeId);
        if (hTree != NULL) {
            const bool bWalked = WalkPickerTo(hDlg, hTree);
            m_picker = bWalked ? "ok" : "missed";
            nButton = bWalked ? IDOK : IDCANCEL;
        } else if (::GetDlgItem(hDlg, 0xFFFF) != NULL) {
            nButton = IDOK;  // a message box
        }
        ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0);
        PumpUntil([hDlg] { return !::IsWindow(hDlg) || !::IsWindowVisible(hDlg); });
    }
    void Run()
    {
        while (!m_bDone) {
            m_hFound = NULL;
            ::EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(this));
            if (m_hFound != NULL)
                Answer(m_hFound);
            ::Sleep(kAnswerPollMs);
        }
    }

    HWND m_hWizard;
    HWND m_hFound = NULL;
    std::atomic<const wchar_t*> m_pszFolder{L""};
    std::atomic<const char*> m_picker{"-"};
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};

// One path through the wizard, from its start to the moment its workers have ended.
class Sweep {
public:
    Sweep(CQuillmendDlg& dlg, const char* pszPath)
        : m_dlg(dlg), m_path(pszPath), m_answerer(dlg.GetSafeHwnd())
    {
        m_source = m_dir.Path(L"source");
        m_output = m_dir.Path(L"output");
        ::CreateDirectoryW(m_source, nullptr);
        ::CreateDirectoryW(m_output, nullptr);
        WriteDocument(m_source + L"\\a.doc");
        WriteDocument(m_source + L"\\b.doc");
    }
    bool Known() const
    {
        for (const char* p : {"next1", "select", "beside", "folder", "about"})
            if (std::strcmp(m_path, p) == 0)
                return true;
        return false;
    }
    void Run(int n)
    {
        std::printf("n=%d start\n", n);
        std::fflush(stdout);
        bool bStuck = !Settle();
        Prepare();
        FailNthAllocationOn(::GetCurrentThreadId(), n);
        Act();
        bStuck = !Settle() || bStuck;
        const bool bHit = TakeAllocationFailure();
        std::printf("n=%d hit=%d step=%d hidden=%d empty=%d stuck=%d nextoff=%d picker=%s\n", n, bHit, m_dlg.m_nStep,
                    PageHidden(), StepEmpty(), bStuck, !m_dlg.GetDlgItem(IDC_NEXT)->IsWindowEnabled(),
                    m_answerer.TakePickerResult());
        std::fflush(stdout);
    }

private:
    bool Is(const char* pszPath) const { return std::strcmp(m_path, pszPath) == 0; }
    bool Idle() const
    {
        const CStep2Dlg& page2 = m_dlg.m_dlgStep2;
        const CStep3Dlg& page3 = m_dlg.m_dlgStep3;
        return !page2.m_bListing && !page2.m_bPreviewing && !page3.m_bBusy && !page2.m_listingThread.IsRunning() &&
               !page2.m_previewThread.IsRunning() && !page3.m_repairThread.IsRunning();
    }
    // Waits for the workers, then handles what they left for this thread (a box, a step change).
    bool Settle()
    {
        const bool bIdle = PumpUntil([this] { return Idle(); });
        PumpFor(0);
        return bIdle && PumpUntil([this] { return Idle(); });
    }
    bool Listed() const
    {
        const CStep2Dlg& page2 = m_dlg.m_dlgStep2;
        return page2.m_pRoot != nullptr && page2.m_pRoot->HasFile() && page2.m_tree.GetRootItem() != NULL;
    }
    void ListSource()
    {
        CStep2Dlg& page2 = m_dlg.m_dlgStep2;
        page2.m_strSource = m_source;
        page2.m_nMode = 0;
        page2.StartListing();
        Settle();
    }
    // The path's start, with memory to spare.
    void Prepare()
    {
        if (Is("next1")) {
            m_dlg.GoToStep(1);
            ChooseRadio(m_dlg.m_dlgStep1, IDC_MODE_TREE, {IDC_MODE_FOLDER, IDC_MODE_FILE});
            m_answerer.SetFolder(m_source);
        } else if (!Is("about")) {
            if (!Listed())
                ListSource();
            m_dlg.GoToStep(2);
            CTreeCtrl& tree = m_dlg.m_dlgStep2.m_tree;
            tree.Select(tree.GetRootItem(), TVGN_CARET);  // a folder: no preview
            const bool bBeside = Is("beside");
            ChooseRadio(m_dlg.m_dlgStep2, bBeside ? IDC_SAVE_BESIDE : IDC_SAVE_NEW_FOLDER,
                        {bBeside ? IDC_SAVE_NEW_FOLDER : IDC_SAVE_BESIDE});
            m_answerer.SetFolder(m_output);
            Settle();
        }
        m_answerer.TakePickerResult();
    }
    void Act()
    {
        if (Is("about")) {
            m_dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        } else if (Is("select")) {
            CTreeCtrl& tree = m_dlg.m_dlgStep2.m_tree;
            tree.Select(tree.GetNextItem(tree.GetRootItem(), TVGN_CHILD), TVGN_CARET);
        } else {
            const HWND hNext = m_dlg.GetDlgItem(IDC_NEXT)->GetSafeHwnd();
            m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEXT, BN_CLICKED), reinterpret_cast<LPARAM>(hNext));
        }
    }
    bool PageHidden() const
    {
        const CDialog* pages[] = {&m_dlg.m_dlgStep1, &m_dlg.m_dlgStep2, &m_dlg.m_dlgStep3};
        const int nStep = m_dlg.m_nStep;
        return nStep >= 1 && nStep <= 3 && (pages[nStep - 1]->GetStyle() & WS_VISIBLE) == 0;
    }
    bool StepEmpty() const
    {
        if (Is("next1"))
            return m_dlg.m_nStep == 2 && m_dlg.m_dlgStep2.m_tree.GetRootItem() == NULL;
        if (Is("beside") || Is("folder"))
            return m_dlg.m_nStep == 3 && ::GetWindowTextLengthW(m_dlg.m_dlgStep3.m_editLog.GetSafeHwnd()) == 0;
        return false;
    }

    CQuillmendDlg& m_dlg;
    const char* m_path;
    TempDir m_dir;
    CString m_source;
    CString m_output;
    Answerer m_answerer;
};
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: allocation_sweep next1|select|beside|folder|about <first> <last>\n");
        return 2;
    }
    AfxWinInit(::GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
    CQuillmendDlg dlg(nullptr);
    g_app.m_pMainWnd = &dlg;
    if (!dlg.TablesBuilt() || !dlg.Create(IDD_QUILLMEND_DIALOG, nullptr))
        return 2;
    dlg.ShowWindow(SW_SHOW);
    int status = 0;
    {
        Sweep sweep(dlg, argv[1]);
        if (sweep.Known()) {
            for (int n = std::atoi(argv[2]); n <= std::atoi(argv[3]); ++n)
                sweep.Run(n);
        } else {
            std::fprintf(stderr, "allocation_sweep: no path %s\n", argv[1]);
            status = 2;
        }
    }
    dlg.DestroyWindow();
    g_app.m_pMainWnd = nullptr;
    return status;
}
