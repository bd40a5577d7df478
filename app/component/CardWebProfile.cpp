#include "component/CardWebProfile.h"

#include "component/CardSchemeHandler.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

void CardWebProfile::prepareEngine()
{
    registerScheme();
    // Pages of one site share a renderer process; without this every card view (each a page of
    // its own) would start another one.
    static const QByteArray kFlag = QByteArrayLiteral("--process-per-site");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains(kFlag))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? kFlag : flags + ' ' + kFlag);
}

void CardWebProfile::registerScheme()
{
    if (QWebEngineUrlScheme::schemeByName(scheme().toLatin1()).name() == scheme().toLatin1())
        return;
    QWebEngineUrlScheme cardScheme(scheme().toLatin1());
    cardScheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    cardScheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(cardScheme);
}

QWebEngineProfile* CardWebProfile::profile()
{
    // Parented to the application: it must outlive every card page.
    static QWebEngineProfile* profile = [] {
        auto* created = new QWebEngineProfile(QCoreApplication::instance());
        created->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        created->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        created->setSpellCheckEnabled(false);
        created->installUrlSchemeHandler(scheme().toLatin1(), new CardSchemeHandler(created));
        return created;
    }();
    return profile;
}

CardSchemeHandler* CardWebProfile::schemeHandler()
{
    return qobject_cast<CardSchemeHandler*>(const_cast<QWebEngineUrlSchemeHandler*>(
        profile()->urlSchemeHandler(CardWebProfile::scheme().toLatin1())));
}
