// A thread start for a page's worker (CWorkerThread::m_pfnBegin) that runs the page's own thread
// procedure inside Wrapper, so that a test can hold or watch the worker at a known point. Wrapper
// calls g_pfnWrapped(pParam) to do the page's work.
#pragma once
#include "classlib/CWinThread.h"

inline AFX_THREADPROC g_pfnWrapped = nullptr;

template <AFX_THREADPROC Wrapper>
CWinThread* StartWrapped(AFX_THREADPROC pfn, LPVOID pParam, int nPriority, UINT nStack, DWORD dwFlags,
                         LPSECURITY_ATTRIBUTES pSecurity)
{
    g_pfnWrapped = pfn;
    return AfxBeginThread(Wrapper, pParam, nPriority, nStack, dwFlags, pSecurity);
}
