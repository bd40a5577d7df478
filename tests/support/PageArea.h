#pragma once

#include <QRect>
#include <QWidget>

namespace testsupport {

// The part of a page its shown direct children cover, in the page's coordinates: how wide a
// page's content really is, whatever width the page itself was given.
inline QRect shownPart(QWidget* page)
{
    QRect covered;
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->width() > 0)
            covered |= child->geometry();
    return covered;
}

} // namespace testsupport
