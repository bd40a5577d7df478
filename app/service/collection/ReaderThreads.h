#pragma once

#include <functional>

class QThread;

// Threads that read the collection on a connection of their own. While any of them has the file
// open, the collection cannot be closed back into one file, so closing the collection waits for
// them first. Work started through background:: (BackgroundWork.h) is followed already.
namespace ReaderThreads {

// Follows the thread until it is gone (deleted once finished); call before starting it, on the
// main thread.
void add(QThread* thread);
// A pool of workers that keeps connections open between reads registers how to end them
// (once, on the main thread).
void addReleaser(std::function<void()> release);
// Waits until every followed thread has finished, then ends the registered pools' workers.
void waitForAll();

} // namespace ReaderThreads
