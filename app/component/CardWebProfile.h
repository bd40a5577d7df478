#pragma once

#include <QString>

class CardSchemeHandler;
class QWebEngineProfile;

// The browser profile of card pages: kept in memory only (nothing a card stores survives the
// run), separate from the profile of the in-app web pages, and serving the card scheme.
// Every card page has an origin of its own (a host under siteDomain()), and all of them are
// one site: the engine runs them in one shared renderer process instead of one per view.
class CardWebProfile
{
public:
    // Registers the card scheme and asks the engine for one renderer per site; must run before
    // QApplication exists.
    static void prepareEngine();
    static void registerScheme();
    static QString scheme() { return QStringLiteral("brilo-card"); }
    // The registrable domain every card page's host lies under ("view7.cards.arpa").
    static QString siteDomain() { return QStringLiteral("cards.arpa"); }

    static QWebEngineProfile* profile();
    static CardSchemeHandler* schemeHandler();
};
