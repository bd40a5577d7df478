/*
 * Shared fixture for the network tests. Each test starts from reset app state with a fresh log
 * capture. The server and AI host settings point at an in-process fake server, and the session
 * holds kToken. Client globals are fixed, and a progress overlay records its messages. TearDown
 * waits for any running download, puts back DioManager's, the chat stream's and the speech
 * timeouts and clears the overlay, then resets state again. Outcome and sendRequest wrap one
 * server request so a test can count its callbacks.
 */
#pragma once

#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/net/ChatStreamCall.h"
#include "common/net/DioManager.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "service/speech/SpeechSynthesizer.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/NetWait.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>
#include <memory>

// A fake maker's server and AI platform on 127.0.0.1, a signed-in session, and a log capture
// that also collects the toasts.
class NetTest : public ::testing::Test
{
protected:
    // A known token, so tests can search the log for it.
    static inline const QString kToken = QStringLiteral("tok-4f1c9a-SECRET");

    void SetUp() override
    {
        testenv::resetAppState();
        log = std::make_unique<testsupport::LogCapture>();
        pointAt(server.baseUrl());
        // Replaces only the token and keeps the current user id.
        LoginSession::setCurrent({ kToken, LoginSession::current().userId });
        globals::clientAppVersion = QStringLiteral("1.0.0-test");
        globals::clientDeviceModel = QStringLiteral("Mac OS");
        globals::clientDeviceVersion = QStringLiteral("2.0.0");
        DioManager::getInstance()->setProgressOverlay(
            [this](const QString& text) { progressMessages << text; });
    }

    void TearDown() override
    {
        DioManager* dio = DioManager::getInstance();
        // Restoring timeouts and resetting state waits until no download is still running.
        EXPECT_TRUE(testsupport::waitUntil([dio] { return !dio->isDownloading(); }));
        dio->setProgressOverlay({});
        // Puts back the timeouts a test may have shortened, so its waits do not carry into the
        // next test.
        dio->apiTimeouts = { 65000, 600000, 0, true };
        dio->uploadTimeouts = { 15000, 260000, 0, true };
        dio->downloadTimeouts
            = { 30000, 60000, 0, false, DioManager::kDownloadFloorBytes, DioManager::kDownloadFloorWindowMs };
        ChatStreamCall::timeouts() = {};
        SpeechSynthesizer::timeouts() = {};
        log.reset();
        testenv::resetAppState();
    }

    // Points both the server and the AI platform at this address.
    static void pointAt(const QString& baseUrl)
    {
        AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, baseUrl);
        AppCore::instance().sp().setString(ServiceConfig::kAiHostKey, baseUrl);
    }

    QStringList toasts() const
    {
        QStringList shown;
        for (const QString& message : log->messages()) {
            // Toasts are the captured messages with this exact prefix, returned with the prefix
            // stripped.
            if (message.startsWith(QLatin1String("errrorText:")))
                shown << message.mid(int(strlen("errrorText:")));
        }
        return shown;
    }

    // Replies still alive in the server client (aborted ones are deleted on the next turn).
    static int liveReplies()
    {
        // Aborted replies leave the manager's children only once their DeferredDelete events run,
        // so those are flushed first; otherwise they would still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(DioManager::getInstance()->networkAccessManager()->findChildren<QNetworkReply*>().size());
    }

    testsupport::FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
    QStringList progressMessages;
};

// Counts the callbacks of one request.
struct Outcome
{
    int successes = 0;
    int errors = 0;
    QVariantMap reply;

    int total() const { return successes + errors; }
    auto onSuccess()
    {
        // The callbacks hold a pointer to this Outcome, so it must stay alive until the request
        // has ended.
        return [this](const QVariantMap& received) {
            ++successes;
            reply = received;
        };
    }
    auto onError()
    {
        return [this] { ++errors; };
    }
};

// Sends one request through the server wrapper, waits for its callback and a little longer for
// any second one.
inline Outcome sendRequest(QObject* context, bool post, const QString& path, const QVariantMap& params = {})
{
    Outcome outcome;
    if (post)
        postRequestResponse(context, path, params, outcome.onSuccess(), outcome.onError());
    else
        getRequestResponse(context, path, params, outcome.onSuccess(), outcome.onError());
    // The wait ends on the first callback. waitForQueued then gives a second, duplicate callback
    // time to show up in the counts.
    EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.total() > 0; }));
    testsupport::waitForQueued();
    return outcome;
}
