#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class SingleInstance;

// Whether this start goes on as the collection's program. A later start hands its files to the
// running program and ends; when that program does not answer, the later start has no window to
// show anything in, so a message box tells the user why nothing opens, and the start ends.
namespace secondstart {

// The exit code of a start that ends here, or nothing when it goes on as the program.
std::optional<int> settle(SingleInstance& instance, const QStringList& files);

// What the message box says, in the interface's language.
QString notAnsweringText();

}
