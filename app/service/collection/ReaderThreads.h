#pragma once

#include <atomic>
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
// Closing the collection or the program: every background job is stopped, and the statements
// of the readers are ended at once (their reads fail) rather than waited for; then as waitForAll.
void endAll();
// Set while endAll runs: a pool's readers stop on it (CollectionFile::openReader).
const std::atomic_bool& ending();

} // namespace ReaderThreads
