/*
 * Picks and crops pictures behind the PhotoPlatform interface, with a desktop version built on
 * non-blocking file dialogs. current() returns the desktop instance unless an Override object is
 * alive; each Override installs its platform and restores the previous one when it ends, so they
 * nest like a stack. Every pick reports through a callback, which a shared flag keeps to a single
 * call per dialog.
 */
#include "component/PhotoPlatform.h"

#include "common/UserToast.h"
#include "common/AppPreferences.h"
#include "common/FileKinds.h"
#include "common/Translations.h"
#include "component/ImageCropDialog.h"

#include <QFileDialog>

namespace {

// Null while no Override is alive, so current() falls back to the desktop platform.
PhotoPlatform* g_override = nullptr;


// Opens a non-blocking file dialog over the context; the callback runs once, with the path or
// with nothing when the dialog was cancelled.
void openFileDialog(
    QWidget* context, const QString& title, const QString& filter, PhotoPlatform::PathCallback done)
{
    auto* dialog = new QFileDialog(context ? context->window() : nullptr, title,
        filekinds::startFolder(appprefs::store(), filekinds::Kind::Pictures), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Shared by both handlers: on accept fileSelected sets it before finished arrives, so done
    // runs only once; on cancel only finished calls it.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered](const QString& file) {
        *answered = true;
        // The chosen file's location is remembered as the next start folder for pictures.
        filekinds::remember(appprefs::store(), filekinds::Kind::Pictures, file);
        done(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [done, answered](int) {
        if (!*answered) {
            *answered = true;
            done(std::nullopt);
        }
    });
    // open() returns at once; the dialog deletes itself when it closes.
    dialog->open();
}

// As openFileDialog, for several files at once.
void openFilesDialog(
    QWidget* context, const QString& title, const QString& filter, PhotoPlatform::PathsCallback done)
{
    auto* dialog = new QFileDialog(context ? context->window() : nullptr, title,
        filekinds::startFolder(appprefs::store(), filekinds::Kind::Pictures), filter);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [done, answered](const QStringList& files) {
        *answered = true;
        // The first file alone decides the remembered folder.
        if (!files.isEmpty())
            filekinds::remember(appprefs::store(), filekinds::Kind::Pictures, files.first());
        done(files);
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [done, answered](int) {
        if (!*answered) {
            *answered = true;
            done({});
        }
    });
    dialog->open();
}

class DesktopPhotoPlatform : public PhotoPlatform {
public:
    Permission storagePermissionStatus() override { return Permission::Granted; }

    void requestStoragePermission(std::function<void(Permission)> answer) override
    {
        // The desktop asks no one: the answer is Granted, given at once inside the call.
        answer(Permission::Granted);
    }

    void pickImage(QWidget* context, Source source, PathCallback done) override
    {
        if (source == Source::Camera) {
            // No camera on the desktop: say so and end the choice as cancelled.
            usertoast::show(changeLangeString("此设备没有可用的相机"));
            // A camera request ends at once as a cancelled pick.
            done(std::nullopt);
            return;
        }
        openFileDialog(context, changeLangeString("相册选择"), pictureFilter(), std::move(done));
    }

    void pickImages(QWidget* context, PathsCallback done) override
    {
        openFilesDialog(context, changeLangeString("相册选择"), pictureFilter(), std::move(done));
    }

    void pickMedia(QWidget* context, PathCallback done) override
    {
        openFileDialog(context, changeLangeString("视频选择"), mediaFilter(), std::move(done));
    }

    void cropImage(QWidget* context, const QString& path, PathCallback done) override
    {
        ImageCropDialog::open(context, path, std::move(done));
    }
};

} // namespace

// Default: one library pick wrapped as a list, so a cancel or an empty path gives an empty list.
void PhotoPlatform::pickImages(QWidget* context, PathsCallback done)
{
    pickImage(context, Source::Library, [done](const std::optional<QString>& path) {
        done(path && !path->isEmpty() ? QStringList { *path } : QStringList {});
    });
}

PhotoPlatform& PhotoPlatform::current()
{
    // Built on the first call and kept for the rest of the program.
    static DesktopPhotoPlatform desktop;
    return g_override ? *g_override : desktop;
}

PhotoPlatform::Override::Override(PhotoPlatform* platform)
    : m_previous(g_override)
{
    g_override = platform;
}

PhotoPlatform::Override::~Override()
{
    g_override = m_previous;
}

QString PhotoPlatform::pictureFilter()
{
    // Each extension is listed in lower and upper case so both match on case-sensitive file
    // systems; %1 is the translated label.
    return QStringLiteral("%1 (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)")
        .arg(changeLangeString("图片"));
}

QString PhotoPlatform::mediaFilter()
{
    return QStringLiteral("%1 (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.mp4 *.mov *.wmv *.avi *.webm *.mkv "
                          "*.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP *.MP4 *.MOV *.WMV *.AVI *.WEBM *.MKV)")
        .arg(changeLangeString("图片和视频"));
}
