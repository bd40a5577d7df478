#pragma once

#include "component/CardWebPage.h"

#include <functional>

// The page of the Word viewer. The converted document comes from outside, so the page keeps
// the card pages' confinement (its own origin only, no navigation away, no windows) and its own
// content policy; it gets the viewer's four channels, and every permission it asks for is denied.
class WordWebPage : public CardWebPage
{
    Q_OBJECT
public:
    WordWebPage(std::shared_ptr<CardPageContent> content, QObject* parent = nullptr);

    static QStringList channelNames();

    // The page's own open button: the document is picked here and handed on, since it must be
    // looked at before the page reads it (never read by the page straight from the disk).
    std::function<void(const QString& path)> documentChosen;

protected:
    QStringList chooseFiles(
        FileSelectionMode mode, const QStringList& oldFiles, const QStringList& acceptedMimeTypes) override;
};
