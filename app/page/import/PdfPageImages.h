#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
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

// Whether a rendered page shows nothing: every pixel of one colour.
bool isBlank(const QImage& image);

// What a quick run made of a document.
struct Pages
{
    bool opened = false; // the document could be read
    bool cancelled = false;
    bool writeFailed = false;
    int pageCount = 0;
    QStringList names; // the pictures written, in page order
    QList<int> blankPages; // 0-based pages that rendered blank or not at all: no picture
};

// Renders every page of the document into the folder (the picture of page i named after the
// epoch milliseconds + i), leaving out blank pages. Runs on any thread: the document is opened
// here. Stops before the next page once cancel is set; progress gets, before each page, the
// pages done and their number.
Pages renderAll(const QString& pdfPath, const QString& folder, const std::atomic_bool& cancel,
    const std::function<void(int done, int total)>& progress);

}
