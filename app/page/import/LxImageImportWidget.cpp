/*
 * Makes one card per picture or video, with files coming either from tiles on the page or from a
 * ZIP archive. Files picked for tiles are copied into a staging folder the page creates on demand
 * (m_pickedStaging), their paths are kept in m_pickedFiles, and rebuildTiles redraws every tile
 * from that list after each change. The start button hands the staged files to insertCards with
 * keepStaged set, so the tiles and their files survive for another run. A ZIP is unpacked on a
 * background thread into a staging folder of its own, and its files are committed without being
 * kept. Every path into a run checks for a chosen deck first, and every finished or failed run
 * emits cardsMade.
 */
#include "page/import/LxImageImportWidget.h"

#include "App.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/FlowLayout.h"
#include "component/LookColours.h"
#include "component/SelectPhotoDialog.h"
#include "component/ReadableColumn.h"
#include "page/import/ImportTargetRows.h"
#include "service/collection/BackgroundWork.h"
#include "service/files/FileService.h"
#include "service/import/ImageCardImport.h"
#include "service/import/MediaStaging.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The tile size. The thumbnail uses it less the tile's 8px margins on each side, giving 134×154.
constexpr int kTileHeight = 170;
constexpr int kTileWidth = 150;

// The tile's QVBoxLayout is what rebuildTiles later reaches through tile->layout() to add the
// picture or name.
QPushButton* tileButton(const QString& name)
{
    auto* tile = new QPushButton;
    tile->setObjectName(name);
    tile->setFixedSize(kTileWidth, kTileHeight);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(
        "QPushButton { background: white; border: none; border-radius: 12px; }"
        "QPushButton:hover { background: " LOOK_ROW_HOVER "; } QPushButton:pressed { background: "
        LOOK_ROW_PRESSED "; }");
    auto* content = new QVBoxLayout(tile);
    content->setContentsMargins(8, 8, 8, 8);
    return tile;
}

// A small picture for the tile, read at the tile's size only.
QPixmap thumbnail(const QString& path)
{
    // With a scaled size set, the reader decodes at that size, so a large photo is never held at
    // full resolution. Auto-transform applies the orientation stored in the image.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // For example, a 4000×3000 photo fits 134×154 as 134×100. An unreadable file has no valid
    // size, read() returns a null image, and the caller shows the file name instead.
    if (size.isValid())
        reader.setScaledSize(size.scaled(kTileWidth - 16, kTileHeight - 16, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

} // namespace

LxImageImportWidget::LxImageImportWidget(std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_callback(std::move(callback))
{
    setObjectName("LxImageImportWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxImageImportWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPushButton* start = nullptr;
    column->addWidget(ImportTargetRows::pageBar(this, changeLangeString("图片/视频批量制卡"), start));
    connect(start, &QPushButton::clicked, this, &LxImageImportWidget::creatImageCards);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* body = new QWidget;
    body->setObjectName("imageImportBody");
    body->setStyleSheet("#imageImportBody { background: " LOOK_PAGE "; }");
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(16, 8, 16, 16);
    form->setSpacing(12);

    m_targets = new ImportTargetRows;
    // Every note made here has the built-in question-and-answer type: no type to choose.
    if (auto* modelRow = m_targets->findChild<QWidget*>("importModelRow"))
        modelRow->hide();
    form->addWidget(m_targets);

    auto* zipRow = new QPushButton;
    zipRow->setObjectName("zipImportRow");
    zipRow->setFixedHeight(75);
    zipRow->setCursor(Qt::PointingHandCursor);
    zipRow->setStyleSheet(
        "#zipImportRow { background: white; border: none; border-radius: 8px; }"
        "#zipImportRow:hover { background: " LOOK_ROW_HOVER "; } #zipImportRow:pressed { background: "
        LOOK_ROW_PRESSED "; }");
    auto* zipTexts = new QVBoxLayout(zipRow);
    zipTexts->setContentsMargins(16, 10, 16, 10);
    auto* zipTitle = new QLabel(changeLangeString("上传zip文件"));
    zipTitle->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px; background: transparent;");
    auto* zipHint = new QLabel(changeLangeString("APP会根据解压后的图片编号一张一卡自动制卡"));
    zipHint->setWordWrap(true);
    zipHint->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 12px; background: transparent;");
    for (QLabel* label : { zipTitle, zipHint }) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        zipTexts->addWidget(label);
    }
    connect(zipRow, &QPushButton::clicked, this, &LxImageImportWidget::importFromZip);
    form->addWidget(zipRow);

    auto* tilesTitle = new QLabel(changeLangeString("添加图片/视频"));
    tilesTitle->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px;");
    form->addWidget(tilesTitle);
    m_tileArea = new QWidget;
    m_tiles = new FlowLayout(m_tileArea, 10);
    m_tiles->setContentsMargins(0, 0, 0, 0);
    form->addWidget(m_tileArea);
    form->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // At construction m_pickedFiles is empty, so only the add tile appears.
    rebuildTiles();
}

LxImageImportWidget::~LxImageImportWidget()
{
    // The chosen files that no run used go with the page.
    m_pickedStaging.reset();
    if (m_callback)
        m_callback();
}

// Every tile is deleted and rebuilt, one per picked file in list order, followed by the add tile.
// Each tile's click captures its position, so positions have to match m_pickedFiles.
void LxImageImportWidget::rebuildTiles()
{
    while (QLayoutItem* item = m_tiles->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_pickedFiles.size(); ++i) {
        const QString& path = m_pickedFiles.at(i);
        auto* tile = tileButton(QStringLiteral("pickedTile%1").arg(i));
        auto* shown = new QLabel;
        shown->setAlignment(Qt::AlignCenter);
        shown->setAttribute(Qt::WA_TransparentForMouseEvents);
        shown->setStyleSheet("background: transparent; color: " LOOK_TEXT "; font-size: 13px;");
        const QString name = QFileInfo(path).fileName();
        // Videos always show their name. Pictures show a thumbnail, or the name when the thumbnail
        // cannot be read.
        if (ImageCardImport::kindOf(name) == ImageCardImport::Kind::Video) {
            shown->setWordWrap(true);
            shown->setText(name);
        } else if (const QPixmap picture = thumbnail(path); !picture.isNull()) {
            shown->setPixmap(picture);
        } else {
            shown->setWordWrap(true);
            shown->setText(name);
        }
        tile->layout()->addWidget(shown);
        connect(tile, &QPushButton::clicked, this, [this, i] { openSheet(i); });
        m_tiles->addWidget(tile);
    }
    auto* add = tileButton(QStringLiteral("addTile"));
    add->setIcon(AppIcons::icon("photo-plus", QColor(LOOK_INK_UNSELECTED)));
    add->setIconSize(QSize(48, 48));
    // -1 marks the add tile: files picked from it are appended.
    connect(add, &QPushButton::clicked, this, [this] { openSheet(-1); });
    m_tiles->addWidget(add);
    m_tileArea->updateGeometry();
}

bool LxImageImportWidget::requireDeck(const QString& message)
{
    if (m_targets->deck())
        return true;
    app().toast(message);
    return false;
}

// Nothing can be picked before a deck is chosen.
void LxImageImportWidget::openSheet(int tileIndex)
{
    if (!requireDeck(changeLangeString("请先选择一个记忆库")))
        return;
    // The dialog may report paths after the page has been closed. QPointer makes the callbacks do
    // nothing in that case.
    QPointer<LxImageImportWidget> self(this);
    auto* sheet = new SelectPhotoDialog(
        [self, tileIndex](const QString& path) {
            if (self)
                self->addPickedPath(tileIndex, path);
        },
        [] {}, [](const QVariant&, int) {});
    sheet->setOnPathsPicked([self, tileIndex](const QStringList& paths) {
        if (self)
            self->addPickedPaths(tileIndex, paths);
    });
    app().dialog(this, sheet, true);
}

// The staging folder is created on first use and created again if the current one is not valid.
// The caller gets null when even a new folder is not valid.
MediaStaging* LxImageImportWidget::pickedStaging()
{
    if (!m_pickedStaging || !m_pickedStaging->isValid())
        m_pickedStaging = std::make_unique<MediaStaging>(QStringLiteral("image-import"));
    return m_pickedStaging->isValid() ? m_pickedStaging.get() : nullptr;
}

void LxImageImportWidget::addPickedPath(int tileIndex, const QString& reportedPath)
{
    addPickedPaths(tileIndex, { reportedPath });
}

// Each reported file is copied into the staging folder. The files that succeed become tiles; the
// ones that fail are only reported.
void LxImageImportWidget::addPickedPaths(int tileIndex, const QStringList& reportedPaths)
{
    MediaStaging* staging = pickedStaging();
    if (!staging) {
        app().toast(changeLangeString("保存失败"));
        return;
    }
    const qint64 now = TimeUtil::nowMilliseconds();
    QStringList stored;
    QStringList failed;
    QString failure;
    for (int i = 0; i < reportedPaths.size(); ++i) {
        // Every file of one batch gets a different value, now + i.
        const auto one = ImageCardImport::storePicked(reportedPaths.at(i), staging->folder(), now + i);
        if (one.ok()) {
            stored.append(one.data);
        } else {
            failed.append(QFileInfo(reportedPaths.at(i)).fileName());
            failure = one.shownMessage();
        }
    }
    // One failure shows its own message. Several failures show the count and the file names; for
    // example, with two failures, "2 个文件无法读取：a.heic、b.mov". Only the message of the last failure
    // is kept.
    if (failed.size() == 1)
        app().toast(failure);
    else if (!failed.isEmpty())
        app().toast(changeLangeString("%1 个文件无法读取：%2").arg(failed.size()).arg(failed.join(QStringLiteral("、"))));
    if (stored.isEmpty())
        return;
    // A file tile's file is replaced by the first stored file, and the rest go right after it. For
    // example, with [a, b, c], tapping tile 1 and picking x and y gives [a, x, y, c]. The add
    // tile's -1, or any index outside the list, appends.
    if (tileIndex >= 0 && tileIndex < m_pickedFiles.size()) {
        m_pickedFiles[tileIndex] = stored.takeFirst();
        for (int i = 0; i < stored.size(); ++i)
            m_pickedFiles.insert(tileIndex + 1 + i, stored.at(i));
    } else {
        m_pickedFiles.append(stored);
    }
    rebuildTiles();
}

void LxImageImportWidget::importFromZip()
{
    if (!requireDeck(QStringLiteral("请先选择一个记忆库")))
        return;
    QPointer<LxImageImportWidget> self(this);
    // The dialog opens without blocking, deletes itself once closed, and reports a file only while
    // the page still exists.
    auto* dialog = new QFileDialog(window(), changeLangeString("上传zip文件"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString& file) {
        if (self && !file.isEmpty())
            self->loadZip(file);
    });
    dialog->open();
}

void LxImageImportWidget::loadZip(const QString& path)
{
    // The deck is checked again because loadZip is public. While one archive is being unpacked,
    // any further archive is ignored.
    if (!requireDeck(QStringLiteral("请先选择一个记忆库")) || m_unpacking)
        return;
    // Each archive gets a staging folder of its own, held by a shared_ptr so the completion keeps
    // it alive until the unpack ends.
    auto staging = std::make_shared<MediaStaging>(QStringLiteral("image-import"));
    if (!staging->isValid()) {
        app().toast(changeLangeString("保存失败"));
        // cardsMade(0) is emitted even here, so anyone listening learns that the run is over.
        emit cardsMade(0);
        return;
    }
    app().toast(QStringLiteral("解压资源中请稍等"));
    m_unpacking = true;
    // Unpacking a large archive takes a while: it runs on a thread of its own into a staging
    // folder, and the page places the files with their cards when it ends (unless the page is
    // gone by then: the staging folder goes with the last hold on it).
    QPointer<LxImageImportWidget> self(this);
    // The worker captures only the archive path and the folder path, not the staging object.
    background::run<ResultOf<QStringList>>(
        this, { QStringLiteral("picture archive unpack") },
        [path, folder = staging->folder()](const std::atomic_bool&) { return ImageCardImport::unpackZip(path, folder); },
        [self, staging](const ResultOf<ResultOf<QStringList>>& unpacked) {
            if (!self)
                return;
            // The flag is cleared before the result is checked, so a failed unpack does not block
            // the next archive.
            self->m_unpacking = false;
            // The outer result belongs to the background run and the inner one to unpackZip. An
            // outer failure is turned into a list result through with, so the single check below
            // covers both.
            const ResultOf<QStringList> result = unpacked.ok() ? unpacked.data : unpacked.with(QStringList());
            if (!result.ok()) {
                app().toast(result.shownMessage());
                emit self->cardsMade(0);
                return;
            }
            // keepStaged is false: the unpacked files are not kept for another run.
            self->insertCards(*staging, result.data, false);
        });
}

void LxImageImportWidget::creatImageCards()
{
    if (!requireDeck(changeLangeString("请选择一个记忆库")))
        return;
    QStringList names;
    // Only file names are passed on; the staging folder supplies their location.
    for (const QString& path : m_pickedFiles)
        names.append(path.section(u'/', -1));
    // The staging folder is only asked for when there are files, so "nothing added" and "staging
    // failed" give different toasts.
    MediaStaging* staging = names.isEmpty() ? nullptr : pickedStaging();
    if (!staging) {
        app().toast(names.isEmpty() ? changeLangeString("请先添加图片或视频") : changeLangeString("保存失败"));
        emit cardsMade(0);
        return;
    }
    // The tiles stay: a second run makes the same cards again from the same files.
    insertCards(*staging, names, true);
}

void LxImageImportWidget::insertCards(MediaStaging& staging, const QStringList& names, bool keepStaged)
{
    // All callers check the deck before reaching this point.
    const qint64 deckId = m_targets->deck()->value("id").toLongLong();
    // commit places the named files in the user folder and hands the placed list to the callback,
    // which writes the cards into the deck. written.data is the count that cardsMade reports.
    const auto written = staging.commit(names, FileService::getUserFilePath(), keepStaged,
        [deckId](const QStringList& placed) { return ImageCardImport::insertCards(app().db(), deckId, placed); });
    if (!written.ok()) {
        app().toast(written.shownMessage());
        emit cardsMade(0);
        return;
    }
    app().toast(changeLangeString("批量制卡成功"));
    emit cardsMade(written.data);
}
