#include "component/LxPlayAudioWidget.h"

#include "service/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "component/TTSPlayer.h"
#include "service/SpeechSynthesizer.h"

#include <QFileInfo>
#include <QTimer>

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

// The button that answers the read shortcut: the last one shown.
QPointer<LxPlayAudioWidget>& shortcutOwner()
{
    static QPointer<LxPlayAudioWidget> owner;
    return owner;
}

QIcon speakerIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#333333"));
    QPainterPath body;
    body.moveTo(3, 9);
    body.lineTo(7, 9);
    body.lineTo(12, 4);
    body.lineTo(12, 20);
    body.lineTo(7, 15);
    body.lineTo(3, 15);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#333333"), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(10, 8, 8, 8), -50 * 16, 100 * 16);
    p.drawArc(QRectF(9, 4, 14, 16), -50 * 16, 100 * 16);
    return QIcon(pixmap);
}

}

LxPlayAudioWidget::LxPlayAudioWidget(const QString& readText, const QString& voiceId, bool isFront,
    std::function<void()> onFinished, std::function<void()> onOpenPlayBar, QWidget* parent)
    : QToolButton(parent)
    , m_readText(readText)
    , m_voiceId(voiceId)
    , m_isFront(isFront)
    , m_shownText(readText)
    , m_onFinished(std::move(onFinished))
    , m_onOpenPlayBar(std::move(onOpenPlayBar))
{
    setObjectName("LxPlayAudioWidget");
    setAutoRaise(true);
    setIcon(speakerIcon());
    setIconSize(QSize(24, 24));
    connect(this, &QToolButton::clicked, this, &LxPlayAudioWidget::playAction);
    m_tts = new TTSPlayer(this);
    connect(m_tts, &TTSPlayer::playbackCompleted, this, &LxPlayAudioWidget::onClipCompleted);
}

LxPlayAudioWidget::~LxPlayAudioWidget()
{
    releaseShortcut();
}

void LxPlayAudioWidget::setSide(const QString& readText, const QString& voiceId, bool isFront)
{
    m_voiceId = voiceId;
    m_isFront = isFront;
    m_readText = readText;
    // A new side is taken over only while this button reads (not the play bar).
    if (readText == m_shownText || globals::showMediaPlayControlEnabled)
        return;
    m_shownText = readText;
    if (AppCore::instance().sp().getBool("audioReadPlayEnable") == true)
        read();
}

void LxPlayAudioWidget::playAction()
{
    if (globals::showMediaPlayControlEnabled) {
        if (m_onOpenPlayBar)
            m_onOpenPlayBar();
        return;
    }
    if (m_tts->isPlaying()) {
        ++m_reading;
        m_tts->stop();
        return;
    }
    read();
}

QStringList LxPlayAudioWidget::splitTextByLength(const QString& text)
{
    QStringList pieces;
    for (qsizetype start = 0; start < text.size(); start += kPieceLength)
        pieces << text.mid(start, kPieceLength);
    return pieces;
}

void LxPlayAudioWidget::read()
{
    if (m_readText.isEmpty())
        return;
    m_readRequests.append({ m_readText, m_voiceId });
    const quint64 reading = ++m_reading;
    m_tts->stop();
    m_playCount = 0;
    m_currentText = m_readText;
    m_currentVoice = m_voiceId;
    const QString cacheFile = SpeechSynthesizer::cacheFilePath(m_currentText, m_currentVoice);
    if (cacheFile.isEmpty())
        return;
    if (QFileInfo::exists(cacheFile)) {
        startClip(reading);
        return;
    }
    // Long sides go to the service in pieces; the joined speech is cached under the whole text.
    synthesizePieces(reading, splitTextByLength(m_currentText), {}, cacheFile);
}

void LxPlayAudioWidget::synthesizePieces(quint64 reading, QStringList pieces, QByteArray joined, QString cacheFile)
{
    if (reading != m_reading)
        return;
    if (pieces.isEmpty()) {
        if (joined.isEmpty())
            return;
        if (!SpeechSynthesizer::writeCacheFile(cacheFile, joined)) {
            AppCore::instance().e(QStringLiteral("speech cache write failed: %1").arg(cacheFile));
            return;
        }
        startClip(reading);
        return;
    }
    const QString piece = pieces.takeFirst();
    // The player is this button's child: its answers never outlive the button.
    m_tts->getVoiceBytes(piece, SpeechSynthesizer::engineForVoice(m_currentVoice), m_currentVoice,
        [this, reading, pieces, joined, cacheFile](const QByteArray& audio, const QString& error) {
            // A failed piece ends the reading without sound and without a cache file.
            if (!error.isEmpty())
                return;
            synthesizePieces(reading, pieces, joined + audio, cacheFile);
        });
}

void LxPlayAudioWidget::startClip(quint64 reading)
{
    if (reading != m_reading)
        return;
    m_tts->content = m_currentText;
    m_tts->play(SpeechSynthesizer::engineForVoice(m_currentVoice), m_currentVoice);
}

void LxPlayAudioWidget::onClipCompleted()
{
    if (globals::readAloudRepeatEnabled && m_playCount < globals::readAloudRepeatCount) {
        ++m_playCount;
        const quint64 reading = m_reading;
        QTimer::singleShot(500, this, [this, reading] { startClip(reading); });
        return;
    }
    finishReading();
}

void LxPlayAudioWidget::finishReading()
{
    if (m_onFinished)
        m_onFinished();
}

void LxPlayAudioWidget::showEvent(QShowEvent* event)
{
    QToolButton::showEvent(event);
    shortcutOwner() = this;
    QPointer<LxPlayAudioWidget> self(this);
    globals::playShortcutCallback = [self] {
        if (self)
            self->playAction();
    };
}

void LxPlayAudioWidget::hideEvent(QHideEvent* event)
{
    releaseShortcut();
    QToolButton::hideEvent(event);
}

void LxPlayAudioWidget::releaseShortcut()
{
    if (shortcutOwner() != this)
        return;
    shortcutOwner() = nullptr;
    globals::playShortcutCallback = nullptr;
}
