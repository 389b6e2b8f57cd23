/*
 * Wraps a GDI device context for the class library: a CDC either owns its handle (Attach,
 * CreateCompatibleDC, ended by DeleteDC) or borrows one (FromHandle, CPaintDC, CClientDC).
 * FromHandle hands out per-thread temporary wrappers, which QmFreeTemporaryDCs detaches and frees
 * together. Most members pass straight to the matching GDI call on the held handle. DrawDragRect
 * builds frame regions and inverts them through a brush, so a drag outline can be drawn and then
 * moved. CPaintDC and CClientDC take a window's DC in their constructors and give it back in their
 * destructors.
 */
#include "classlib/CDC.h"

#include <memory>
#include <unordered_map>

#include "classlib/CWnd.h"
#include "classlib/WindowInternals.h"

namespace {

// Each thread keeps its own map of temporary wrappers, keyed by handle, so a handle asked for
// twice on one thread gives the same wrapper.
QmTemporaryMap<HDC, CDC>& TemporaryDCs() { return QmGetThreadState().dcs; }

HGDIOBJ HandleOf(const CGdiObject* pObject) { return pObject ? pObject->m_hObject : NULL; }

// The pixels of a frame of thickness size inside rect: rect less its inner rectangle.
void MakeFrameRegion(CRgn& region, LPCRECT lpRect, SIZE size)
{
    region.CreateRectRgnIndirect(lpRect);
    CRect inner(lpRect);
    inner.DeflateRect(size.cx, size.cy);
    // A frame thicker than half the rectangle leaves no hole, and the whole rectangle is the
    // frame. For example, a 10x10 rect with size 6 deflates to left 6, right 4, so nothing is cut
    // out.
    if (inner.left < inner.right && inner.top < inner.bottom) {
        CRgn hole;
        hole.CreateRectRgnIndirect(&inner);
        region.CombineRgn(&region, &hole, RGN_DIFF);
    }
}

// Inverts the region's pixels through the brush's pattern (PATINVERT), leaving the DC as it was.
void InvertRegion(HDC hDC, CRgn& region, HBRUSH hBrush)
{
    // The saved state undoes both the narrowed clip and the selected brush once the inversion is
    // done.
    const int nSaved = ::SaveDC(hDC);
    ::ExtSelectClipRgn(hDC, static_cast<HRGN>(region.m_hObject), RGN_AND);
    ::SelectObject(hDC, hBrush);
    // The clip box bounds the region within the DC's existing clip; the clip keeps PatBlt inside
    // the region itself.
    RECT box;
    ::GetClipBox(hDC, &box);
    ::PatBlt(hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::RestoreDC(hDC, nSaved);
}

}  // namespace

void QmFreeTemporaryDCs()
{
    // Each wrapper gives up its handle before it is freed, so these DCs stay with whoever owns
    // them.
    TemporaryDCs().FreeAll([](CDC& dc) { dc.Detach(); });
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (hDC == NULL)
        return nullptr;
    // A new wrapper borrows the handle rather than owning it, unlike Attach.
    return TemporaryDCs().Get(hDC, [](CDC& dc, HDC h) { dc.Borrow(h); });
}

BOOL CDC::Attach(HDC hDC) { return m_dc.Own(hDC); }

HDC CDC::Detach() { return m_dc.Detach(); }

BOOL CDC::DeleteDC() { return m_dc.Release(); }

// A NULL source asks GDI for a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : NULL)); }

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, HandleOf(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(pBitmap))));
}

int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)), nMode);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(HandleOf(pBrush))); }

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque ExtTextOut with no text fills with the background colour and needs no brush.
    const COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
    ::SetBkColor(m_hDC, old);
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)), static_cast<HBRUSH>(HandleOf(pBrush)), nWidth,
                      nHeight);
}

CPoint CDC::MoveTo(int x, int y)
{
    // Zeroed so that a failed MoveToEx returns the origin and not uninitialised values.
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : NULL, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : NULL, xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateW(m_hDC, hBrush, NULL, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_ICON);
}

CBrush* CDC::GetHalftoneBrush()
{
    static CBrush brush;
    // The brush is made once per process; on failure every later call returns null.
    static const bool bMade = [] {
        // 8x8 one-bit pattern, every other pixel set; rows are padded to 16 bits.
        static const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        CBitmap pattern;
        return pattern.CreateBitmap(8, 8, 1, 1, rows) && brush.CreatePatternBrush(&pattern);
    }();
    return bMade ? &brush : nullptr;
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    CBrush* pHalftone = GetHalftoneBrush();
    // With no brush given and no halftone brush, the handle is NULL.
    HBRUSH hBrush = static_cast<HBRUSH>(HandleOf(pBrush ? pBrush : pHalftone));
    HBRUSH hBrushLast = static_cast<HBRUSH>(HandleOf(pBrushLast ? pBrushLast : pHalftone));
    CRgn frameNew;
    MakeFrameRegion(frameNew, lpRect, size);
    if (lpRectLast == nullptr) {
        InvertRegion(m_hDC, frameNew, hBrush);
        return;
    }
    CRgn frameLast;
    MakeFrameRegion(frameLast, lpRectLast, sizeLast);
    // When the same brush is used, pixels common to both frames would return to their old colour
    // after two inversions, so the XOR region alone is inverted. This erases the old outline and
    // draws the new one in a single pass.
    if (hBrush == hBrushLast) {
        // Pixels in both frames would be inverted twice: touch only those in exactly one.
        CRgn changed;
        changed.CreateRectRgn(0, 0, 0, 0);
        changed.CombineRgn(&frameNew, &frameLast, RGN_XOR);
        InvertRegion(m_hDC, changed, hBrush);
    } else {
        // The old outline is inverted back first, then the new one is drawn over the result.
        InvertRegion(m_hDC, frameLast, hBrushLast);
        InvertRegion(m_hDC, frameNew, hBrush);
    }
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

// The paint DC is borrowed, because EndPaint in the destructor releases it, not the wrapper.
CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->m_hWnd) { Borrow(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // Detached after EndPaint, so the wrapper's own end does nothing further to the handle.
    Detach();
}

// The handle is read once: another thread may tear the window down meanwhile, and GetDC of a
// handle that is gone fails, where GetDC(NULL) would give the screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : NULL)
{
    // A null pWnd takes the screen's DC, and a window whose handle is already NULL takes none.
    if (pWnd == nullptr || m_hWnd != NULL)
        Borrow(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
