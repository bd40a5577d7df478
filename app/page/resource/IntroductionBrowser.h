#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

// A resource's introduction, the server's HTML shown as rich text: no scripts run and no link
// is followed. Its pictures are shown: data:image URLs are decoded, web pictures are fetched
// without the session token (https, or http on this machine), at most kMaxPictureBytes each,
// and local files only from inside the program's own folder. A picture wider than the text is
// shown narrowed to it; a tap on a picture hands over the whole picture.
class IntroductionBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;

    enum class Source { Data, Web, LocalFile, Refused };
    // Where the picture of an <img> source comes from (the source percent-decoded first).
    static Source sourceOf(const QString& src);
    // The picture of a data:image URL: the part after the first "," base64-decoded (the whole
    // text when there is none); null when that is no picture or larger than the cap.
    static QImage decodeDataImage(const QString& src);
    // A local picture's path when the source names a file inside `folder`; nothing otherwise
    // (links and ".." leading outside included).
    static std::optional<QString> localPicturePath(const QString& src, const QString& folder);

    explicit IntroductionBrowser(QWidget* parent = nullptr);

    void setIntroduction(const QString& html);
    // The source of the picture under a point of the viewport; empty when there is none.
    QString pictureAt(const QPoint& viewportPos) const;
    // The whole picture of a source, once it has arrived.
    QImage picture(const QString& src) const { return m_pictures.value(src); }
    // Web pictures asked for and not answered yet.
    int pendingPictures() const { return int(m_pending.size()); }

signals:
    void pictureTapped(const QString& src, const QImage& picture);
    // A picture arrived and the text was laid out again.
    void picturesChanged();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fetch(const QString& src);
    void arrived(const QString& src, const QImage& picture);
    void showPicture(const QString& src);
    QImage fitted(const QImage& picture) const;
    QImage placeholder() const;

    QNetworkAccessManager* m_network;
    QString m_folder;
    QHash<QString, QImage> m_pictures; // whole pictures by source
    QSet<QString> m_pending;
    QSet<QString> m_failed;
    QString m_pressedPicture;
    int m_fittedWidth = 0;
};
