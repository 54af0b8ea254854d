// Counts every heap allocation of the program it is linked into: the target
// `ringfall_counting_allocator` replaces the global operator new (all its forms) by one that
// counts and then allocates as usual. Start with
//   const long long before = Counting::Allocations();  ...  Counting::Allocations() - before
#pragma once

namespace Counting {

/// Heap allocations made by the whole process so far, every thread.
long long Allocations();

}  // namespace Counting
