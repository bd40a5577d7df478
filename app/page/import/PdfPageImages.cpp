/*
 * Turns the pages of a PDF into PNG pictures for cards. renderAll opens the document itself and,
 * for each page in order, calls render, then isBlank, then writePng, so a page that cannot be
 * rendered or shows one colour gets no file. It stops before the next page when cancel is set, and
 * stops at the first failed write. In both cases it returns the pictures already written.
 */
#include "page/import/PdfPageImages.h"

#include "common/TimeUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace PdfPageImages {

QImage render(QPdfDocument& document, int page)
{
    // An empty size, for example for a page number out of range, ends here with a null image.
    const QSizeF points = document.pagePointSize(page);
    if (points.isEmpty())
        return QImage();
    // An A4 page of 595 x 842 points gives min(2, 3000 / 842 ≈ 3.56) = 2, so 1190 x 1684 pixels. A
    // 2000 x 3000 point poster gives min(2, 1) = 1, so 2000 x 3000.
    const double scale = std::min(kScale, kMaxSide / std::max(points.width(), points.height()));
    // A tiny page still gets at least one pixel on each side.
    const QSize size(std::max(1, int(std::lround(points.width() * scale))),
        std::max(1, int(std::lround(points.height() * scale))));
    const QImage rendered = document.render(page, size);
    if (rendered.isNull())
        return QImage();
    // Drawing the rendering onto an opaque white sheet makes its transparent parts white in the
    // PNG.
    QImage sheet(rendered.size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, rendered);
    painter.end();
    return sheet;
}

std::optional<QString> writePng(const QImage& image, const QString& folder, qint64 number)
{
    if (image.isNull() || !QDir().mkpath(folder))
        return std::nullopt;
    QString name = QStringLiteral("%1.png").arg(number);
    // If "1700000000000.png" is taken, the name tries 1700000000001, then 1700000000002, and so
    // on.
    while (QFileInfo::exists(QDir(folder).filePath(name)))
        name = QStringLiteral("%1.png").arg(++number);
    // QSaveFile only puts the file under its name on commit, so a failed save leaves no partial
    // picture behind.
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return std::nullopt;
    return name;
}

bool isBlank(const QImage& image)
{
    if (image.isNull())
        return true;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Every pixel is compared with the top-left one, so a page of any single colour counts as
    // blank, not only a white one.
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}

Pages renderAll(const QString& pdfPath, const QString& folder, const std::atomic_bool& cancel,
    const std::function<void(int done, int total)>& progress)
{
    Pages pages;
    QPdfDocument document;
    if (document.load(pdfPath) != QPdfDocument::Error::None || document.pageCount() <= 0)
        return pages;
    pages.opened = true;
    pages.pageCount = document.pageCount();
    for (int page = 0; page < pages.pageCount; ++page) {
        if (cancel) {
            pages.cancelled = true;
            return pages;
        }
        // Progress is reported before each page, so the last call is (count - 1, count).
        if (progress)
            progress(page, pages.pageCount);
        const QImage image = render(document, page);
        if (isBlank(image)) {
            pages.blankPages.append(page);
        } else {
            // Pages in one run get consecutive numbers, and writePng moves a number up when its
            // name is already taken.
            const auto name = writePng(image, folder, TimeUtil::nowMilliseconds() + page);
            if (!name) {
                pages.writeFailed = true;
                return pages;
            }
            pages.names.append(*name);
        }
    }
    return pages;
}

}
