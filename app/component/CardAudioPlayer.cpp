#include "component/CardAudioPlayer.h"

#include "common/Log.h"
#include "common/LogValues.h"
#include "common/MediaName.h"
#include "component/ClipPlayer.h"

#include <QFileInfo>
#include <QUrl>
#include <QtDebug>

CardAudioPlayer::CardAudioPlayer() = default;

CardAudioPlayer::~CardAudioPlayer()
{
    if (m_player)
        m_player->stop();
}

void CardAudioPlayer::ensurePlayer()
{
    if (m_player)
        return;
    // Made on first use: most cards have no sound, and the media backend is slow to start.
    m_player = std::make_unique<ClipPlayer>();
    QObject::connect(m_player.get(), &ClipPlayer::errorOccurred, m_player.get(),
        [](ClipPlayer::Error, const QString& message) { applog::w("card media:", message); });
}

void CardAudioPlayer::play(const QString& filePath)
{
    // Only a media file named by the card, already looked up in its folder.
    const QFileInfo file(filePath);
    if (!file.isAbsolute() || !MediaName::isSafe(file.fileName())) {
        applog::w("card media: refused", filePath);
        return;
    }
    ensurePlayer();
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(filePath));
    m_player->play();
}

void CardAudioPlayer::stop()
{
    if (m_player)
        m_player->stop();
}
