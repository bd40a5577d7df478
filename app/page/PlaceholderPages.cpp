// Constructors of the pages that are still plain placeholders.
#include "common/Translations.h"
#include "page/resource/LxHomeDecksPushWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shared body of the placeholder constructors. It names the page after its class, so it can be
// found with `findChild`, and adds the "coming soon" content.
template <typename Page> void comingSoon(Page* page, const char* name)
{
    page->setObjectName(QString::fromLatin1(name));
    page->addComingSoon();
}

} // namespace

// The page title is the deck map's "name" value; the rest of the deck model is not used.
LxHomeDecksPushWidget::LxHomeDecksPushWidget(const DecksModel& deckModel, QWidget* parent)
    : PlaceholderPage(deckModel.deckMap.value("name").toString(), parent)
{
    comingSoon(this, "LxHomeDecksPushWidget");
}

// Defines an importer page constructor. It accepts a callback but discards it, and the stringized
// class name becomes the object name, e.g. `IMPORTER_PAGE(Foo, "…")` gives the object name "Foo".
#define IMPORTER_PAGE(Class, title)                                                                        \
    Class::Class(std::function<void()>, QWidget* parent)                                                   \
        : PlaceholderPage(changeLangeString(title), parent)                                                \
    {                                                                                                      \
        comingSoon(this, #Class);                                                                          \
    }

