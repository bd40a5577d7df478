/*
 * MineFileManagerPage supplies the file list, selection and action bar; this subclass points it at
 * the speech synthesizer's cache folder. Each row it makes has a play button, and playback goes
 * through one ClipPlayer that is created on first use. "导出" zips the selected names into the cache
 * location. The zip is then handed to a process-wide share handler when one is set, and otherwise
 * offered in a save dialog.
 */
#include "page/Mine/LxMineAudioManagerWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/ClipPlayer.h"
#include "page/Mine/LxMineAudioCellWidget.h"
#include "page/Mine/MinePageParts.h"
#include "service/speech/SpeechSynthesizer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Lets the user keep a copy of the zip where they choose.
void saveCopy(QWidget* context, const QString& zipPath)
{
    // Suggests the documents folder, or the home folder when no documents location is reported.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath("MerivaAudio.zip");
    QPointer<QWidget> guard(context);
    const QString target
        = QFileDialog::getSaveFileName(context, changeLangeString("导出"), suggested, QStringLiteral("ZIP (*.zip)"));
    // The save dialog runs its own event loop, during which the page may close. A cancelled dialog
    // returns an empty path.
    if (!guard || target.isEmpty()) {
        applog::i("audio export: not saved");
        return;
    }
    // QFile::copy does not overwrite an existing file, so any old target is removed first.
    QFile::remove(target);
    const bool saved = QFile::copy(zipPath, target);
    applog::i(QStringLiteral("audio export saved: %1").arg(saved ? "yes" : "no"));
    app().toast(saved ? changeLangeString("保存成功") : changeLangeString("保存失败"));
}

// A function-local static: one handler shared by every page, empty until setShareHandler fills it.
LxMineAudioManagerWidget::ShareHandler& shareHandler()
{
    static LxMineAudioManagerWidget::ShareHandler handler;
    return handler;
}

} // namespace

LxMineAudioManagerWidget::LxMineAudioManagerWidget(QWidget* parent)
    : MineFileManagerPage(changeLangeString("音频缓存"), "LxMineAudioManagerWidget", parent)
{
    // build receives this callback to put the export button into the action bar.
    build([this](QHBoxLayout* bar) {
        QPushButton* exportButton = MinePageParts::action(changeLangeString("导出"), "exportAudio");
        connect(exportButton, &QPushButton::clicked, this, &LxMineAudioManagerWidget::exportSelected);
        bar->addWidget(exportButton);
    });
}

LxMineAudioManagerWidget::~LxMineAudioManagerWidget()
{
    // Playback is stopped before the unique_ptr destroys the player.
    if (m_player)
        m_player->stop();
}

void LxMineAudioManagerWidget::setShareHandler(ShareHandler handler) { shareHandler() = std::move(handler); }

QString LxMineAudioManagerWidget::emptyText() const { return changeLangeString("还没有缓存的朗读音频，朗读过的内容会缓存在这里"); }

QString LxMineAudioManagerWidget::folder() const { return SpeechSynthesizer::cacheFolder(); }

QList<LocalFiles::Entry> LxMineAudioManagerWidget::listFolder() const { return LocalFiles::folderFiles(folder()); }

MineFileManagerPage::Row LxMineAudioManagerWidget::makeRow(const LocalFiles::Entry& entry, bool selected)
{
    auto* cell = new LxMineAudioCellWidget(
        entry.fileName, entry.fileSize, selected, [this](const QString& name) { toggleSelected(name); },
        [this](const QString& name) { play(name); });
    // The Row pairs the cell with a setter that the base page uses to change its selection mark.
    return { cell, [cell](bool on) { cell->setSelected(on); } };
}

void LxMineAudioManagerWidget::play(const QString& fileName)
{
    const QString path = folder() + "/" + fileName;
    // A name that no longer refers to a regular file in the cache folder is ignored.
    if (!QFileInfo(path).isFile())
        return;
    if (!m_player) {
        m_player = std::make_unique<ClipPlayer>();
        m_player->setObjectName(QStringLiteral("audioPreviewPlayer%1").arg(QDateTime::currentMSecsSinceEpoch() * 1000));
    }
    const QUrl source = QUrl::fromLocalFile(path);
    // The player is always stopped first. The same source with media that is not invalid plays
    // again without reloading; anything else loads the new source.
    m_player->stop();
    if (m_player->source() == source && m_player->mediaStatus() != ClipPlayer::InvalidMedia) {
        m_player->play();
        return;
    }
    m_player->setSource(source);
    m_player->play();
}

void LxMineAudioManagerWidget::exportSelected()
{
    const QString zip
        = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/MerivaAudio.zip");
    const ResultOf<QString> written = LocalFiles::exportZip(folder(), selectedNames(), zip);
    // On failure the result's message is shown and neither the handler nor the save dialog runs.
    if (!written.ok()) {
        app().toast(written.shownMessage());
        return;
    }
    if (shareHandler())
        shareHandler()(this, zip);
    else
        saveCopy(this, zip);
}
