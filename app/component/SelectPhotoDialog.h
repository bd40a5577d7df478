#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class QFrame;

// The photo sheet: a centred card with three choices (a picture from the library, a video, a
// picture from the camera) over a light backdrop. It asks the storage permission where needed,
// lets the user pick, has a chosen picture cropped (ImageCropDialog through PhotoPlatform),
// closes itself and hands the path back through onPathPicked. A tap outside the card closes it.
// Callers show it with App::dialog, or with SelectPhotoDialog::show.
class SelectPhotoDialog : public QWidget {
    Q_OBJECT
public:
    using OnPathPicked = std::function<void(const QString& path)>;
    using OnBeforeCrop = std::function<void()>;
    using OnStateReport = std::function<void(const QVariant& value, int state)>;
    using OnPathsPicked = std::function<void(const QStringList& paths)>;

    // The argument of selectImage.
    enum SourceKind { Album = 0, Camera = 1, Video = 2 };

    // onPathPicked gets the cropped picture's path, or the chosen video's; onBeforeCrop runs once
    // a picture was chosen, just before the cropper opens; onStateReport is accepted and never
    // called.
    explicit SelectPhotoDialog(OnPathPicked onPathPicked, OnBeforeCrop onBeforeCrop = {},
        OnStateReport onStateReport = {}, QWidget* parent = nullptr);

    // Lets the library choice take several pictures: one chosen picture is cropped and reported
    // through onPathPicked as before; several go to this callback as they are, uncropped.
    void setOnPathsPicked(OnPathsPicked onPathsPicked) { m_onPathsPicked = std::move(onPathsPicked); }

    // Shows a new sheet over the context's window.
    static SelectPhotoDialog* show(QWidget* context, OnPathPicked onPathPicked,
        OnBeforeCrop onBeforeCrop = {}, OnStateReport onStateReport = {});

    // The choosing flow for one source kind.
    void selectImage(int sourceKind);
    // The cropping flow: onBeforeCrop, the cropper, then onPathPicked with the cropped file.
    void cropImage(const QString& path);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick(int sourceKind);
    void closeSheet();
    void placeCard();

    OnPathPicked m_onPathPicked;
    OnBeforeCrop m_onBeforeCrop;
    OnStateReport m_onStateReport;
    OnPathsPicked m_onPathsPicked;
    QFrame* m_card;
};
