#pragma once

#include "common/Result.h"

#include <QImage>
#include <QRect>
#include <QString>

// The cropper's output: a part of a picture as a new JPEG file.
namespace ImageCrop {

inline constexpr int kJpegQuality = 90;

// Reads a picture turned upright as its EXIF orientation says; a null image when unreadable.
QImage load(const QString& path);

// The region moved and cut to lie inside a picture of the given size, at least 1 x 1.
QRect clampRegion(const QRect& region, const QSize& imageSize);

// Writes the region of the picture (clamped to it) as a JPEG at quality 90 to a new file in
// the folder (made when missing) and returns its path.
ResultOf<QString> writeJpeg(const QImage& picture, const QRect& region, const QString& folder);

// The folder cropped pictures go to: "cropped" in the program's cache folder.
QString outputFolder();

}
