#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// What the photo sheet asks of the system: the storage permission, the pickers and the cropper.
// The desktop answers the permission as granted, picks through file dialogs, has no camera, and
// crops with the program's own ImageCropDialog. Tests install their own through Override.
class PhotoPlatform {
public:
    enum class Permission { Denied, Granted, PermanentlyDenied, Restricted, Limited };
    enum class Source { Library, Camera };
    // The chosen or cropped file's path; nothing when the user cancelled or the step failed.
    using PathCallback = std::function<void(const std::optional<QString>& path)>;
    // The chosen files' paths; empty when the user cancelled.
    using PathsCallback = std::function<void(const QStringList& paths)>;

    virtual ~PhotoPlatform() = default;

    virtual Permission storagePermissionStatus() = 0;
    virtual void requestStoragePermission(std::function<void(Permission)> answer) = 0;
    // One picture from the library or the camera.
    virtual void pickImage(QWidget* context, Source source, PathCallback done) = 0;
    // Any number of pictures from the library (one picker where the platform has no other).
    virtual void pickImages(QWidget* context, PathsCallback done);
    // One picture or video.
    virtual void pickMedia(QWidget* context, PathCallback done) = 0;
    // Crops a picture (free ratio, crop grid) to a new JPEG file at quality 90.
    virtual void cropImage(QWidget* context, const QString& path, PathCallback done) = 0;

    // The platform in use: the desktop one unless a test installed another.
    static PhotoPlatform& current();

    // Installs a platform for as long as it lives (tests).
    class Override {
    public:
        explicit Override(PhotoPlatform* platform);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        PhotoPlatform* m_previous;
    };

    // The file-dialog filters the desktop pickers use.
    static QString pictureFilter();
    static QString mediaFilter();
};
