// The pages' worker-thread wrapper when memory runs out as a thread starts.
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
