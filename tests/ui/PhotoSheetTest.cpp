/*
 * Drives the photo-choice sheet, its cropper dialog and the JPEG crop writer through widget tests.
 * A fake platform installed through PhotoPlatform::Override answers the status, permission, picker
 * and cropper calls and counts each one. The fixture's callbacks record picked paths, pre-crop
 * notifications and state reports. One table-driven test body runs every button and answer
 * combination, then checks the counters, whether the sheet's overlay route survives, and which
 * toast text reached the captured log. The crop tests read the written files back to check their
 * format, size, encoder quality and how transparency is flattened.
 */
#include "App.h"
#include "FakePhotoPlatform.h"
#include "component/ImageCrop.h"
#include "component/ImageCropDialog.h"
#include "component/OverlayRoute.h"
#include "component/PhotoPlatform.h"
#include "component/SelectPhotoDialog.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using Permission = PhotoPlatform::Permission;
using testsupport::FakePhotoPlatform;

namespace {

// Shared host window and callback counters: every sheet opened through openSheet reports into
// picked, beforeCrop and stateReports on this fixture.
class PhotoSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The window is sized, shown and made the toast host before any sheet opens, so sheets and
        // toasts have a visible parent to cover.
        window.resize(800, 600);
        window.show();
        app().setToastHost(&window);
    }

    SelectPhotoDialog* openSheet()
    {
        // All three lambdas capture this, so the fixture must outlive the sheet; the state
        // callback ignores its arguments and only counts calls.
        return SelectPhotoDialog::show(
            &window, [this](const QString& path) { picked << path; }, [this] { ++beforeCrop; },
            [this](const QVariant&, int) { ++stateReports; });
    }

    // A QPointer turns null when its widget is deleted, so this is true once the widget is
    // destroyed and false if it is still alive when waitUntil gives up.
    static bool gone(const QPointer<QWidget>& widget)
    {
        return testsupport::waitUntil([&] { return widget.isNull(); });
    }

    QWidget window;
    QStringList picked;
    int beforeCrop = 0;
    int stateReports = 0;
};

// One row of the choice table: the button tapped, the fake platform's answers, and the counts and
// outcomes expected after the tap.
struct ChoiceCase {
    const char* name;
    const char* button;
    Permission status;
    Permission requestAnswer;
    // nullopt makes the fake answer as though the user cancelled that step, as the Cancelled rows
    // show.
    std::optional<QString> pickAnswer;
    std::optional<QString> cropAnswer;
    // expected
    int statusQueries;
    int permissionRequests;
    QStringList picks;
    QStringList crops;
    int beforeCrop;
    QStringList picked;
    bool sheetStaysOpen;
    const char* toast;
};

// Lets gtest name a failing row by its name field instead of dumping the struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class PhotoSheetChoiceTest : public PhotoSheetTest, public testing::WithParamInterface<ChoiceCase> { };

TEST_P(PhotoSheetChoiceTest, FollowsThePermissionPickerAndCropperAnswers)
{
    const ChoiceCase& c = GetParam();
    FakePhotoPlatform platform;
    platform.status = c.status;
    platform.requestAnswer = c.requestAnswer;
    platform.pickAnswer = c.pickAnswer;
    platform.cropAnswer = c.cropAnswer;
    // Objects are destroyed in reverse order, so the override is removed before the fake platform
    // it points to goes away.
    PhotoPlatform::Override installed(&platform);
    testsupport::LogCapture log;

    QPointer<QWidget> sheet = openSheet();
    // The route is taken before the click because the sheet may delete itself; whether the route
    // still exists is what tells open from closed.
    QPointer<QWidget> route = OverlayRoute::of(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>(c.button), Qt::LeftButton);

    EXPECT_EQ(platform.statusQueries, c.statusQueries);
    EXPECT_EQ(platform.permissionRequests, c.permissionRequests);
    EXPECT_EQ(platform.picks, c.picks);
    EXPECT_EQ(platform.crops, c.crops);
    EXPECT_EQ(beforeCrop, c.beforeCrop);
    EXPECT_EQ(picked, c.picked);
    // No row expects a state report, so any call counts as a failure.
    EXPECT_EQ(stateReports, 0);
    if (c.sheetStaysOpen) {
        // Lets queued closing work run first, so a sheet that closes late is not mistaken for one
        // that stays.
        testsupport::waitForQueued();
        EXPECT_FALSE(route.isNull());
        EXPECT_TRUE(route && route->isVisible());
    } else {
        EXPECT_TRUE(gone(route));
    }
    // An empty toast string means no toast at all: then no log line may carry the prefix.
    if (*c.toast)
        EXPECT_TRUE(log.contains(QStringLiteral("errrorText:") + QString::fromUtf8(c.toast)))
            << log.text().toStdString();
    else
        EXPECT_FALSE(log.contains("errrorText:"));
}

const QString kPhoto = "/pictures/a.png";
const QString kCropped = "/cache/crop-1.jpg";
const QString kVideo = "/videos/clip.mp4";

// Fields in order: name, button, status, request answer, pick answer, crop answer, status queries,
// permission requests, picks, crops, beforeCrop calls, picked paths, sheet stays open, toast.
// DeniedThenGranted queries once, requests once, shows the permission toast and still ends with
// the cropped path. CameraAsksNoPermission makes zero status queries despite a permanently denied
// status. VideoHandedBackUncropped picks from media and hands the video back without any crop.
INSTANTIATE_TEST_SUITE_P(Choices, PhotoSheetChoiceTest,
    testing::Values(
        ChoiceCase { "AlbumPickedAndCropped", "albumChoice", Permission::Granted, Permission::Granted, kPhoto,
            kCropped, 1, 0, { "library" }, { kPhoto }, 1, { kCropped }, false, "" },
        ChoiceCase { "AlbumPickerCancelled", "albumChoice", Permission::Granted, Permission::Granted,
            std::nullopt, kCropped, 1, 0, { "library" }, {}, 0, {}, true, "" },
        ChoiceCase { "CropperCancelled", "albumChoice", Permission::Granted, Permission::Granted, kPhoto,
            std::nullopt, 1, 0, { "library" }, { kPhoto }, 1, {}, false, "" },
        ChoiceCase { "VideoHandedBackUncropped", "videoChoice", Permission::Granted, Permission::Granted,
            kVideo, kCropped, 1, 0, { "media" }, {}, 0, { kVideo }, false, "" },
        ChoiceCase { "DeniedThenGranted", "albumChoice", Permission::Denied, Permission::Granted, kPhoto,
            kCropped, 1, 1, { "library" }, { kPhoto }, 1, { kCropped }, false, "请打开相册权限" },
        ChoiceCase { "DeniedAndRefused", "videoChoice", Permission::Denied, Permission::PermanentlyDenied,
            kVideo, kCropped, 1, 1, {}, {}, 0, {}, true, "请打开相册权限" },
        ChoiceCase { "PermanentlyDenied", "albumChoice", Permission::PermanentlyDenied, Permission::Granted,
            kPhoto, kCropped, 1, 0, {}, {}, 0, {}, true, "无相册访问权限" },
        ChoiceCase { "RestrictedVideo", "videoChoice", Permission::Restricted, Permission::Granted, kVideo,
            kCropped, 1, 0, {}, {}, 0, {}, true, "无相册访问权限" },
        ChoiceCase { "CameraAsksNoPermission", "cameraChoice", Permission::PermanentlyDenied,
            Permission::Granted, kPhoto, kCropped, 0, 0, { "camera" }, { kPhoto }, 1, { kCropped }, false,
            "" }),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(PhotoSheetTest, ATapBesideTheCardClosesTheSheetAndATapOnTheCardDoesNot)
{
    FakePhotoPlatform platform;
    PhotoPlatform::Override installed(&platform);
    QPointer<QWidget> sheet = openSheet();
    QPointer<QWidget> route = OverlayRoute::of(sheet);
    // Waits until the sheet covers the whole window, so the tap at (5, 5) lands on the sheet's
    // backdrop and not outside it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->geometry().size() == window.size(); }));
    auto* card = sheet->findChild<QWidget*>("selectPhotoCard");
    // Five pixels below the card's top edge, horizontally centred: inside the card, so the sheet
    // must stay open.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 5));
    testsupport::waitForQueued();
    EXPECT_FALSE(route.isNull());
    // The sheet's top-left corner lies beside the card; this tap must close the route without
    // picking anything.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(gone(route));
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_TRUE(platform.picks.isEmpty());
}

// The desktop has no camera: the choice says so and leaves the sheet open.
TEST_F(PhotoSheetTest, TheDesktopCameraChoiceSaysThereIsNoCamera)
{
    // No fake platform is installed here, so the sheet runs against whatever platform is installed
    // by default.
    testsupport::LogCapture log;
    QPointer<QWidget> sheet = openSheet();
    QTest::mouseClick(sheet->findChild<QPushButton*>("cameraChoice"), Qt::LeftButton);
    testsupport::waitForQueued();
    EXPECT_FALSE(sheet.isNull());
    EXPECT_TRUE(log.contains("errrorText:")) << log.text().toStdString();
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(beforeCrop, 0);
}

// Fills a fixed gradient so JPEG output is the same on every run: red rises by 7 per column and
// green by 5 per row, both wrapping at 256, with blue fixed at 128. Pixel (40, 60) is (280 % 256,
// 300 % 256, 128) = (24, 44, 128).
QImage testPicture(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, 128));
    return image;
}

// Crops read back: the file is a JPEG of the framed part's size.
struct CropCase {
    const char* name;
    QSize picture;
    // The requested frame in picture pixels; it may lie partly or wholly outside the picture.
    QRect region;
    // The size the written JPEG must have when read back.
    QSize expected;
};

void PrintTo(const CropCase& c, std::ostream* out)
{
    *out << c.name;
}

class CropOutputTest : public testing::TestWithParam<CropCase> { };

TEST_P(CropOutputTest, WritesTheFramedPartAsJpeg)
{
    const CropCase& c = GetParam();
    QTemporaryDir dir;
    const QImage picture = testPicture(c.picture.width(), c.picture.height());
    // The third argument is a folder and the writer chooses the file name inside it, which is why
    // the result is only checked for a .jpg suffix under that folder.
    const ResultOf<QString> written = ImageCrop::writeJpeg(picture, c.region, dir.filePath("out"));
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    EXPECT_TRUE(written.data.endsWith(".jpg"));
    EXPECT_TRUE(written.data.startsWith(dir.filePath("out") + "/"));
    QImageReader reader(written.data);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), c.expected);
}

// The rows show how a frame is adjusted. On a 120-pixel-wide picture, a frame at x 100 with width
// 50 is shifted left so it keeps its 50x30 size. A frame larger than the picture is cut down to
// the picture, and an empty frame grows to 1x1.
INSTANTIATE_TEST_SUITE_P(Regions, CropOutputTest,
    testing::Values(CropCase { "WholePicture", { 120, 80 }, { 0, 0, 120, 80 }, { 120, 80 } },
        CropCase { "FreeRatioPart", { 120, 80 }, { 10, 20, 37, 51 }, { 37, 51 } },
        CropCase { "FrameBeyondTheRightEdgeMovesIn", { 120, 80 }, { 100, 10, 50, 30 }, { 50, 30 } },
        CropCase { "FrameLargerThanThePicture", { 120, 80 }, { -10, -10, 500, 500 }, { 120, 80 } },
        CropCase { "EmptyFrameKeepsOnePixel", { 120, 80 }, { 5, 5, 0, 0 }, { 1, 1 } }),
    [](const testing::TestParamInfo<CropCase>& info) { return std::string(info.param.name); });

TEST(CropOutput, EncodesAtQualityNinetyAndFlattensTransparencyOnWhite)
{
    QTemporaryDir dir;
    // ARGB so that the whole top row can be made fully transparent.
    QImage picture = testPicture(64, 48, QImage::Format_ARGB32);
    for (int x = 0; x < 64; ++x)
        picture.setPixelColor(x, 0, Qt::transparent);
    const ResultOf<QString> written = ImageCrop::writeJpeg(picture, picture.rect(), dir.path());
    ASSERT_TRUE(written.ok());

    // Reference image: the picture painted over white. Its encoding must match the written file
    // byte for byte.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    // Encodes the reference in memory at a chosen quality, so the written bytes can be compared
    // with a known encoder setting.
    auto encoded = [&](int quality) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.write(flat);
        return bytes;
    };
    QFile file(written.data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Matching at quality 90 but not at 75 fixes the encoder quality exactly, not just the look of
    // the image.
    EXPECT_EQ(bytes, encoded(90));
    EXPECT_NE(bytes, encoded(75));
    const QImage back(written.data);
    EXPECT_GT(qGray(back.pixel(10, 0)), 240); // white, not black
}

TEST(CropOutput, TwoCropsInOneMomentGetTwoFiles)
{
    QTemporaryDir dir;
    const QImage picture = testPicture(20, 20);
    // Two writes in immediate succession into one folder must produce distinct paths, so the
    // second crop does not replace the first.
    const auto first = ImageCrop::writeJpeg(picture, picture.rect(), dir.path());
    const auto second = ImageCrop::writeJpeg(picture, picture.rect(), dir.path());
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first.data, second.data);
}

// Adds a temporary folder for source pictures; as a member it lasts for the whole test.
class CropDialogTest : public PhotoSheetTest {
protected:
    // Always writes source.png, so a second call in one test overwrites the first picture.
    QString savePicture(int width, int height)
    {
        const QString path = dir.filePath("source.png");
        testPicture(width, height).save(path);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CropDialogTest, DraggingTheRightEdgeNarrowsTheCrop)
{
    std::optional<QString> result;
    int answers = 0;
    ImageCropDialog* dialog
        = ImageCropDialog::open(&window, savePicture(400, 200), [&](const std::optional<QString>& path) {
              ++answers;
              result = path;
          });
    ASSERT_NE(dialog, nullptr);
    // The crop frame starts as the whole picture.
    EXPECT_EQ(dialog->cropRegion(), QRect(0, 0, 400, 200));
    auto* canvas = dialog->findChild<QWidget*>("cropCanvas");
    ASSERT_TRUE(testsupport::waitUntil([&] { return canvas->isVisible() && canvas->width() > 200; }));

    // The frame's right edge sits at the right of the drawn picture, vertically centred.
    const QSizeF drawn
        = QSizeF(400, 200).scaled(QSizeF(canvas->size()) - QSizeF(24, 24), Qt::KeepAspectRatio);
    // The picture is fitted into the canvas minus a 24-pixel margin, keeping its aspect ratio. A
    // 600x400 canvas leaves 576x376; 400x200 scaled into that is 576x288, so scale is 1.44 and a
    // 100-picture-pixel drag is 144 screen pixels.
    const double scale = drawn.width() / 400;
    // The point ((canvas width + drawn width) / 2) - 1 is one pixel inside the drawn right edge,
    // so the press grabs the frame's edge rather than the margin.
    const QPoint edge(int((canvas->width() + drawn.width()) / 2) - 1, canvas->height() / 2);
    const int dragBy = int(100 * scale);
    QTest::mousePress(canvas, Qt::LeftButton, {}, edge);
    // The move is built by hand with the left button in its buttons state, which is what makes the
    // canvas treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge - QPoint(dragBy, 0)),
        canvas->mapToGlobal(QPointF(edge - QPoint(dragBy, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, edge - QPoint(dragBy, 0));
    const QRect region = dialog->cropRegion();
    EXPECT_EQ(region.left(), 0);
    EXPECT_EQ(region.height(), 200);
    // The tolerance of 3 absorbs rounding between screen pixels and picture pixels.
    EXPECT_NEAR(region.width(), 300, 3);

    QTest::mouseClick(dialog->findChild<QPushButton*>("cropConfirm"), Qt::LeftButton);
    // Confirming answers exactly once, synchronously, and with a path.
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(QImageReader(*result).size(), region.size());
    EXPECT_EQ(QImageReader(*result).format(), "jpeg");
}

TEST_F(CropDialogTest, EscapeCancelsOnce)
{
    int answers = 0;
    // Starts with a value so the test can see the callback reset it to nullopt.
    std::optional<QString> result = QString("unset");
    QPointer<ImageCropDialog> dialog
        = ImageCropDialog::open(&window, savePicture(50, 50), [&](const std::optional<QString>& path) {
              ++answers;
              result = path;
          });
    ASSERT_TRUE(dialog);
    QPointer<QWidget> route = OverlayRoute::of(dialog);
    // Escape is sent to the overlay route that hosts the dialog, not to the dialog itself.
    QTest::keyClick(route, Qt::Key_Escape);
    EXPECT_TRUE(gone(route));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result.has_value());
}

TEST_F(CropDialogTest, AnUnreadablePictureEndsWithoutACrop)
{
    const QString path = dir.filePath("broken.jpg");
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    testsupport::LogCapture log;
    int answers = 0;
    std::optional<QString> result = QString("unset");
    // For an unreadable file, open returns no dialog but still answers the callback once, possibly
    // later, which is why the test waits for it.
    EXPECT_EQ(ImageCropDialog::open(&window, path,
                  [&](const std::optional<QString>& p) {
                      ++answers;
                      result = p;
                  }),
        nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers == 1; }));
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(log.contains("errrorText:"));
}

// The whole desktop flow from a chosen picture: the sheet closes, the program's cropper opens,
// and its confirmation hands the sheet's caller a JPEG.
TEST_F(CropDialogTest, TheSheetCropsAChosenPictureWithTheProgramsCropper)
{
    QPointer<SelectPhotoDialog> sheet = openSheet();
    QPointer<QWidget> route = OverlayRoute::of(sheet);
    // Called directly instead of going through a picker: the sheet must close, notify beforeCrop
    // once, and open the cropper inside the host window.
    sheet->cropImage(savePicture(90, 60));
    EXPECT_TRUE(gone(route));
    EXPECT_EQ(beforeCrop, 1);
    auto* dialog = window.findChild<ImageCropDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The frame is set without dragging, so the JPEG must read back at exactly 30x20.
    dialog->setCropRegion(QRect(10, 10, 30, 20));
    QTest::mouseClick(dialog->findChild<QPushButton*>("cropConfirm"), Qt::LeftButton);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(QImageReader(picked.first()).size(), QSize(30, 20));
}

} // namespace
