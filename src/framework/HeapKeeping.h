#pragma once

// How the process's allocator gives memory back to the system.
namespace HeapKeeping {

// Keeps the memory a job frees for the next one, in the heap, instead of handing it back to the system:
// set first thing in main(), before any thread allocates. False when the allocator refused a setting;
// the program then runs as before, only slower where it frees and takes much memory in turn.
[[nodiscard]] bool keepFreedMemory();

// What to say when the allocator refused.
inline constexpr const char *refused =
    "The allocator refused to keep freed memory: printing a long clue may be slower.";

} // namespace HeapKeeping
