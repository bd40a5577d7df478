/*
 * Shows a card's read-aloud bar and drives text-to-speech through the program-wide audio handler.
 * A side's text goes through setSide, which may call getVoiceData; that asks TTSPlayer for a
 * speech file and startClip hands the file to the handler's player. Every request and delayed
 * replay carries the m_reading token, and any increment voids those still in flight. The handler
 * calls back only into the last bar that registered, and onComplete then repeats the clip, moves
 * on to the next card in the background, or reports the end. Speed, auto-read and repeat live in
 * the preferences store and are redrawn from there.
 */
#include "component/LxPlayAudioSectionWidget.h"

#include "common/Log.h"
#include "common/AppPreferences.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/LogValues.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/ClipPlayer.h"
#include "component/LookColours.h"
#include "component/LxAudioHandler.h"
#include "component/LxPlaySpeedWidget.h"
#include "component/TTSPlayer.h"
#include "service/speech/ReadAloudRules.h"
#include "service/study/StudyPreferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The bar whose callbacks the handler calls: the last one started.
QPointer<LxPlayAudioSectionWidget>& callbackOwner()
{
    // Holds the bar that last registered callbacks on the handler; a QPointer, so it reads null
    // once that bar is deleted.
    static QPointer<LxPlayAudioSectionWidget> owner;
    return owner;
}

Preferences& sp()
{
    return appprefs::store();
}

QToolButton* iconButton(const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    // No focus, so clicking a bar button does not take keyboard focus from the card.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(20, 20));
    return button;
}

}

LxPlayAudioSectionWidget::LxPlayAudioSectionWidget(const QString& readText, const QString& voiceId, bool isFront,
    QVariantList cardList, std::optional<int> cardIndex, NoteReader readNote, std::function<void()> onFinished,
    QWidget* parent)
    : QWidget(parent)
    , m_readText(readText)
    , m_voiceId(voiceId)
    , m_isFront(isFront)
    , m_cardList(std::move(cardList))
    , m_cardIndex(cardIndex)
    , m_readNote(std::move(readNote))
    , m_onFinished(std::move(onFinished))
{
    applog::i("initCardAudioPlayer111");
    setObjectName("LxPlayAudioSectionWidget");
    setAttribute(Qt::WA_StyledBackground);
    // Inset like the card under it.
    setStyleSheet("#LxPlayAudioSectionWidget { background: white; border-radius: 10px; margin: 0 12px 8px 12px; }");
    m_tts = new TTSPlayer(this);

    // The handler has one slot per callback, so a new bar replaces the previous bar's callbacks;
    // each captures a QPointer and ignores calls after this bar is gone.
    if (LxAudioHandler* h = handler()) {
        callbackOwner() = this;
        QPointer<LxPlayAudioSectionWidget> self(this);
        h->onDuration = [self](qint64 ms) {
            if (!self)
                return;
            self->m_durationMs = ms;
            self->redraw();
        };
        h->onPosition = [self](qint64 ms) {
            if (!self)
                return;
            self->m_positionMs = ms;
            self->redraw();
        };
        h->onComplete = [self] {
            if (self)
                self->onComplete();
        };
    }
    if (const std::optional<double> stored = sp().getDouble("ttsSpeed"))
        m_speed = *stored;
    if (LxAudioHandler* h = handler())
        h->player()->setPlaybackRate(m_speed);
    if (const std::optional<bool> stored = sp().getBool("audioReadPlayEnable"))
        m_autoRead = *stored;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 6, 24, 14);
    column->setSpacing(2);

    auto* top = new QHBoxLayout;
    auto* tips = new QLabel;
    tips->setPixmap(AppIcons::icon("headphones", QColor(LOOK_GREEN_DEEP)).pixmap(16, 16));
    top->addWidget(tips);
    m_title = new QLabel;
    m_title->setObjectName("playBarTitle");
    m_title->setStyleSheet("font-size: 12pt; color: " LOOK_TEXT ";");
    top->addWidget(m_title);
    top->addStretch(1);
    m_speedChooser = new LxPlaySpeedWidget(m_speed, [this](double speed) { setSpeed(speed); });
    top->addWidget(m_speedChooser);
    top->addSpacing(16);
    m_autoReadButton = iconButton("autoReadToggle");
    connect(m_autoReadButton, &QToolButton::clicked, this, &LxPlayAudioSectionWidget::toggleAutoRead);
    top->addWidget(m_autoReadButton);
    top->addSpacing(16);
    m_repeatButton = iconButton("repeatToggle");
    connect(m_repeatButton, &QToolButton::clicked, this, &LxPlayAudioSectionWidget::toggleRepeat);
    top->addWidget(m_repeatButton);
    column->addLayout(top);

    auto* bottom = new QHBoxLayout;
    m_timeLabel = new QLabel;
    m_timeLabel->setObjectName("playBarTime");
    m_timeLabel->setStyleSheet("font-size: 10pt; color: " LOOK_TEXT_FAINT ";");
    bottom->addWidget(m_timeLabel);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName("playBarSlider");
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setStyleSheet("QSlider::groove:horizontal { height: 4px; background: " LOOK_DIVIDER
                            "; border-radius: 2px; }"
                            "QSlider::sub-page:horizontal { background: " LOOK_GREEN_DARK
                            "; border-radius: 2px; }"
                            "QSlider::handle:horizontal { background: " LOOK_GREEN_DARK
                            "; width: 12px; margin: -4px 0;"
                            " border-radius: 6px; }");
    connect(m_slider, &QSlider::sliderMoved, this, &LxPlayAudioSectionWidget::seekTo);
    bottom->addWidget(m_slider, 1);
    m_playButton = iconButton("playBarPlay");
    connect(m_playButton, &QToolButton::clicked, this, &LxPlayAudioSectionWidget::playPause);
    bottom->addWidget(m_playButton);
    column->addLayout(bottom);

    // A side handed over at the start is new too.
    setSide(readText, voiceId, isFront);
    redraw();
}

LxPlayAudioSectionWidget::~LxPlayAudioSectionWidget()
{
    // Voids any speech request or replay still pending for this bar.
    ++m_reading;
    LxAudioHandler* h = handler();
    if (!h)
        return;
    h->stop();
    // The handler outlives every bar: the callbacks this bar left there would reach a bar
    // that is gone.
    if (callbackOwner() == this) {
        h->onDuration = nullptr;
        h->onPosition = nullptr;
        h->onComplete = nullptr;
        callbackOwner() = nullptr;
    }
}

LxAudioHandler* LxPlayAudioSectionWidget::handler() const
{
    return globals::audioHandler;
}

void LxPlayAudioSectionWidget::setSide(const QString& readText, const QString& voiceId, bool isFront)
{
    // A voice change drops the cached file, but only in the foreground.
    if (voiceId != m_voiceId && !globals::appInBackground)
        m_currentPath.clear();
    m_readText = readText;
    m_voiceId = voiceId;
    m_isFront = isFront;
    // In the background only the text and voice are stored; reading moves on from onComplete
    // instead.
    if (globals::appInBackground) {
        applog::i("toBackGround_build123");
        return;
    }
    // The same text again keeps the current file and playback.
    if (readText == m_shownText)
        return;
    m_currentPath.clear();
    m_shownText = readText;
    m_currentText = readText;
    applog::i("oldReadContent:", m_lastReadText);
    // The preference is an optional, so unset counts as off. With it off, a front side is
    // remembered as already read so its back can drop it later.
    if (sp().getBool("audioReadPlayEnable") == true) {
        m_autoRead = true;
        getVoiceData();
    } else {
        if (isFront)
            m_lastReadText = m_currentText;
        m_autoRead = false;
    }
    redraw();
}

void LxPlayAudioSectionWidget::getVoiceData()
{
    applog::i("getVoiceData001");
    // With nothing to read, nothing is requested and playback is left as it is.
    if (m_currentText.isEmpty()) {
        applog::i("widgetcontentnull");
        return;
    }
    if (m_isPlaying) {
        stopHandler();
        m_isPlaying = false;
    }
    // The token for this request; stopHandler above may already have moved it on.
    const quint64 reading = ++m_reading;
    m_currentPath.clear();
    applog::i("frontContentisEmpty000:", m_lastReadText);
    applog::i("readingContent000:", m_currentText);
    const bool frontWithBack = sp().getBool("audioReadPlayContentBackEnable") == true;
    // The text actually read is the side minus what was read before, per dropFront and the
    // back-with-front preference; the result becomes the new "already read" text.
    m_currentText = ReadAloudRules::dropFront(m_currentText, m_lastReadText, frontWithBack);
    m_lastReadText = m_currentText;
    // A new clip starts its repeat count again from 0.
    m_playCount = 0;

    // The first callback lets TTSPlayer tell whether this request is still current; the second
    // plays the file only if the token still matches.
    m_tts->speechFile(m_currentText, m_voiceId, 100, [this, reading] { return reading == m_reading; },
        [this, reading](const QString& path) {
            m_currentPath = path;
            startClip(reading);
        },
        [this](const QString& error) {
            applog::e(error);
            m_titleText = QStringLiteral("error");
            redraw();
        });
}

void LxPlayAudioSectionWidget::startClip(quint64 reading)
{
    LxAudioHandler* h = handler();
    // Drops stale requests, a missing file or a missing handler.
    if (reading != m_reading || m_currentPath.isEmpty() || !h)
        return;
    // Stopped first so the previous clip ends before the new source is set; the rate is set again
    // for each clip.
    h->stop();
    h->setUrl(m_currentPath);
    m_isPlaying = true;
    h->player()->setPlaybackRate(m_speed);
    h->play();
    m_titleText = QStringLiteral("Playing");
    redraw();
    emit clipStarted();
}

void LxPlayAudioSectionWidget::stopHandler()
{
    // Bumping the token also cancels a pending repeat replay.
    ++m_reading;
    if (LxAudioHandler* h = handler())
        h->stop();
}

void LxPlayAudioSectionWidget::setCardList(QVariantList cardList, std::optional<int> cardIndex)
{
    m_cardList = std::move(cardList);
    // An index outside the list becomes none: with 3 cards, index 3 is dropped. Background
    // advancing then stops.
    m_cardIndex = cardIndex && *cardIndex >= 0 && *cardIndex < m_cardList.size() ? cardIndex : std::nullopt;
}

void LxPlayAudioSectionWidget::playPause()
{
    applog::i("voice_playingTTSPlayer123");
    // Three cases: no file yet fetches and plays one, playing stops, and stopped replays the
    // cached file.
    if (m_currentPath.isEmpty()) {
        getVoiceData();
        return;
    }
    if (m_isPlaying) {
        stopHandler();
        m_isPlaying = false;
        redraw();
        return;
    }
    // A fresh token, so a replay scheduled before the pause cannot fire as well.
    startClip(++m_reading);
}

void LxPlayAudioSectionWidget::onComplete()
{
    applog::i("audioPlayer播放完成", "回调_", m_readText);
    const StudyPreferences settings(sp());
    applog::i("cyclePlay", settings.readAloudRepeat(), "__playcount", m_playCount);
    // With repeat on and a count of 2, the clip plays three times: once, then two replays after
    // the gap. The replay keeps the current token so a stop or new text in between cancels it.
    if (settings.readAloudRepeat() && m_playCount < settings.readAloudRepeatCount()) {
        ++m_playCount;
        const quint64 reading = m_reading;
        QTimer::singleShot(ReadAloudRules::kRepeatGapMs, Qt::PreciseTimer, this, [this, reading] { startClip(reading); });
        return;
    }
    // In the background, completion moves to the next card, if the list and a note reader allow
    // it, and reads it without showing anything.
    if (globals::appInBackground) {
        if (!m_cardIndex || *m_cardIndex + 1 >= m_cardList.size())
            return;
        m_cardIndex = *m_cardIndex + 1;
        const QVariantMap card = m_cardList.at(*m_cardIndex).toMap();
        if (!m_readNote)
            return;
        const ResultOf<QVariantMap> read = m_readNote(card.value("nid").toLongLong());
        if (!read.ok())
            return;
        const QVariantMap& note = read.data;
        if (LxAudioHandler* h = handler()) {
            // The handler's title and list index follow the card now read.
            if (!note.value("sfld").isNull())
                h->mediaTitle = note.value("sfld").toString();
            h->listIndex = *m_cardIndex;
        }
        const QString flds = note.value("flds").toString();
        applog::i("toBackGroundflds:", flds);
        // The note's fields with HTML tags stripped are read whole: the cleared last-read text
        // means nothing is dropped.
        const QString text = StringUtil::removeHtmlTags(flds);
        m_currentPath.clear();
        m_shownText = text;
        m_currentText = text;
        m_lastReadText.clear();
        applog::i("toBackGround_old:", text, "toBackGround_read:", text);
        if (m_autoRead)
            getVoiceData();
        return;
    }
    applog::i("播放完成0000");
    // In the foreground the bar returns to idle and tells its owner.
    m_isPlaying = false;
    m_titleText = QStringLiteral("Audio");
    redraw();
    if (m_onFinished)
        m_onFinished();
}

void LxPlayAudioSectionWidget::setSpeed(double speed)
{
    m_speed = speed;
    if (LxAudioHandler* h = handler())
        h->player()->setPlaybackRate(speed);
    // Stored so the next bar starts at the same speed.
    sp().setDouble("ttsSpeed", speed);
    redraw();
}

void LxPlayAudioSectionWidget::toggleAutoRead()
{
    m_autoRead = !m_autoRead;
    sp().setBool("audioReadPlayEnable", m_autoRead);
    redraw();
}

void LxPlayAudioSectionWidget::toggleRepeat()
{
    StudyPreferences settings(sp());
    // Repeat is stored in the shared study preferences, not on the bar, so onComplete reads it
    // fresh each time.
    settings.setReadAloudRepeat(!settings.readAloudRepeat());
    redraw();
}

void LxPlayAudioSectionWidget::seekTo(int seconds)
{
    if (LxAudioHandler* h = handler())
        h->seek(qint64(seconds) * 1000);
}

void LxPlayAudioSectionWidget::redraw()
{
    m_title->setText(m_titleText);
    m_speedChooser->setSpeed(m_speed);
    m_autoReadButton->setIcon(AppIcons::icon("arrows-right", m_autoRead ? QColor(LOOK_GREEN_DEEP) : QColor(LOOK_FRAME_DISABLED)));
    m_autoReadButton->setToolTip(changeLangeString("自动朗读"));
    m_repeatButton->setToolTip(changeLangeString("洗脑循环"));
    m_repeatButton->setIcon(StudyPreferences(sp()).readAloudRepeat()
            ? AppIcons::icon("repeat", QColor(LOOK_GREEN_DEEP))
            : AppIcons::icon("repeat-off", QColor(LOOK_FRAME_DISABLED)));
    m_timeLabel->setText(
        ReadAloudRules::formatDuration(m_positionMs) + "/" + ReadAloudRules::formatDuration(m_durationMs));
    // Left alone while dragged so position ticks do not pull the handle away; signals are blocked
    // while it is set from code.
    if (!m_slider->isSliderDown()) {
        const QSignalBlocker block(m_slider);
        m_slider->setRange(0, ReadAloudRules::sliderMaximum(m_durationMs));
        m_slider->setValue(ReadAloudRules::sliderValue(m_positionMs, m_durationMs));
    }
    m_playButton->setIcon(AppIcons::icon(m_isPlaying ? "player-pause" : "player-play", QColor(LOOK_TEXT)));
}
