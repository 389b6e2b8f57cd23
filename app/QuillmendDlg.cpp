/*
 * Runs a three-step wizard in which m_nStep (1 to 3) picks which of three hidden child pages
 * ShowStep shows inside the IDC_PAGE_FRAME control, and Back turns off while step 2 lists or
 * previews or step 3 is busy. Next from step 1 asks for a source (a folder through BrowseForFolder
 * or a document through a file dialog) and starts step 2's listing, and from step 2 it asks for an
 * output folder and starts step 3's repair. The step moves on only when that start succeeds.
 * Cancel asks for confirmation, then stops both pages' worker threads before the dialog closes.
 */
#include "app/QuillmendDlg.h"

#include "app/AboutDlg.h"
#include "app/FolderPicker.h"
#include "app/LayoutSize.h"
#include "app/PageBackground.h"
#include "classlib/CFileDialog.h"
#include "classlib/CMenu.h"
#include "classlib/CWinApp.h"
#include "engine/CharTables.h"
#include "resources/LoadStr.h"
#include "resources/resource.h"

// The starting value holds only until OnInitDialog replaces it with the window's size at creation,
// so the window can never be dragged smaller than it first opened.
SIZE g_sizeMinTrack = {500, 400};

namespace {
const int kPathChars = 1024;        // the picker's path buffer
const int kShowStepInset = 10;      // a page shown by Next or Back sits this far inside the frame
const int kFrameMargin = 10;        // the frame keeps this distance from the right and bottom
// A page laid out by a resize sits this far inside the frame's left, top, right, bottom edges.
const int kPageInsetLeft = 3, kPageInsetTop = 10, kPageInsetRight = 4, kPageInsetBottom = 4;
// Filter pairs are separated by bars, and the doubled bar ends the list.
const wchar_t kDocumentFilter[] = L"Word File(*.doc)|*.doc||";
const int kBackButtonSlot = 1;
const int kNextButtonSlot = 2;
}  // namespace

BEGIN_MESSAGE_MAP(CQuillmendDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDOK, &CQuillmendDlg::OnEnter)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_GETMINMAXINFO()
    ON_BN_CLICKED(IDC_NEXT, &CQuillmendDlg::OnNext)
    ON_BN_CLICKED(IDC_BACK, &CQuillmendDlg::OnBack)
END_MESSAGE_MAP()

CQuillmendDlg::CQuillmendDlg(CWnd* pParent)
    : CDialog(IDD_QUILLMEND_DIALOG, pParent), m_hIcon(NULL), m_dlgStep1(nullptr), m_dlgStep2(nullptr),
      m_dlgStep3(nullptr), m_nStep(0), m_bTablesBuilt(FALSE)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    // The tables are built once per dialog, and the destructor frees them whatever the result.
    m_bTablesBuilt = BuildCharTables();
}

CQuillmendDlg::~CQuillmendDlg()
{
    StopWorkers();  // in case the window went without the confirmed exit
    FreeCharTables();
}

BOOL CQuillmendDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddAboutItem();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_btn[kBackButtonSlot].SubclassDlgItem(IDC_BACK, this);
    m_btn[kNextButtonSlot].SubclassDlgItem(IDC_NEXT, this);
    CreatePages();
    // Must be set before ShowStep, which shows nothing for a step outside 1 to 3.
    m_nStep = 1;
    ShowStep();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    g_sizeMinTrack.cx = rcWindow.Width();
    g_sizeMinTrack.cy = rcWindow.Height();
    g_dwUIThreadId = ::GetCurrentThreadId();
    HBITMAP hBitmap = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_BACKGROUND));
    if (hBitmap != NULL)
        m_bmpBack.Attach(hBitmap);  // without it the wizard and its pages paint a flat colour
    // Posted, so the layout runs after initialisation ends; OnSize passes the zero width and
    // height to ReplaceZeroSize before using them.
    PostMessage(WM_SIZE, 0, 0);
    return TRUE;
}

void CQuillmendDlg::AddAboutItem()
{
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu == nullptr)
        return;
    CString strAbout;
    strAbout.LoadString(IDS_ABOUTBOX);
    if (strAbout.IsEmpty())
        return;
    pSysMenu->AppendMenu(MF_SEPARATOR);
    pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAbout);
}

// All three pages start hidden; only ShowStep decides which one is visible.
void CQuillmendDlg::CreatePages()
{
    m_dlgStep1.Create(IDD_STEP1, this);
    m_dlgStep1.ShowWindow(SW_HIDE);
    m_dlgStep2.Create(IDD_STEP2, this);
    m_dlgStep2.ShowWindow(SW_HIDE);
    m_dlgStep3.Create(IDD_STEP3, this);
    m_dlgStep3.ShowWindow(SW_HIDE);
}

// Once the pages are hidden, out of memory (for a window wrapper or Next's caption) costs the
// layout or the caption alone: the step's page is shown and Back is set whatever fails.
void CQuillmendDlg::ShowStep()
{
    CDialog* pages[] = {&m_dlgStep1, &m_dlgStep2, &m_dlgStep3};
    for (CDialog* pPage : pages)
        pPage->ShowWindow(SW_HIDE);
    RunContained([&] {
        CRect rc;
        GetDlgItem(IDC_PAGE_FRAME)->GetWindowRect(&rc);
        ScreenToClient(&rc);
        rc.DeflateRect(kShowStepInset, kShowStepInset);
        for (CDialog* pPage : pages)
            pPage->MoveWindow(&rc, TRUE);
    });
    RunContained([this] { SetDlgItemText(IDC_NEXT, LoadStr(IDS_NEXT)); });
    if (m_nStep >= 1 && m_nStep <= 3)
        pages[m_nStep - 1]->ShowWindow(SW_SHOW);
    // For example, on step 2 while the listing thread runs, Back stays off even though m_nStep is
    // above 1.
    const BOOL bBusy = m_dlgStep2.m_bListing || m_dlgStep2.m_bPreviewing || m_dlgStep3.m_bBusy;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BACK), m_nStep > 1 && !bBusy);
}

void CQuillmendDlg::GoToStep(int n)
{
    // Out-of-range requests and the current step do nothing, so GoToStep(1) while already on step
    // 1 does not hide and re-show the pages.
    if (n < 1 || n > 3 || n == m_nStep)
        return;
    m_nStep = n;
    ShowStep();
}

void CQuillmendDlg::OnBack()
{
    if (m_nStep <= 1)
        return;
    --m_nStep;
    ShowStep();
}

void CQuillmendDlg::OnNext()
{
    switch (m_nStep) {
    case 1:
        NextFromSource();
        break;
    case 2:
        NextFromTree();
        break;
    case 3:
        // Step 3's Next only returns to step 1; it starts nothing and keeps the earlier choices in
        // the pages.
        m_nStep = 1;
        ShowStep();
        break;
    default:
        break;
    }
}

void CQuillmendDlg::NextFromSource()
{
    m_dlgStep1.UpdateData(TRUE);
    CString strSource;
    const int nMode = m_dlgStep1.m_nMode;
    if (nMode == 0 || nMode == 1) {
        ::lstrcpynW(g_szBrowseTitle, LoadStr(IDS_PICK_SOURCE), kBrowseTitleChars);
        WCHAR szPath[kPathChars] = {};
        // Only 1 means a folder was picked; cancelling, or failing to free the shell's item list,
        // returns 2.
        if (BrowseForFolder(szPath) != 1)
            return;
        strSource = szPath;
    } else if (nMode == 2) {
        CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDocumentFilter);
        if (dlg.DoModal() != IDOK)
            return;
        strSource = dlg.GetPathName();
    }
    // Empty after picking a folder outside the file system, or when m_nMode is not 0, 1 or 2.
    if (strSource.IsEmpty())
        return;
    m_dlgStep2.m_strSource = strSource;
    m_dlgStep2.m_nMode = nMode;
    if (!m_dlgStep2.StartListing()) {
        ShowStep();  // still step 1, where Back stays off: a start that failed turned it on with Next
        return;
    }
    m_nStep = 2;
    ShowStep();
}

void CQuillmendDlg::NextFromTree()
{
    m_dlgStep2.UpdateData(TRUE);
    tagNode* pRoot = m_dlgStep2.m_pRoot;
    if (pRoot == nullptr || !pRoot->HasFile())
        return;
    CString strOutDir = pRoot->strPath;
    // Radio index 0 means a new folder is chosen here; otherwise the output goes beside the
    // sources, in the root's own path.
    if (m_dlgStep2.m_nSaveMode == 0) {
        WCHAR szPath[kPathChars] = {};
        ::lstrcpynW(g_szBrowseTitle, LoadStr(IDS_PICK_OUTPUT), kBrowseTitleChars);
        if (BrowseForFolder(szPath) != 1)
            return;
        strOutDir = szPath;
        // Both sides lack a trailing backslash (the picker strips it and StartListing trims the
        // source), so picking "D:\Docs\" matches a root of "D:\Docs". The comparison is exact, so
        // a different letter case passes.
        if (strOutDir == pRoot->strPath) {
            AfxMessageBox(IDS_SAME_FOLDER, MB_OK);
            return;
        }
    }
    m_dlgStep3.m_pRoot = pRoot;
    m_dlgStep3.m_strOutDir = strOutDir;
    // The radio index is passed on as the flag: 1 means save beside the sources.
    m_dlgStep3.m_bSaveInPlace = m_dlgStep2.m_nSaveMode;
    if (!m_dlgStep3.StartRepair())
        return;  // no run: the wizard stays on step 2
    m_nStep = 3;
    ShowStep();
}

void CQuillmendDlg::OnCancel()
{
    if (AfxMessageBox(IDS_CONFIRM_EXIT, MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
        return;
    // Input is off while the workers end; their messages to this window still get through.
    EnableWindow(FALSE);
    StopWorkers();
    EnableWindow(TRUE);
    CDialog::OnCancel();
}

void CQuillmendDlg::StopWorkers()
{
    // Both are told first: waiting for one pumps messages, and a run would go on meanwhile.
    m_dlgStep2.AskToStop();
    m_dlgStep3.AskToStop();
    m_dlgStep2.StopAndWait();
    m_dlgStep3.StopAndWait();
}

void CQuillmendDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_dlgStep1.GetSafeHwnd() == NULL)
        return;
    // With cx 800 and cy 600, the frame's right and bottom edges become 790 and 590, and each page
    // spans from the frame's left+3 and top+10 to 786 and 586.
    ReplaceZeroSize(this, cx, cy);
    CWnd* pFrame = GetDlgItem(IDC_PAGE_FRAME);
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    ScreenToClient(&rcFrame);
    rcFrame.right = cx - kFrameMargin;
    rcFrame.bottom = cy - kFrameMargin;
    pFrame->MoveWindow(&rcFrame, TRUE);
    CRect rcPage(rcFrame.left + kPageInsetLeft, rcFrame.top + kPageInsetTop, rcFrame.right - kPageInsetRight,
                 rcFrame.bottom - kPageInsetBottom);
    m_dlgStep1.MoveWindow(&rcPage, TRUE);
    m_dlgStep2.MoveWindow(&rcPage, TRUE);
    m_dlgStep3.MoveWindow(&rcPage, TRUE);
    // Repaints the whole client area, so the background bitmap is stretched or tiled again over
    // the new size.
    Invalidate(TRUE);
}

void CQuillmendDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Set before the base call, which receives the minimum already in place.
    lpMMI->ptMinTrackSize.x = g_sizeMinTrack.cx;
    lpMMI->ptMinTrackSize.y = g_sizeMinTrack.cy;
    CDialog::OnGetMinMaxInfo(lpMMI);
}

BOOL CQuillmendDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    return PaintBackground(pDC, rc, &m_bmpBack);
}

HBRUSH CQuillmendDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    static CBrush s_brushHollow;
    HBRUSH hHollow = HollowBrushOf(s_brushHollow);
    // Only controls with ID -1 (unnumbered statics) get a transparent background and the hollow
    // brush, so the background shows through; other controls keep the default colours.
    if (pWnd == nullptr || pWnd->GetDlgCtrlID() != -1)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    return hHollow;
}

void CQuillmendDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of a command ID, so they are masked before the comparison.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CQuillmendDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    CRect rc;
    GetClientRect(&rc);
    // Centres the icon; for example, a 36-pixel-wide client area and a 32-pixel icon give x = (36
    // - 32 + 1) / 2 = 2.
    dc.DrawIcon((rc.Width() - cxIcon + 1) / 2, (rc.Height() - cyIcon + 1) / 2, m_hIcon);
}

HCURSOR CQuillmendDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
