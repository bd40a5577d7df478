#pragma once

#include "component/CardWebPage.h"

// The page of the picture cover editor: the card pages' confinement (its own origin, only the
// files at the top of its folder, no navigation away, no windows) with the cover editor's
// channels instead of the card's.
class ImageCoverWebPage : public CardWebPage
{
    Q_OBJECT
public:
    ImageCoverWebPage(std::shared_ptr<CardPageContent> content, QObject* parent = nullptr);

    static QStringList channelNames();
};
