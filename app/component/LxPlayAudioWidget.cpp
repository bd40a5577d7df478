#include "component/LxPlayAudioWidget.h"

#include "common/UserToast.h"
#include "common/Log.h"
#include "common/AppPreferences.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/LogValues.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/ClipPlayer.h"
#include "component/LookColours.h"
#include "component/TTSPlayer.h"
#include "service/speech/ReadAloudRules.h"
#include "service/speech/SpeechSynthesizer.h"
#include "service/study/StudyPreferences.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// The button that answers the read shortcut: the last one shown.
QPointer<LxPlayAudioWidget>& shortcutOwner()
{
    static QPointer<LxPlayAudioWidget> owner;
    return owner;
}

// The speaker with `waves` sound arcs (0 to 2), green while reading.
QIcon speakerIcon(int waves, bool playing)
{
    const QColor ink = playing ? QColor(LOOK_GREEN_DEEP) : QColor(LOOK_TEXT);
    QPixmap pixmap(48, 48);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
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
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    if (waves >= 1)
        p.drawArc(QRectF(10, 8, 8, 8), -50 * 16, 100 * 16);
    if (waves >= 2)
        p.drawArc(QRectF(9, 4, 14, 16), -50 * 16, 100 * 16);
    return QIcon(pixmap);
}

double storedSpeed()
{
    return appprefs::store().getDouble(QStringLiteral("ttsSpeed")).value_or(1.0);
}

}

LxPlayAudioWidget::LxPlayAudioWidget(const QString& readText, const QString& voiceId, bool isFront,
    std::function<void()> onFinished, std::function<void()> onOpenPlayBar, QWidget* parent)
    : QToolButton(parent)
    , m_readText(readText)
    , m_voiceId(voiceId)
    , m_isFront(isFront)
    , m_onFinished(std::move(onFinished))
    , m_onOpenPlayBar(std::move(onOpenPlayBar))
    , m_shownText(readText)
{
    applog::i("initCardAudioPlayer111");
    setObjectName("LxPlayAudioWidget");
    setAutoRaise(true);
    setIconSize(QSize(24, 24));
    // Room for the status under the icon: the bar does not move when it comes and goes.
    setFixedWidth(52);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setStyleSheet("QToolButton { font-size: 8pt; color: " LOOK_TEXT_SECONDARY "; padding: 0; }");
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, &LxPlayAudioWidget::playAction);
    m_tts = new TTSPlayer(this);
    m_animation = new QTimer(this);
    m_animation->setInterval(300);
    connect(m_animation, &QTimer::timeout, this, [this] {
        m_animationFrame = (m_animationFrame + 1) % 3;
        refreshIcon();
    });
    refreshIcon();
}

LxPlayAudioWidget::~LxPlayAudioWidget()
{
    releaseShortcut();
    ++m_reading;
    if (m_player)
        m_player->stop();
}

ClipPlayer* LxPlayAudioWidget::audioPlayer()
{
    if (m_player)
        return m_player.get();
    // Made on first use: the media backend is slow to start and most cards are never read.
    m_player = std::make_unique<ClipPlayer>();
    m_player->setObjectName(QStringLiteral("playAudioWidget_%1").arg(QDateTime::currentMSecsSinceEpoch()));
    auto showProgress = [this] {
        if (m_isPlaying)
            setStatus(QStringLiteral("%1/%2s").arg(m_positionMs / 1000).arg(m_durationMs / 1000));
    };
    connect(m_player.get(), &ClipPlayer::durationChanged, this, [this, showProgress](qint64 ms) {
        m_durationMs = ms;
        showProgress();
    });
    connect(m_player.get(), &ClipPlayer::positionChanged, this, [this, showProgress](qint64 ms) {
        m_positionMs = ms;
        showProgress();
    });
    connect(m_player.get(), &ClipPlayer::mediaStatusChanged, this, [this](ClipPlayer::MediaStatus status) {
        if (status == ClipPlayer::EndOfMedia)
            onClipCompleted();
    });
    connect(m_player.get(), &ClipPlayer::errorOccurred, this, [](ClipPlayer::Error, const QString& message) {
        applog::e(QStringLiteral("read-aloud button playback: %1").arg(message));
    });
    return m_player.get();
}

void LxPlayAudioWidget::setSide(const QString& readText, const QString& voiceId, bool isFront)
{
    // Another voice chosen for the side: the clip prepared with the old one is not its speech.
    if (voiceId != m_voiceId)
        m_currentPath.clear();
    m_voiceId = voiceId;
    m_isFront = isFront;
    m_readText = readText;
    // A new side is taken over only while this button reads (not the play bar).
    if (readText == m_shownText || StudyPreferences(appprefs::store()).showMediaPlayControl())
        return;
    // The speech of the old side, still being prepared, is not played over the new one.
    if (m_preparing) {
        ++m_reading;
        m_preparing = false;
        setStatus({});
    }
    m_currentPath.clear();
    m_shownText = readText;
    m_currentText = readText;
    applog::i("oldReadContent:", m_lastReadText);
    if (appprefs::store().getBool("audioReadPlayEnable") == true) {
        getVoiceData();
        return;
    }
    // The front is remembered, so that the back is read without it.
    if (isFront)
        m_lastReadText = readText;
}

void LxPlayAudioWidget::playAction()
{
    if (StudyPreferences(appprefs::store()).showMediaPlayControl() && !m_isPlaying) {
        if (m_onOpenPlayBar)
            m_onOpenPlayBar();
        return;
    }
    if (m_currentPath.isEmpty()) {
        getVoiceData();
        return;
    }
    if (m_isPlaying) {
        applog::i("stopPlay123");
        stopPlaying();
        return;
    }
    // The prepared side again, from the file; the repeats already played stay counted.
    applog::i("startPlay000");
    startClip(++m_reading);
}

void LxPlayAudioWidget::getVoiceData()
{
    applog::i("getVoiceData001");
    if (m_readText.isEmpty()) {
        applog::i("widgetcontentnull");
        return;
    }
    if (m_isPlaying)
        stopPlaying();
    m_readRequests.append({ m_readText, m_voiceId });
    const quint64 reading = ++m_reading;
    m_playCount = 0;
    m_currentPath.clear();
    const bool frontWithBack = appprefs::store().getBool("audioReadPlayContentBackEnable") == true;
    m_currentText = ReadAloudRules::dropFront(m_readText, m_lastReadText, frontWithBack);
    if (m_currentText != m_readText)
        applog::i("replace_readingContent:", m_currentText);
    m_lastReadText = m_currentText;
    setStatus(changeLangeString("加载中"));
    m_preparing = true;

    m_tts->speechFile(m_currentText, m_voiceId, 200, [this, reading] { return reading == m_reading; },
        [this, reading](const QString& path) {
            m_preparing = false;
            m_currentPath = path;
            startClip(reading);
        },
        [this](const QString& error) { failPreparing(error); });
}

void LxPlayAudioWidget::failPreparing(const QString& error)
{
    applog::e(error);
    // Back to idle: the next tap, or the next side, asks again.
    m_preparing = false;
    m_currentPath.clear();
    setStatus({});
    refreshIcon();
    // A text refused as too long has had its own notice.
    if (SpeechSynthesizer::refusalNotice(error).isEmpty())
        usertoast::show(changeLangeString(SpeechSynthesizer::kFetchError));
}

void LxPlayAudioWidget::startClip(quint64 reading)
{
    if (reading != m_reading || m_currentPath.isEmpty())
        return;
    ClipPlayer* player = audioPlayer();
    player->stop();
    m_durationMs = m_positionMs = 0;
    player->setPlaybackRate(storedSpeed());
    // Loads the file again (a repeat starts from its start); it plays as soon as it is loaded.
    player->setSource(QUrl::fromLocalFile(m_currentPath));
    m_isPlaying = true;
    setStatus(QStringLiteral("Playing"));
    m_animation->start();
    refreshIcon();
    player->play();
    emit clipStarted();
}

void LxPlayAudioWidget::onClipCompleted()
{
    applog::i("audioPlayer播放完成", QDateTime::currentMSecsSinceEpoch(), "回调_", m_readText);
    if (!m_isPlaying)
        return;
    const StudyPreferences settings(appprefs::store());
    applog::i("cyclePlay", settings.readAloudRepeat(), "__playcount", m_playCount);
    if (settings.readAloudRepeat() && m_playCount < settings.readAloudRepeatCount()) {
        applog::i("cyclePlay__", m_playCount);
        ++m_playCount;
        const quint64 reading = m_reading;
        QTimer::singleShot(ReadAloudRules::kRepeatGapMs, Qt::PreciseTimer, this, [this, reading] { startClip(reading); });
        return;
    }
    applog::i("播放完成0000");
    m_isPlaying = false;
    m_animation->stop();
    setStatus({});
    refreshIcon();
    if (m_onFinished)
        m_onFinished();
}

void LxPlayAudioWidget::finishReading()
{
    m_isPlaying = true;
    m_playCount = StudyPreferences(appprefs::store()).readAloudRepeatCount();
    onClipCompleted();
}

void LxPlayAudioWidget::stopPlaying()
{
    // A pending repeat or synthesis of this reading ends here too.
    ++m_reading;
    m_preparing = false;
    if (m_player)
        m_player->stop();
    m_isPlaying = false;
    m_animation->stop();
    setStatus({});
    refreshIcon();
}

void LxPlayAudioWidget::setStatus(const QString& text)
{
    if (m_statusText == text)
        return;
    m_statusText = text;
    setText(text);
    setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

void LxPlayAudioWidget::refreshIcon()
{
    setIcon(speakerIcon(m_isPlaying ? m_animationFrame : 2, m_isPlaying));
}

void LxPlayAudioWidget::showEvent(QShowEvent* event)
{
    QToolButton::showEvent(event);
    shortcutOwner() = this;
    globals::playShortcutCallback = GuardedCallback(this, [this] { playAction(); });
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
