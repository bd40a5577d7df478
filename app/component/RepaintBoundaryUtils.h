#pragma once

#include "common/Result.h"

#include <QPointer>
#include <QWidget>

// Captures one registered area of the window as a picture file.
namespace RepaintBoundaryUtils {
// The area to capture; the share sheet registers its picture here.
QPointer<QWidget>& boundaryKey();
// Renders the registered area at the window's device pixel ratio, encodes it as PNG and
// writes it to a new file in the temporary folder (see CaptureFile); the file's path, or a
// failure when no area is registered or the file cannot be written.
ResultOf<QString> captureImage();
}
