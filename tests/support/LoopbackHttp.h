#pragma once

#include <httplib.h>
#include <thread>

// For the fake servers of the tests only (they link cpp-httplib; the tests do not).
namespace testsupport {

// Binds the server to a free port of 127.0.0.1 and runs its loop on `thread`; returns the port
// once the loop runs, since stop() only reaches a running loop (a server destroyed before, by a
// test that sends nothing, would never stop). `who` names the server when that fails.
int listenOnLoopback(httplib::Server& server, std::thread& thread, const char* who);

// Stops the loop and waits for its thread.
void stopListening(httplib::Server& server, std::thread& thread);

} // namespace testsupport
