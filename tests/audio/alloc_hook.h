// Counts heap allocations in this test program (operator new is replaced in alloc_hook.cpp).
#pragma once

long HeapAllocations();
