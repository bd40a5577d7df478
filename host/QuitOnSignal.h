#pragma once

// SIGTERM, SIGINT and SIGHUP end the program the way closing its window does: the event loop
// quits and everything is closed (the collection checkpointed into one file). Install after
// the application object exists.
namespace quitonsignal {
void install();
}
