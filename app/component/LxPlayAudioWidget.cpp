#include "component/LxPlayAudioWidget.h"

#include "service/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"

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
    read();
}

void LxPlayAudioWidget::read()
{
    if (m_readText.isEmpty())
        return;
    m_readRequests.append({ m_readText, m_voiceId });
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
