#pragma once

#include "component/CardWebPage.h"

// The page of the Word viewer. The converted document comes from outside, so the page keeps
// the card pages' confinement (its own origin only, no navigation away, no windows) and its own
// content policy; it gets the viewer's four channels, and every permission it asks for is denied.
class WordWebPage : public CardWebPage
{
    Q_OBJECT
public:
    WordWebPage(std::shared_ptr<CardPageContent> content, QObject* parent = nullptr);

    static QStringList channelNames();

protected:
    // The viewer's "open" control: the program's own dialog (Word files, the interface language,
    // the last folder) instead of the engine's, whose filter is named in English.
    QStringList chooseFiles(
        FileSelectionMode mode, const QStringList& oldFiles, const QStringList& acceptedMimeTypes) override;
};
