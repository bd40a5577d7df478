#pragma once

#include <QString>

class CardSchemeHandler;
class QWebEngineProfile;

// The browser profile of card pages: kept in memory only (nothing a card stores survives the
// run), separate from the profile of the in-app web pages, and serving the card scheme.
class CardWebProfile
{
public:
    // Registers the card scheme with the web engine; must run before QApplication exists.
    static void registerScheme();
    static QString scheme() { return QStringLiteral("brilo-card"); }

    static QWebEngineProfile* profile();
    static CardSchemeHandler* schemeHandler();
};
