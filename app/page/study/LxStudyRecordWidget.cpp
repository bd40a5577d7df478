/*
 * Runs the recording sheet. An AudioRecordFlow owns the recorder, the player and the state of the
 * take, and this widget turns the flow's status into three buttons, a seconds counter and a
 * problem line. Taps go to onCentre, onRight and onLeft, which dispatch on the status to start,
 * stop, play, save or clear. Every action ends in redraw, and so does the flow's own change
 * callback. A one-second timer feeds the flow's tick and a looping animation pulses the centre
 * ring, both only while recording; saving closes the sheet before calling the opener, while
 * clearing calls the opener first.
 */
#include "page/study/LxStudyRecordWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/QtAudioRecorder.h"
#include "service/files/FileService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

// Colours only this file uses.
#define STUDY_RECORD_BORDER "#FFD6D6"

namespace {

QToolButton* sideButton(const QString& name, const QString& icon, const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setIcon(AppIcons::icon(icon, QColor(LOOK_TEXT)));
    button->setIconSize(QSize(26, 26));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(64, 64);
    button->setStyleSheet("QToolButton { font-size: 12pt; color: " LOOK_TEXT "; border: none; }");
    return button;
}

// A blank the size of a side button, shown in its place while there is no recording so the centre
// button does not move.
QWidget* emptySide()
{
    auto* spacer = new QWidget;
    spacer->setFixedSize(64, 64);
    return spacer;
}

}

// Delegates with empty Devices, which the main constructor fills with the system recorder and
// player.
LxStudyRecordWidget::LxStudyRecordWidget(QString recordFileName, std::function<void(const QString& path)> onSaved,
    std::function<void()> onCleared, QWidget* parent)
    : LxStudyRecordWidget(std::move(recordFileName), std::move(onSaved), std::move(onCleared), Devices(), parent)
{
}

LxStudyRecordWidget::LxStudyRecordWidget(QString recordFileName, std::function<void(const QString& path)> onSaved,
    std::function<void()> onCleared, Devices devices, QWidget* parent)
    : QWidget(parent)
    , m_onSaved(std::move(onSaved))
    , m_onCleared(std::move(onCleared))
{
    setObjectName("LxStudyRecordWidget");
    // Only missing devices are defaulted, so a caller can pass one replacement device and keep the
    // other real.
    if (!devices.recorder)
        devices.recorder = std::make_unique<QtAudioRecorder>();
    if (!devices.player)
        devices.player = std::make_unique<QtAudioPlayback>();
    // The flow takes ownership of both devices; the take is kept under the user file path with the
    // given file name.
    m_flow = std::make_unique<AudioRecordFlow>(FileService::getUserFilePath(), std::move(recordFileName),
        std::move(devices.recorder), std::move(devices.player));
    QPointer<LxStudyRecordWidget> self(this);
    // The QPointer keeps a change reported after this widget is gone from calling redraw on a
    // deleted object.
    m_flow->setChangedCallBack([self] {
        if (self)
            self->redraw();
    });

    m_timer = new QTimer(this);
    m_timer->setObjectName("recordTimer");
    // One tick per second; tick advances the flow and stops the timer once the flow is no longer
    // recording.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LxStudyRecordWidget::tick);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    auto* title = new QLabel(changeLangeString("开始录音"));
    title->setObjectName("recordTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 18pt; font-weight: 600; color: " LOOK_TEXT ";");
    column->addWidget(title);
    m_counter = new QLabel;
    m_counter->setObjectName("recordSeconds");
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setStyleSheet("font-size: 16pt; font-weight: 600; color: " LOOK_TEXT_STRONG ";");
    column->addWidget(m_counter);
    m_problem = new QLabel;
    m_problem->setObjectName("recordProblem");
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet("font-size: 11pt; color: " LOOK_RED_SOFT ";");
    m_problem->hide();
    column->addWidget(m_problem);
    column->addStretch(1);

    auto* row = new QHBoxLayout;
    row->setSpacing(36);
    row->addStretch(1);
    // Each side button sits in the row next to its spacer, and redraw shows exactly one of each
    // pair.
    m_left = sideButton("recordClear", "x", changeLangeString("清除"));
    connect(m_left, &QToolButton::clicked, this, &LxStudyRecordWidget::onLeft);
    m_leftSpacer = emptySide();
    row->addWidget(m_left);
    row->addWidget(m_leftSpacer);

    m_centre = new QToolButton;
    m_centre->setObjectName("recordCentre");
    m_centre->setCursor(Qt::PointingHandCursor);
    m_centre->setFocusPolicy(Qt::NoFocus);
    m_centre->setFixedSize(76, 76);
    connect(m_centre, &QToolButton::clicked, this, &LxStudyRecordWidget::onCentre);
    row->addWidget(m_centre);

    m_right = sideButton("recordRight", "player-pause", changeLangeString("暂停"));
    connect(m_right, &QToolButton::clicked, this, &LxStudyRecordWidget::onRight);
    m_rightSpacer = emptySide();
    row->addWidget(m_right);
    row->addWidget(m_rightSpacer);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    // The recording indicator: the centre's ring swells and fades while the microphone runs.
    m_animatcontroller = new QVariantAnimation(this);
    m_animatcontroller->setStartValue(0);
    m_animatcontroller->setEndValue(100);
    m_animatcontroller->setDuration(1200);
    // A loop count of -1 repeats until redraw stops it on leaving the Recording state.
    m_animatcontroller->setLoopCount(-1);
    connect(m_animatcontroller, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The 0 to 100 value maps to a border of 2 to 12 pixels: value 55 gives 2 + 55/10 = 7.
        const int ring = 2 + value.toInt() / 10;
        m_centre->setStyleSheet(QStringLiteral("QToolButton { background: " LOOK_RED_SOFT
                                               "; border-radius: 38px;"
                                               " border: %1px solid " STUDY_RECORD_BORDER "; }")
                                    .arg(ring));
    });

    // The first redraw sets the counter, icons and visibility from the flow's initial status.
    redraw();
}

LxStudyRecordWidget::~LxStudyRecordWidget()
{
    m_timer->stop();
    m_animatcontroller->stop();
}

void LxStudyRecordWidget::tick()
{
    m_flow->tick();
    // The flow ends a recording that takes no sound in.
    if (!m_flow->recording())
        m_timer->stop();
    redraw();
}

void LxStudyRecordWidget::startRecord()
{
    // A missing microphone is reported with a toast; any other failure returns quietly, with no
    // timer and no redraw here.
    switch (m_flow->startRecord()) {
    case AudioRecordFlow::StartResult::NoInput:
        app().toast(changeLangeString("未检测到麦克风，无法录音"));
        return;
    case AudioRecordFlow::StartResult::Failed:
        return;
    case AudioRecordFlow::StartResult::Started:
        break;
    }
    // The timer starts only if the flow is really recording, and only if it is not already
    // running, so a repeated start does not double the ticks.
    if (m_flow->status() == AudioRecordFlow::Recording && !m_timer->isActive())
        m_timer->start();
    redraw();
}

void LxStudyRecordWidget::stopRecord(bool keep)
{
    // The timer stops before the flow does, so no further second is counted. onLeft passes false
    // here when clearing needs no confirmation.
    m_timer->stop();
    m_flow->stopRecord(keep);
    redraw();
}

void LxStudyRecordWidget::playAudio()
{
    m_flow->playAudio();
    redraw();
}

void LxStudyRecordWidget::onCentre()
{
    // Empty starts a take. Recorded and Playing both go to playAudio, whose centre icon shows stop
    // while playing. While recording, the centre does nothing.
    switch (m_flow->status()) {
    case AudioRecordFlow::Empty:
        startRecord();
        break;
    case AudioRecordFlow::Recorded:
    case AudioRecordFlow::Playing:
        playAudio();
        break;
    case AudioRecordFlow::Recording:
        // Recording ends with the right button.
        break;
    }
}

void LxStudyRecordWidget::onRight()
{
    // The right button pauses while recording, which stops and keeps the take, and saves
    // afterwards; Empty and Playing do nothing.
    switch (m_flow->status()) {
    case AudioRecordFlow::Recording:
        stopRecord(true);
        break;
    case AudioRecordFlow::Recorded: {
        // A recording still being completed, or one that cannot be kept (the sheet says why),
        // is not handed over; the sheet stays.
        const QString path = m_flow->savedPath();
        if (path.isEmpty())
            break;
        // The callback is copied before closeSheet, so it can still be called if closing the
        // overlay deletes this widget.
        const auto onSaved = m_onSaved;
        closeSheet();
        if (onSaved)
            onSaved(path);
        break;
    }
    default:
        break;
    }
}

void LxStudyRecordWidget::onLeft()
{
    // When the flow needs no confirmation, the take is simply stopped and discarded; otherwise the
    // user must confirm deleting the file.
    if (!m_flow->clearNeedsConfirmation()) {
        stopRecord(false);
        return;
    }
    QPointer<LxStudyRecordWidget> self(this);
    App::ConfirmOptions options;
    app().confirm(
        this,
        [self] {
            // Nothing happens if the sheet is gone or the flow fails to delete the existing file.
            if (!self || !self->m_flow->clearExisting())
                return;
            // The callback is copied first because it may lead to this widget being deleted.
            const auto onCleared = self->m_onCleared;
            if (onCleared)
                onCleared();
            // The guard is checked again because onCleared may have destroyed the sheet.
            if (!self)
                return;
            self->closeSheet();
            self->redraw();
        },
        changeLangeString("删除已经录制的音频文件之后不能再恢复。"), changeLangeString("确定清除已经录制的音频文件吗？"),
        options);
}

void LxStudyRecordWidget::closeSheet()
{
    // With no enclosing overlay there is nothing to close.
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
}

void LxStudyRecordWidget::redraw()
{
    const AudioRecordFlow::Status status = m_flow->status();
    // The counter shows whole seconds with an S, e.g. 7S.
    m_counter->setText(QString::number(m_flow->seconds()) + QStringLiteral("S"));
    // The side buttons appear in every status but Empty; in Empty the spacers hold their places.
    const bool sides = status != AudioRecordFlow::Empty;
    m_left->setVisible(sides);
    m_leftSpacer->setVisible(!sides);
    m_right->setVisible(sides);
    m_rightSpacer->setVisible(!sides);
    // Save is disabled during playback and while the flow is finishing a take; the centre is also
    // disabled while finishing.
    m_right->setEnabled(status != AudioRecordFlow::Playing && !m_flow->finishing());
    m_centre->setEnabled(!m_flow->finishing());
    // The flow's problem text is passed through the translations, and the line is hidden when the
    // flow has no problem.
    m_problem->setText(m_flow->problem().isEmpty() ? QString() : changeLangeString(m_flow->problem()));
    m_problem->setVisible(!m_flow->problem().isEmpty());
    if (status == AudioRecordFlow::Recording) {
        m_right->setIcon(AppIcons::icon("player-pause", QColor(LOOK_TEXT)));
        m_right->setText(changeLangeString("暂停"));
    } else {
        m_right->setIcon(AppIcons::icon("device-floppy", QColor(LOOK_TEXT)));
        m_right->setText(changeLangeString("保存"));
    }

    QString icon;
    // The default is green with a 34-pixel icon; Recording switches the fill to red, and Recorded
    // and Playing shrink the icon to 30.
    QString fill = QStringLiteral(LOOK_GREEN_LEARNED);
    int iconSize = 34;
    switch (status) {
    case AudioRecordFlow::Empty:
        icon = QStringLiteral("microphone");
        break;
    case AudioRecordFlow::Recording:
        icon = QStringLiteral("microphone");
        fill = QStringLiteral(LOOK_RED_SOFT);
        break;
    case AudioRecordFlow::Recorded:
        icon = QStringLiteral("player-play");
        iconSize = 30;
        break;
    case AudioRecordFlow::Playing:
        icon = QStringLiteral("player-stop");
        iconSize = 30;
        break;
    }
    m_centre->setIcon(AppIcons::icon(icon, Qt::white, AppIcons::Style::Filled));
    m_centre->setIconSize(QSize(iconSize, iconSize));
    // The status is also set as a dynamic property, so style sheets or tests can read it.
    m_centre->setProperty("status", int(status));
    // While recording, the animation owns the centre's style sheet. In every other status the
    // animation is stopped and a fixed style with the fill is applied, which also replaces the
    // last animated ring.
    if (status == AudioRecordFlow::Recording) {
        if (m_animatcontroller->state() != QAbstractAnimation::Running)
            m_animatcontroller->start();
    } else {
        m_animatcontroller->stop();
        m_centre->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border-radius: 38px; border: 2px solid "
                           LOOK_SURFACE "; }")
                .arg(fill));
    }
}
