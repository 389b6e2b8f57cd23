// Memory that runs out on cue, for the tests of what the program does then: the n-th allocation
// (operator new) made on a chosen thread after arming throws std::bad_alloc, as an exhausted heap
// would. A test executable that links FailingAllocations.cpp has its global operator new and
// delete replaced by these.
#pragma once
#include <windows.h>

#include <functional>

// Arms the failure of the nth allocation (counted from 1) that thread dwThreadId makes from now on.
void FailNthAllocationOn(DWORD dwThreadId, int nth);
// The same, but memory stays short: that allocation and every later one of the thread fail,
// until TakeAllocationFailure.
void FailFromNthAllocationOn(DWORD dwThreadId, int nth);
// Arms the failure of the first allocation that thread dwThreadId makes once ready() holds. ready
// is asked on that thread before each of its allocations, so it must allocate nothing itself.
void FailAllocationOnceOn(DWORD dwThreadId, std::function<bool()> ready);
// TRUE when the armed failure has happened since it was armed. Disarms a failure still pending.
bool TakeAllocationFailure();
