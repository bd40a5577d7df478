/*
 * Loads a picture for cropping, keeps a crop region inside it and writes the chosen part as a
 * JPEG. Failures come back as ResultOf errors that carry a translated message and an error kind:
 * Invalid for a null picture, Storage for trouble with the folder or the file. Read and write
 * errors are also logged.
 */
#include "component/ImageCrop.h"

#include "common/Log.h"
#include "common/Translations.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryFile>

QImage ImageCrop::load(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Large photos are fine; a bomb of a header is not.
    reader.setAllocationLimit(1024);
    QImage image = reader.read();
    if (image.isNull())
        applog::e(QStringLiteral("crop: cannot read picture: %1").arg(reader.errorString()));
    return image;
}

QRect ImageCrop::clampRegion(const QRect& region, const QSize& imageSize)
{
    if (imageSize.isEmpty())
        return {};
    // normalized turns a region dragged backwards into one with positive size. Example: picture
    // 100 x 80, region (90, -10, 50, 200): the size becomes 50 x 80, then left is pulled to 50 and
    // top to 0, giving (50, 0, 50, 80).
    QRect r = region.normalized();
    r.setWidth(std::clamp(r.width(), 1, imageSize.width()));
    r.setHeight(std::clamp(r.height(), 1, imageSize.height()));
    r.moveLeft(std::clamp(r.left(), 0, imageSize.width() - r.width()));
    r.moveTop(std::clamp(r.top(), 0, imageSize.height() - r.height()));
    return r;
}

ResultOf<QString> ImageCrop::writeJpeg(const QImage& picture, const QRect& region, const QString& folder)
{
    if (picture.isNull())
        return ResultOf<QString>::error(changeLangeString("图片读取失败"), ErrorKind::Invalid);
    if (!QDir().mkpath(folder))
        return ResultOf<QString>::error(changeLangeString("保存失败"), ErrorKind::Storage);
    // JPEG has no alpha: flatten transparent pictures onto white rather than black.
    const QImage cut = picture.copy(clampRegion(region, picture.size()));
    QImage part(cut.size(), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter painter(&part);
        painter.drawImage(0, 0, cut);
    }
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("crop-XXXXXX.jpg")));
    // The file must outlive this object because its path is the result; on a failed write it is
    // removed by hand below.
    file.setAutoRemove(false);
    if (!file.open())
        return ResultOf<QString>::error(changeLangeString("保存失败"), ErrorKind::Storage);
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(part)) {
        applog::e(QStringLiteral("crop: cannot write picture: %1").arg(writer.errorString()));
        file.remove();
        return ResultOf<QString>::error(changeLangeString("保存失败"), ErrorKind::Storage);
    }
    file.close();
    return ResultOf<QString>::success(file.fileName());
}

QString ImageCrop::outputFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("cropped"));
}
