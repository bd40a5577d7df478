#include "component/CollectionFollower.h"

#include "service/collection/CollectionChanges.h"

#include <QEvent>
#include <QWidget>

namespace {

ChangeSet merged(ChangeSet a, const ChangeSet& b)
{
    a.collectionRow = a.collectionRow || b.collectionRow;
    a.decks = a.decks || b.decks;
    a.noteTypes = a.noteTypes || b.noteTypes;
    a.options = a.options || b.options;
    a.cards = a.cards || b.cards;
    return a;
}

} // namespace

CollectionFollower::CollectionFollower(QWidget* screen, Refresh refresh, Wants wants)
    : QObject(screen)
    , m_screen(screen)
    , m_refresh(std::move(refresh))
    , m_wants(std::move(wants))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kCoalesceMs);
    connect(&m_timer, &QTimer::timeout, this, &CollectionFollower::refreshIfShown);
    connect(&CollectionChanges::instance(), &CollectionChanges::changed, this, &CollectionFollower::changed);
    screen->installEventFilter(this);
}

void CollectionFollower::changed(const ChangeSet& changes)
{
    if (!changes.any() || (m_wants && !m_wants(changes)))
        return;
    m_pending = merged(m_pending, changes);
    // Not restarted by later changes: a steady stream still refreshes now and then.
    if (!m_timer.isActive())
        m_timer.start();
}

bool CollectionFollower::waitsForShow() const
{
    // Behind another page of a window on screen; a screen in no shown window refreshes at once.
    return m_screen && m_screen->window()->isVisible() && !m_screen->isVisible();
}

void CollectionFollower::refreshIfShown()
{
    if (!m_screen || !m_pending.any() || waitsForShow())
        return;
    catchUp();
}

void CollectionFollower::catchUp()
{
    m_timer.stop();
    if (!m_pending.any())
        return;
    const ChangeSet changes = m_pending;
    m_pending = {};
    if (m_refresh)
        m_refresh(changes);
}

bool CollectionFollower::eventFilter(QObject* watched, QEvent* event)
{
    // Shown again: what changed meanwhile is read before the page is painted.
    if (watched == m_screen && event->type() == QEvent::Show && m_pending.any())
        catchUp();
    return QObject::eventFilter(watched, event);
}
