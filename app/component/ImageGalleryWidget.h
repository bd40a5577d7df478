#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

// The full-screen gallery of a card's images: one page per image, starting at the tapped one,
// turned with a sideways drag, the arrow keys or a sideways wheel; the wheel or +/- zooms the
// shown image and a drag moves it once zoomed. "2/5" under the images when there are several.
// A tap (a press and release without a drag) closes it.
class ImageGalleryWidget : public QWidget
{
    Q_OBJECT
public:
    // images: {"src": the tapped image's path, "list": the paths of every image of the page}.
    explicit ImageGalleryWidget(const QVariantMap& images, QWidget* parent = nullptr);
    // One picture that is already in memory (a picture of a page's rich text).
    explicit ImageGalleryWidget(const QImage& picture, QWidget* parent = nullptr);

    // The page of the first entry equal to src; the first page when src is not listed.
    static int startIndex(const QStringList& list, const QString& src);
    // The file of an entry: URL-decoded, without its first "file://".
    static QString localPath(const QString& entry);
    // "2/5"; "" for a single image.
    static QString positionText(int index, int count);

    int currentIndex() const { return m_index; }
    int count() const { return int(m_list.size()); }
    // The picture of a page once it has been read (null when it cannot be).
    QImage pictureOf(int index) { return image(index); }
    double zoom() const { return m_zoom; }
    void showPage(int index);

    QSize sizeHint() const override { return QSize(100000, 100000); }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const QImage& image(int index);
    void setZoom(double zoom);

    QStringList m_list;
    int m_index = 0;
    double m_zoom = 1.0;
    QPointF m_offset;
    QHash<int, QImage> m_images;
    QPoint m_pressPos;
    QPointF m_pressOffset;
    bool m_pressed = false;
    bool m_dragged = false;
};
