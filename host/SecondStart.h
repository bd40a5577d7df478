#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class SingleInstance;

// Whether this start goes on as the collection's program. A later start hands its files to the
// running program and ends. When that program does not answer, or the collection's lock cannot
// be written, the start has no window to show anything in: it says why on the standard error and
// in a message box, and ends.
namespace secondstart {

// The exit code of a start that ends here, or nothing when it goes on as the program.
// `onScreen` false: nobody can see a window (a headless platform), so only the standard error
// says why; a message box there would wait for ever.
std::optional<int> settle(SingleInstance& instance, const QStringList& files, bool onScreen = true);

// False on the platforms that show nothing to anybody (offscreen, minimal).
bool platformShowsWindows();

// What the message box says, in the interface's language.
QString notAnsweringText();
// `lockFile` could not be written for `reason` (the system's words).
QString cannotLockText(const QString& lockFile, const QString& reason);

}
