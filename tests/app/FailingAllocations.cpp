#include "tests/app/FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The thread whose allocations are counted (0: none), and how many more succeed before one fails,
// or (when set) what must hold before one fails. Both are set before the thread is.
std::atomic<DWORD> g_dwThread(0);
std::atomic<int> g_nLeft(0);
std::function<bool()> g_ready;
std::atomic<bool> g_bFailed(false);
std::atomic<bool> g_bStaysShort(false);  // every allocation from the failing one on fails

bool FailsNow()
{
    if (g_dwThread.load(std::memory_order_acquire) != ::GetCurrentThreadId())
        return false;
    if (g_ready ? !g_ready() : --g_nLeft > 0)
        return false;
    if (!g_bStaysShort)
        g_dwThread = 0;
    g_bFailed = true;
    return true;
}

void Arm(DWORD dwThreadId, int nth, std::function<bool()> ready, bool bStaysShort = false)
{
    g_dwThread = 0;  // no thread counts while the conditions change
    g_bFailed = false;
    g_bStaysShort = bStaysShort;
    g_nLeft = nth;
    g_ready = std::move(ready);
    g_dwThread.store(dwThreadId, std::memory_order_release);
}
}  // namespace

void FailNthAllocationOn(DWORD dwThreadId, int nth) { Arm(dwThreadId, nth, nullptr); }

void FailFromNthAllocationOn(DWORD dwThreadId, int nth) { Arm(dwThreadId, nth, nullptr, true); }

void FailAllocationOnceOn(DWORD dwThreadId, std::function<bool()> ready) { Arm(dwThreadId, 0, std::move(ready)); }

bool TakeAllocationFailure()
{
    g_dwThread = 0;
    return g_bFailed.exchange(false);
}

// Every other form of new and delete in the C++ library goes through these two.
void* operator new(std::size_t size)
{
    if (FailsNow())
        throw std::bad_alloc();
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
