#pragma once
// The system's edge. A function of ours that the system calls (a window, dialog or subclass
// procedure, a hook, a callback, a thread's entry) runs below frames of the system, which no C++
// exception may cross: the system cannot unwind them, and the program ends in terminate or
// faults. Each such function runs its work through CallContained, which stops whatever the work
// throws, reports it, and gives the system the answer it expects of a call that failed.
#include "classlib/WinTypes.h"

// Where stopped exceptions are reported: the window and message when a window procedure stopped
// it, NULL and 0 at the other edges; pszWhat describes the exception. Without a handler the
// report goes to OutputDebugString. A handler must not throw.
typedef void (*SystemEdgeErrorHandler)(HWND hWnd, UINT message, const wchar_t* pszWhat);
SystemEdgeErrorHandler SetSystemEdgeErrorHandler(SystemEdgeErrorHandler pfn);

// Inside a catch handler only: reports the exception being handled and frees it when it is one
// of the class library's. It allocates nothing, since memory may be what ran out.
void QmReportCaughtException(HWND hWnd, UINT message) noexcept;

// Runs body() and returns its answer; when body throws, reports the exception and answers failed.
template <class Result, class Body>
Result CallContained(Result failed, Body body, HWND hWnd = NULL, UINT message = 0) noexcept
{
    try {
        return body();
    } catch (...) {
        QmReportCaughtException(hWnd, message);
    }
    return failed;
}
