/*
 * Checks what the cover editor's page sends and turns it into one stored picture note.
 * readPageMessage splits the page's JSON envelope and readGeometry validates the covers in its
 * value. insertCard runs readGeometry, then copies the picture from the bundle folder into the
 * user folder under a free name. It builds the front with frontHtml and hands it to
 * PictureNoteWriter with fixed id offsets. Failures come back as a ResultOf with an ErrorKind,
 * carrying the geometry's refusal text, the writer's message or the generic "制卡失败".
 */
#include "service/edit/ImageCoverNote.h"

#include "common/Log.h"
#include "common/MediaName.h"
#include "common/Translations.h"
#include "service/editor/EditorMedia.h"
#include "service/import/PictureNoteWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// Ids of the note and card: the page's save time plus these, as the other makers of single
// picture notes do.
constexpr qint64 kNoteOffset = 10;
constexpr qint64 kCardOffset = 44;

// NaN and infinity are rejected here, so the clamps and percent arithmetic below never see them.
bool isNumber(const QJsonValue& value)
{
    return value.isDouble() && std::isfinite(value.toDouble());
}

// Gives the percent of the whole with four decimals: a cover at x 150 in a 600-wide picture gives
// "25.0000". For a Geometry from readGeometry, whole is at least 1.
QString percent(double part, int whole)
{
    return QString::number(part * 100.0 / whole, 'f', 4);
}

} // namespace

std::optional<ImageCoverNote::PageMessage> ImageCoverNote::readPageMessage(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue status = object.value(QStringLiteral("status"));
    // status must be a whole number: 1.5 or the string "1" yields nothing, while 1.0 is taken as
    // 1.
    if (!isNumber(status) || status.toDouble() != std::floor(status.toDouble()))
        return std::nullopt;
    PageMessage message;
    message.status = status.toInt();
    // A missing or non-string value becomes an empty string rather than a refusal; readGeometry
    // refuses it later.
    message.value = object.value(QStringLiteral("value")).toString();
    return message;
}

ResultOf<ImageCoverNote::Geometry> ImageCoverNote::readGeometry(const QString& value)
{
    const auto refused = [] { return ResultOf<Geometry>::error(changeLangeString("请先画出至少一个遮挡")); };
    const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8());
    if (!document.isObject())
        return refused();
    const QJsonObject object = document.object();
    const QJsonValue width = object.value(QStringLiteral("width"));
    const QJsonValue height = object.value(QStringLiteral("height"));
    if (!isNumber(width) || !isNumber(height))
        return refused();
    Geometry geometry;
    // Sizes are truncated toward zero, so a width of 0.9 becomes 0 and is refused below.
    geometry.width = int(width.toDouble());
    geometry.height = int(height.toDouble());
    if (geometry.width < 1 || geometry.height < 1 || geometry.width > kMaxSide || geometry.height > kMaxSide)
        return refused();
    const QJsonArray covers = object.value(QStringLiteral("covers")).toArray();
    for (const QJsonValue& entry : covers) {
        // Only covers actually kept count toward kMaxCovers; entries past that limit are ignored,
        // not refused.
        if (geometry.covers.size() >= kMaxCovers)
            break;
        const QJsonObject cover = entry.toObject();
        const QJsonValue x = cover.value(QStringLiteral("x")), y = cover.value(QStringLiteral("y"));
        const QJsonValue w = cover.value(QStringLiteral("w")), h = cover.value(QStringLiteral("h"));
        if (!isNumber(x) || !isNumber(y) || !isNumber(w) || !isNumber(h))
            continue;
        // Example of the clipping, in a 100x80 picture: x -10 with w 30 gives left 0, right 20 and
        // width 20; y 70 with h 30 gives top 70, bottom 80 and height 10. A cover lying wholly
        // outside the picture clips to zero area and is skipped.
        const double left = std::clamp(x.toDouble(), 0.0, double(geometry.width));
        const double top = std::clamp(y.toDouble(), 0.0, double(geometry.height));
        const double right = std::clamp(x.toDouble() + w.toDouble(), 0.0, double(geometry.width));
        const double bottom = std::clamp(y.toDouble() + h.toDouble(), 0.0, double(geometry.height));
        if (right - left <= 0 || bottom - top <= 0)
            continue;
        geometry.covers.append({ left, top, right - left, bottom - top });
    }
    if (geometry.covers.isEmpty())
        return refused();
    return ResultOf<Geometry>::success(geometry);
}

QString ImageCoverNote::frontHtml(const QString& fileName, const Geometry& geometry)
{
    QString html = QStringLiteral(
        "<div class=\"image-cover\" style=\"position: relative; display: inline-block; max-width: 100%; "
        "line-height: 0;\"><img src=\"%1\" style=\"display: block; max-width: 100%; height: auto;\">")
                       .arg(fileName.toHtmlEscaped());
    for (const Cover& cover : geometry.covers)
        html += QStringLiteral(
            "<div class=\"image-cover-box\" style=\"position: absolute; left: %1%; top: %2%; width: %3%; "
            "height: %4%; background: #F5A623; border: 1px solid #C97D0E; box-sizing: border-box;\"></div>")
                    .arg(percent(cover.x, geometry.width), percent(cover.y, geometry.height),
                        percent(cover.w, geometry.width), percent(cover.h, geometry.height));
    html += QStringLiteral("</div>");
    return html;
}

ResultOf<ImageCoverNote::Saved> ImageCoverNote::insertCard(DbService& db, qint64 deckId,
    const QString& bundleFolder, const QString& userFolder, const QString& fileName, const QString& value)
{
    const QString failed = QStringLiteral("制卡失败");
    if (!MediaName::isSafe(fileName))
        return ResultOf<Saved>::error(failed, ErrorKind::Invalid);
    const auto geometry = readGeometry(value);
    if (!geometry.ok())
        return ResultOf<Saved>::error(geometry.message, ErrorKind::Invalid);

    // fileName has already passed MediaName::isSafe before it is joined to any folder.
    const QString source = QDir(bundleFolder).filePath(fileName);
    if (!QFileInfo(source).isFile()) {
        applog::e(QStringLiteral("cover editor: the picture %1 is missing").arg(fileName));
        return ResultOf<Saved>::error(failed, ErrorKind::NotFound);
    }
    // A picture of the same name already in the user folder belongs to other cards: it is never
    // replaced, the copy takes a free name instead (the same picture is used as it is).
    const QString mediaName = EditorMedia::freeName(userFolder, fileName, source);
    if (mediaName.isEmpty()) {
        applog::e(QStringLiteral("cover editor: no free name for the picture %1").arg(fileName));
        return ResultOf<Saved>::error(failed, ErrorKind::Storage);
    }
    const QString media = QDir(userFolder).filePath(mediaName);
    // A file already at mediaName is reused without copying. A failed copy stops here, before any
    // database write.
    if (!QFileInfo::exists(media) && !QFile::copy(source, media)) {
        applog::e(QStringLiteral("cover editor: the picture %1 cannot be copied").arg(fileName));
        return ResultOf<Saved>::error(failed, ErrorKind::Storage);
    }

    const auto written = PictureNoteWriter::write(
        db, deckId, { { frontHtml(mediaName, geometry.data), mediaName } }, kNoteOffset, kCardOffset);
    // A successful write that returns no rows still fails, with the generic text. Only the first
    // note and card are reported, because exactly one picture was passed.
    if (!written.ok() || written.data.isEmpty())
        return ResultOf<Saved>::error(written.ok() ? failed : written.message, ErrorKind::Storage);
    return ResultOf<Saved>::success({ written.data.first().noteId, written.data.first().cardId });
}
