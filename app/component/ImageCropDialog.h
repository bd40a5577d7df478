#pragma once

#include "component/PhotoPlatform.h"

#include <QImage>
#include <QWidget>

class CropCanvas;
class QPushButton;

// The program's own cropper: the picture with a crop frame and its grid, free ratio, and
// "取消" / "确定". Confirming writes the framed part as a JPEG at quality 90 (ImageCrop).
// Shown over the window as a dialog; Esc and "取消" cancel.
class ImageCropDialog : public QWidget {
    Q_OBJECT
public:
    // Opens the cropper over the context's window. done runs once: with the new file's path,
    // or with nothing when the user cancelled or the picture cannot be read or written.
    static ImageCropDialog* open(QWidget* context, const QString& path, PhotoPlatform::PathCallback done);

    // The frame in the picture's pixels (the whole picture at first).
    QRect cropRegion() const;
    void setCropRegion(const QRect& region);

    // The button actions.
    void confirm();
    void cancel();

private:
    ImageCropDialog(QImage picture, PhotoPlatform::PathCallback done, QSize available);
    void finish(const std::optional<QString>& path);

    QImage m_picture;
    PhotoPlatform::PathCallback m_done;
    CropCanvas* m_canvas;
    bool m_finished = false;
};
