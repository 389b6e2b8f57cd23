// The pages' worker-thread wrapper: memory running out as a thread starts, and a Join or a Start
// reached from a message that a Join handles while it waits.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

#include "tests/app/FailingAllocations.h"
#include "app/WorkerThread.h"

namespace {
UINT CountRun(LPVOID pParam)
{
    ++*static_cast<std::atomic<int>*>(pParam);
    return 0;
}

HANDLE g_hRelease = NULL;
UINT CountRunHeld(LPVOID pParam)
{
    CountRun(pParam);
    ::WaitForSingleObject(g_hRelease, 30000);  // at most the tests' failure limit
    return 0;
}

// What a message handled during the outer Join does: lets the thread go, waits for it itself, and
// asks for a new thread.
CWorkerThread* g_pWorker = nullptr;
std::atomic<int>* g_pnRuns = nullptr;
BOOL g_bStartedInside = FALSE;
void CALLBACK JoinAndStartInside(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(NULL, nId);
    ::SetEvent(g_hRelease);
    g_pWorker->Join();
    g_bStartedInside = g_pWorker->Start(&CountRun, g_pnRuns, THREAD_PRIORITY_NORMAL);
}
}  // namespace

// No memory for the thread's object: Start says that no thread runs, as when the system refuses
// one, so the page's own "not started" path leaves the wizard usable; the next start runs.
TEST(WorkerThread, AStartOutOfMemoryStartsNothing)
{
    CWorkerThread worker;
    std::atomic<int> nRuns(0);
    FailNthAllocationOn(::GetCurrentThreadId(), 1);
    EXPECT_FALSE(worker.Start(&CountRun, &nRuns, THREAD_PRIORITY_NORMAL));
    EXPECT_TRUE(TakeAllocationFailure());
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.Start(&CountRun, &nRuns, THREAD_PRIORITY_NORMAL));
    worker.Join();
    EXPECT_EQ(nRuns, 1);
}

// The outer wait keeps the thread it waits on: the inner Join does not free it (and close the
// handle being waited on), and no second thread starts beside it to be freed by the outer Join.
TEST(WorkerThread, AJoinOrStartInsideAJoinLeavesTheThreadToIt)
{
    CWorkerThread worker;
    std::atomic<int> nRuns(0);
    g_hRelease = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_pWorker = &worker;
    g_pnRuns = &nRuns;
    ASSERT_TRUE(worker.Start(&CountRunHeld, &nRuns, THREAD_PRIORITY_NORMAL));
    ASSERT_NE(::SetTimer(NULL, 0, 1, &JoinAndStartInside), 0u);
    worker.Join();
    EXPECT_FALSE(g_bStartedInside);
    EXPECT_EQ(nRuns, 1);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.Start(&CountRun, &nRuns, THREAD_PRIORITY_NORMAL));
    worker.Join();
    EXPECT_EQ(nRuns, 2);
    ::CloseHandle(g_hRelease);
}
