#include "classlib/SystemEdge.h"

#include <atomic>
#include <exception>

#include "classlib/CException.h"

namespace {

// Set by tests; read on every stopped exception, on any thread.
std::atomic<SystemEdgeErrorHandler> g_pfnHandler(nullptr);

const int kWhatChars = 256;  // a description is cut to this, terminator included

void CopyNarrow(const char* psz, wchar_t* buf, int nChars)
{
    int i = 0;
    for (; psz[i] != 0 && i + 1 < nChars; ++i)
        buf[i] = static_cast<wchar_t>(static_cast<unsigned char>(psz[i]));
    buf[i] = 0;
}

void DescribeLibraryException(const CException* e, wchar_t* buf, int nChars) noexcept
{
    try {
        if (e->GetErrorMessage(buf, static_cast<UINT>(nChars)))
            return;
    } catch (...) {
        // Its message is built on the heap, which may be what ran out: the kind has to do.
    }
    ::lstrcpynW(buf, L"class library exception", nChars);
}

// Describes the exception being handled into buf and frees it when it is a class library one.
void DescribeCaught(wchar_t* buf, int nChars) noexcept
{
    ::lstrcpynW(buf, L"unknown exception", nChars);
    try {
        throw;
    } catch (CException* e) {
        DescribeLibraryException(e, buf, nChars);
        e->Delete();
    } catch (const std::exception& e) {
        CopyNarrow(e.what(), buf, nChars);
    } catch (...) {
    }
}

}  // namespace

SystemEdgeErrorHandler SetSystemEdgeErrorHandler(SystemEdgeErrorHandler pfn) { return g_pfnHandler.exchange(pfn); }

void QmReportCaughtException(HWND hWnd, UINT message) noexcept
{
    wchar_t what[kWhatChars];
    DescribeCaught(what, kWhatChars);
    if (SystemEdgeErrorHandler pfn = g_pfnHandler.load()) {
        pfn(hWnd, message, what);
        return;
    }
    wchar_t line[kWhatChars + 64];  // wsprintfW, unlike CString, formats without the heap
    ::wsprintfW(line, L"exception stopped at the system's edge (message 0x%04x): %s\n", message, what);
    ::OutputDebugStringW(line);
}
