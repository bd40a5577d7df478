/*
 * Checks how the web view widget turns a typed address into the URL it loads, and that a page
 * shown in it cannot get its own text into the log through the getToken channel. The second test
 * serves a page from a fake server, pushes the widget onto a navigator, and then closes it with
 * its back button.
 */
#include "App.h"
#include "LxWebViewWidget.h"
#include "component/Navigator.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

TEST(LxWebViewWidget, OnlyWebAddressesLoadUnchangedOthersGetHttpsInFront)
{
    // Each pair is a typed address and the URL it must become. A scheme in capitals still counts,
    // and an address without a scheme gets https in front.
    const std::pair<const char*, const char*> cases[] = {
        { "www.brilo.app/agreement.html", "https://www.brilo.app/agreement.html" },
        { "https://www.brilo.app/a", "https://www.brilo.app/a" },
        { "http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x" },
        { "HTTPS://www.brilo.app/a", "https://www.brilo.app/a" },
        // "http" elsewhere in the text does not make it a web address.
        { "brilo.app/redirect?to=http", "https://brilo.app/redirect?to=http" },
    };
    for (const auto& [address, url] : cases)
        EXPECT_EQ(LxWebViewWidget::urlFor(address).toString(), QString(url)) << address;

    // A local file or a script never opens in the page that carries the token channel.
    for (const char* address : { "file:///etc/passwd?http", "javascript:alert('http')", "data:text/html,http" }) {
        const QUrl url = LxWebViewWidget::urlFor(address);
        // Either no loadable URL or an https one: the file, javascript and data schemes are never
        // kept.
        EXPECT_TRUE(!url.isValid() || url.scheme() == "https") << address << " gave " << url.toString().toStdString();
    }
}

TEST(LxWebViewWidget, PageMessagesOnGetTokenAreOnlyLoggedAndBackClosesThePage)
{
    testsupport::FakeServer server;
    // The script retries every 50 ms until window.getToken exists, then posts its text once.
    server.on("GET", "/page.html",
        testsupport::FakeReply::bytes("<html><body>hi<script>"
                                      // The channel objects arrive a moment after the page's own script runs.
                                      "(function send(){ if (window.getToken) window.getToken.postMessage('secret-from-page');"
                                      " else setTimeout(send, 50); })();"
                                      "</script></body></html>",
            "text/html"));
    testsupport::LogCapture log;
    QWidget window;
    window.resize(800, 600);
    auto* navigator = new Navigator(&window);
    navigator->resize(800, 600);
    // A blank page sits under the web view, so the web view is pushed on top of another page.
    navigator->push(new QWidget);
    window.show();
    auto* page = new LxWebViewWidget(server.url("/page.html"));
    app().routerPush(navigator, page);
    // GetAPPToken123 in the log shows the message reached the widget. The text the page sent must
    // not appear there.
    EXPECT_TRUE(testsupport::waitUntil([&] { return log.contains("GetAPPToken123"); }, 60000));
    EXPECT_FALSE(log.contains("secret-from-page"));

    // QPointer becomes null only when the widget is deleted, so the wait proves the back button
    // destroyed the page rather than only hiding it.
    QPointer<LxWebViewWidget> alive(page);
    page->findChild<QPushButton*>("webBack")->click();
    EXPECT_TRUE(testsupport::waitUntil([&] { return alive.isNull(); }));
}
