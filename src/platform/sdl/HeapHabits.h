#pragma once
// How the process's heap gives memory back. Drawings are rasterised on
// several threads, and glibc gives each thread an arena of its own that keeps
// the pages of every large surface it ever held; it also raises its mmap
// threshold past a screen-sized surface after the first one is freed, so that
// the next lands on the heap and stays resident there. Both cost about 70 MB
// at 1920x1080 once a game page has been played.
namespace vs {

// Large blocks (surfaces, texture pixels) are mapped one by one and unmapped
// when freed. Call once, before the first drawing is rasterised.
void keepHeapSmall();

}  // namespace vs
