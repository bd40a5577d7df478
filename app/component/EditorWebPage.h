#pragma once

#include "component/CardWebPage.h"

// The page of the card editor. Field HTML comes from imported and shared decks, so the page
// keeps the card pages' confinement (its own origin only, no navigation away, no windows) and
// its own content policy; it gets the editor's channels instead of the card's, and every
// permission it asks for (camera, microphone, location, ...) is denied.
class EditorWebPage : public CardWebPage
{
    Q_OBJECT
public:
    EditorWebPage(std::shared_ptr<CardPageContent> content, QObject* parent = nullptr);

    static QStringList channelNames();
};
