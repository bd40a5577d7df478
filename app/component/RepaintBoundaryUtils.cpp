/*
 * Renders the widget registered in boundaryKey to PNG bytes in memory and stores them as a file in
 * the temp folder, written through CaptureFile with the current milliseconds.
 */
#include "component/RepaintBoundaryUtils.h"

#include "common/TimeUtil.h"
#include "service/files/CaptureFile.h"

#include <QBuffer>
#include <QDir>
#include <QPixmap>

QPointer<QWidget>& RepaintBoundaryUtils::boundaryKey()
{
    // A QPointer turns null when the registered widget is destroyed, which captureImage reports as
    // not found.
    static QPointer<QWidget> key;
    return key;
}

ResultOf<QString> RepaintBoundaryUtils::captureImage()
{
    QWidget* area = boundaryKey();
    if (!area)
        return ResultOf<QString>::error(QStringLiteral("没有可保存的图片"), ErrorKind::NotFound);
    // grab() renders at the widget's device pixel ratio.
    const QPixmap picture = area->grab();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.toImage().save(&buffer, "PNG"))
        return ResultOf<QString>::error(QStringLiteral("保存失败"), ErrorKind::Storage);
    return CaptureFile::write(png, QDir::tempPath(), TimeUtil::nowMilliseconds());
}
