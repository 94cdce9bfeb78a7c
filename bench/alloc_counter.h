// Heap allocations made by this process so far (operator new calls).
#pragma once
long AllocationCount();
