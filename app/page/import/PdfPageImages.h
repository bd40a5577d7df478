#pragma once

#include <QImage>
#include <QString>
#include <optional>

class QPdfDocument;

// Pictures of PDF pages for cards: rendered sharp enough to read on a large screen, on white.
namespace PdfPageImages {

// Pixels per PDF point (1/72 inch): 2 gives 144 dots per inch.
inline constexpr double kScale = 2.0;
// The longest side of a page picture, whatever the page's size.
inline constexpr int kMaxSide = 3000;

// The page at kScale (less for very large pages); a null image when it cannot be rendered.
QImage render(QPdfDocument& document, int page);

// Writes the picture as "<number>.png" in the folder, the number moved up past names that are
// taken. Yields the file name, or nothing when it cannot be written.
std::optional<QString> writePng(const QImage& image, const QString& folder, qint64 number);

}
