#pragma once

#include <QString>
#include <functional>
#include <optional>

// The room left on the disk that holds a path, for work that must know before it writes whether
// what it is about to write fits (a pulled reply of announced length, a staging folder).
namespace DiskRoom {

// Bytes free to this program on the disk of `path` (or of its nearest existing folder); nothing
// when the disk cannot say.
std::optional<qint64> available(const QString& path);

// Tests: answers in place of the disk (an empty function gives the disk's own figure again).
using Probe = std::function<std::optional<qint64>(const QString& path)>;
void setProbeForTesting(Probe probe);

} // namespace DiskRoom
