#pragma once

#include <QImage>
#include <QWidget>

// A user's picture in a 32-pixel grey circle, cropped to fill it; the circle alone while the
// picture is missing, loading or broken.
class LeaderboardAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit LeaderboardAvatar(const QString& address, QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }

signals:
    void pictureLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
