/*
 * Installs an event filter on a page that, on each resize or show, widens its layout's side
 * margins so that the content stays at most kReadableWidth wide and centred.
 */
#include "component/ReadableColumn.h"

#include "component/AppLook.h"

#include <QEvent>
#include <QVariant>
#include <algorithm>
#include <QLayout>
#include <QWidget>

namespace {

class ReadableMargins : public QObject {
public:
    ReadableMargins(QWidget* page, QLayout* layout)
        : QObject(page)
        , m_page(page)
        , m_layout(layout)
    {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            apply();
        return false;
    }

private:
    void apply()
    {
        // A page whose layout was replaced after installation is left alone.
        if (m_page->layout() != m_layout)
            return;
        // The margins the page set itself, without the room added here before.
        const QMargins now = m_layout->contentsMargins();
        const QMargins base(now.left() - m_side, now.top(), now.right() - m_side, now.bottom());
        const int room = m_page->width() - base.left() - base.right();
        // Half the surplus goes to each side, and zero when the page is narrower: with base
        // margins of 16 and a page 2 × kReadableWidth + 32 wide, room is 2 × kReadableWidth and
        // each side gets kReadableWidth / 2 extra.
        m_side = std::max(0, room - AppLook::kReadableWidth) / 2;
        const QMargins wanted(base.left() + m_side, base.top(), base.right() + m_side, base.bottom());
        if (now != wanted)
            m_layout->setContentsMargins(wanted);
    }

    QWidget* m_page;
    QLayout* m_layout;
    int m_side = 0;
};

} // namespace

namespace AppLook {

void keepPageReadable(QWidget* page)
{
    // The property marks a page that already has the filter, so a second call adds no second
    // filter.
    if (!page || !page->layout() || page->property("keepsReadable").toBool())
        return;
    page->setProperty("keepsReadable", true);
    new ReadableMargins(page, page->layout());
}

} // namespace AppLook
