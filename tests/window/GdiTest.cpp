// GDI wrappers drawing into memory bitmaps: ownership of handles, selection guards, the drag
// rectangle, state drawing and painting through CPaintDC.
#include <gtest/gtest.h>

#include "WindowTestUtil.h"
#include "classlib/Window.h"

namespace {

// A memory DC with a 24-bit bitmap of w x h, filled white.
class MemoryCanvas {
public:
    // Borrows the screen's DC only to make a compatible memory DC, then draws into a 24-bit DIB
    // section of w x h. The fill to white gives every test a known starting colour, so any
    // non-white pixel comes from the drawing under test.
    MemoryCanvas(int w, int h)
    {
        CClientDC screen(nullptr);
        dc.CreateCompatibleDC(&screen);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        // A negative height makes the DIB top-down, so row y of the bits is drawing coordinate y
        // and Pixel(x, y) reads the same point the DC drew.
        bmi.bmiHeader.biHeight = -h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        void* pBits = nullptr;
        // Attach makes the CBitmap the owner of the DIB section; the bits pointer is not needed
        // because pixels are read back through GetPixel.
        bitmap.Attach(::CreateDIBSection(screen.m_hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0));
        // The DC's original bitmap is kept so the destructor can select it back before the members
        // are destroyed.
        pOld = dc.SelectObject(&bitmap);
        const CRect all(0, 0, w, h);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    // Runs before the members are destroyed in reverse order (pOld, bitmap, dc), so the DIB is no
    // longer selected into the DC when its CBitmap deletes it; GDI does not delete a bitmap that
    // is still selected.
    ~MemoryCanvas() { dc.SelectObject(pOld); }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(dc.m_hDC, x, y); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
};

}  // namespace

// A wrapper made with a create call owns its handle and deletes it on destruction. A wrapper from
// FromHandle only borrows it. Detach hands the handle back to the caller.
TEST(Gdi, OwningWrappersDeleteTheirHandlesBorrowingOnesNever)
{
    HGDIOBJ hOwned = NULL;
    {
        CBrush brush(RGB(1, 2, 3));
        hOwned = brush.m_hObject;
        EXPECT_TRUE(brush.IsOwner());
        EXPECT_EQ(static_cast<DWORD>(::GetObjectType(hOwned)), static_cast<DWORD>(OBJ_BRUSH));
    }
    // GetObjectType returns 0 for a handle that is no longer a GDI object.
    EXPECT_EQ(::GetObjectType(hOwned), 0u) << "deleted with its wrapper";

    LOGFONTW lf = {};
    lf.lfHeight = -11;
    HFONT hFont = ::CreateFontIndirectW(&lf);
    // FromHandle on a handle without a permanent wrapper gives a temporary: the same pointer on
    // every call until the temporaries are freed.
    CFont* pBorrowed = CFont::FromHandle(hFont);
    EXPECT_FALSE(pBorrowed->IsOwner());
    EXPECT_EQ(CFont::FromHandle(hFont), pBorrowed);
    AfxFreeTemporaryWrappers();
    EXPECT_EQ(static_cast<DWORD>(::GetObjectType(hFont)), static_cast<DWORD>(OBJ_FONT)) << "a temporary never deletes";
    {
        CFont font;
        font.Attach(hFont);  // ownership passes to the wrapper
    }
    EXPECT_EQ(::GetObjectType(hFont), 0u);

    CBrush detached(RGB(4, 5, 6));
    // After Detach the handle is the caller's, so the test deletes it itself; DeleteObject
    // succeeding shows the wrapper had not deleted it.
    HGDIOBJ hKept = detached.Detach();
    EXPECT_EQ(detached.m_hObject, HGDIOBJ(NULL));
    EXPECT_TRUE(::DeleteObject(hKept));
}

TEST(Gdi, SelectGuardPutsBackWhatItReplaced)
{
    MemoryCanvas canvas(20, 20);
    CFont font;
    ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, L"Arial"));
    LOGFONTW lf = {};
    EXPECT_GT(font.GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, 12);
    // The DC's current font before any selection, which both the guard and the explicit
    // SelectObject round trip must put back.
    HGDIOBJ hBefore = ::GetCurrentObject(canvas.dc.m_hDC, OBJ_FONT);
    {
        CSelectGuard guard(canvas.dc.m_hDC, font.m_hObject);
        EXPECT_EQ(::GetCurrentObject(canvas.dc.m_hDC, OBJ_FONT), font.m_hObject);
    }
    EXPECT_EQ(::GetCurrentObject(canvas.dc.m_hDC, OBJ_FONT), hBefore);
    // SelectObject returns a wrapper for the font it replaced; selecting that wrapper again
    // returns the test's font, which shows the swap is symmetric.
    CFont* pOld = canvas.dc.SelectObject(&font);
    EXPECT_EQ(pOld->m_hObject, hBefore);
    EXPECT_EQ(canvas.dc.SelectObject(pOld)->m_hObject, font.m_hObject);
}

TEST(Gdi, DragRectangleInvertsTheFrameAndMovesWithoutLeavingTraces)
{
    MemoryCanvas canvas(60, 40);
    const CRect first(10, 5, 20, 35);
    // First rectangle 10..20 wide and frame size (10, 30): the frame is as wide as the rectangle,
    // so the whole rectangle is patterned, including x = 12 and 13.
    canvas.dc.DrawDragRect(&first, CSize(10, 30), nullptr, CSize(0, 0));
    // The halftone pattern inverts every other pixel: neighbours differ, pixels outside stay white.
    const COLORREF a = canvas.Pixel(12, 10);
    const COLORREF b = canvas.Pixel(13, 10);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a == RGB(0, 0, 0) || b == RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(5, 10), RGB(255, 255, 255));

    const CRect second(25, 5, 35, 35);
    // Passing the old rectangle and size redraws the old frame to erase it, then draws the new one
    // at 25..35.
    canvas.dc.DrawDragRect(&second, CSize(10, 30), &first, CSize(10, 30));
    EXPECT_EQ(canvas.Pixel(12, 10), RGB(255, 255, 255)) << "the old frame is erased";
    EXPECT_EQ(canvas.Pixel(13, 10), RGB(255, 255, 255));
    EXPECT_NE(canvas.Pixel(27, 10), canvas.Pixel(28, 10));

    // Moving from 25..35 to 30..40 erases the old frame; the following call with no old rectangle
    // erases the new frame too.
    const CRect overlapping(30, 5, 40, 35);  // overlaps the frame at 30..34
    canvas.dc.DrawDragRect(&overlapping, CSize(10, 30), &second, CSize(10, 30));
    canvas.dc.DrawDragRect(&overlapping, CSize(10, 30), nullptr, CSize(0, 0));
    // Every pixel of row 10 across the 60-wide canvas must be back to white, including the overlap
    // 30..34, which was inverted once by each frame.
    for (int x = 0; x < 60; ++x)
        ASSERT_EQ(canvas.Pixel(x, 10), RGB(255, 255, 255)) << "x = " << x;

    // A thin frame leaves its inside alone.
    const CRect hollow(5, 5, 45, 35);
    // Rectangle 5..45 x 5..35 with a 2-pixel frame: (20, 20) lies inside the frame and stays
    // white. Pixels on the left edge at x = 5 are patterned, so vertical neighbours differ.
    canvas.dc.DrawDragRect(&hollow, CSize(2, 2), nullptr, CSize(0, 0));
    EXPECT_EQ(canvas.Pixel(20, 20), RGB(255, 255, 255));
    EXPECT_NE(canvas.Pixel(5, 20), canvas.Pixel(5, 21));
}

// A series of independent GDI wrapper calls on one canvas, each checked by reading pixels, regions
// or returned values.
TEST(Gdi, StateDrawingRegionsAndLines)
{
    MemoryCanvas canvas(40, 40);
    HICON hIcon = ::LoadIconW(NULL, IDI_APPLICATION);
    EXPECT_TRUE(canvas.dc.DrawState(CPoint(0, 0), CSize(32, 32), hIcon, DSS_NORMAL));
    EXPECT_TRUE(canvas.dc.DrawIcon(4, 4, hIcon));

    CRgn round;
    ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 40, 40, 10, 10));
    // A 10 x 10 corner ellipse rounds off each corner, so (0, 0) falls outside.
    EXPECT_FALSE(::PtInRegion(round, 0, 0)) << "corners are cut";
    EXPECT_TRUE(::PtInRegion(round, 20, 20));
    CRgn square;
    ASSERT_TRUE(square.CreateRectRgn(0, 0, 10, 10));
    CRgn both;
    // An empty region is made first only as the destination that CombineRgn writes the union into.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_NE(both.CombineRgn(&round, &square, RGN_OR), ERROR);
    EXPECT_TRUE(::PtInRegion(both, 0, 0));
    CRect box;
    EXPECT_NE(::GetRgnBox(both, &box), ERROR);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    // The union keeps the round region's extent, so its box reaches at least x = 39 while starting
    // at the square's (0, 0).
    EXPECT_GE(box.right, 39);

    const CRect all(0, 0, 40, 40);
    // Repaints the canvas white after the icon drawing, so the pixel checks below see only the
    // frame, the line and the copies.
    canvas.dc.FillSolidRect(&all, RGB(255, 255, 255));
    CBrush frame(RGB(0, 0, 255));
    // A 1 x 1 frame around the square 0..10: (0, 5) is on its left edge and turns blue, while (5,
    // 5) inside stays white.
    EXPECT_TRUE(canvas.dc.FrameRgn(&square, &frame, 1, 1));
    EXPECT_EQ(canvas.Pixel(0, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.SelectClipRgn(&square, RGN_COPY), SIMPLEREGION);
    CRect clip;
    canvas.dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, 10, 10));
    // Clearing the clip is needed before drawing the line at y = 30, which lies outside the 0..10
    // clip box.
    canvas.dc.SelectClipRgn(nullptr, RGN_COPY);

    canvas.dc.MoveTo(0, 30);  // the DC's default pen: black, one pixel
    canvas.dc.LineTo(39, 30);
    EXPECT_EQ(canvas.Pixel(20, 30), RGB(0, 0, 0));

    canvas.dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(::GetBkMode(canvas.dc.m_hDC), TRANSPARENT);
    CRect textRect(0, 0, 40, 20);
    // DT_CALCRECT only measures the text into textRect; nothing is drawn, so the later pixel
    // checks are unaffected.
    EXPECT_GT(canvas.dc.DrawText(CString(L"Ab"), &textRect, DT_CALCRECT | DT_SINGLELINE), 0);

    BITMAP info = {};
    EXPECT_GT(canvas.bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 40);

    MemoryCanvas copy(40, 40);
    // A straight copy of the canvas carries the black line across, so the copy also reads black at
    // (20, 30).
    EXPECT_TRUE(copy.dc.BitBlt(0, 0, 40, 40, &canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.Pixel(20, 30), RGB(0, 0, 0));
    copy.dc.SetStretchBltMode(COLORONCOLOR);
    // Copies the 40 x 40 source into 20 x 20, halving it; COLORONCOLOR drops rows and columns
    // instead of blending them.
    EXPECT_TRUE(copy.dc.StretchBlt(0, 0, 20, 20, &canvas.dc, 0, 0, 40, 40, SRCCOPY));
}

namespace {

// A window that paints its whole client area in one colour and counts the paints, so a test can
// read that colour back from the screen.
class CPaintedWnd : public CWnd {
public:
    int nPaints = 0;
    COLORREF colour = RGB(0, 128, 255);

protected:
    void OnPaint()
    {
        // The DC of this paint; filling the full client rectangle through it is what the capture
        // test reads back.
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, colour);
        ++nPaints;
    }
    // Returning TRUE reports the background as erased, so only OnPaint puts colour on the client
    // area.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

}  // namespace

// A wrapper whose window is gone (torn down by its thread while another draws) gives no DC,
// never the screen's.
TEST(Gdi, AClientDCOfAWrapperWithoutItsWindowIsNone)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(CreateTestFrame(wnd));
    // After DestroyWindow the wrapper's m_hWnd is NULL; a DC for a NULL window would otherwise
    // mean the whole screen.
    ASSERT_TRUE(wnd.DestroyWindow());
    CClientDC dc(&wnd);
    EXPECT_EQ(dc.GetSafeHdc(), HDC(NULL));
}

TEST(Gdi, PaintHandlerPaintsThroughCPaintDC)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(CreateTestFrame(wnd));
    // Invalidate followed by UpdateWindow sends WM_PAINT at once, so nPaints is already counted
    // when the next line checks it.
    wnd.Invalidate();
    ::UpdateWindow(wnd.m_hWnd);
    EXPECT_GE(wnd.nPaints, 1);
    // Capture the client area into a bitmap through the window's own DC.
    CClientDC client(&wnd);
    MemoryCanvas capture(10, 10);
    // Copies client points (5, 5)..(15, 15); capture pixel (2, 2) is client point (7, 7), inside
    // the filled client area.
    capture.dc.BitBlt(0, 0, 10, 10, &client, 5, 5, SRCCOPY);
    EXPECT_EQ(capture.Pixel(2, 2), wnd.colour);
}
