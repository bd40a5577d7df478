#include "page/import/PdfPageImages.h"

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
    const QSizeF points = document.pagePointSize(page);
    if (points.isEmpty())
        return QImage();
    const double scale = std::min(kScale, kMaxSide / std::max(points.width(), points.height()));
    const QSize size(std::max(1, int(std::lround(points.width() * scale))),
        std::max(1, int(std::lround(points.height() * scale))));
    const QImage rendered = document.render(page, size);
    if (rendered.isNull())
        return QImage();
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
    while (QFileInfo::exists(QDir(folder).filePath(name)))
        name = QStringLiteral("%1.png").arg(++number);
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return std::nullopt;
    return name;
}

}
