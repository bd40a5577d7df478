/*
 * Confirms that the GET, POST, download and streaming chat clients all refuse a server whose
 * certificate is self-signed. Every endpoint is pointed at a TLS fake server, so each call must
 * end in its error handler and the server must record no request.
 */
#include "NetTestFixture.h"

#include "common/net/AiChatStream.h"
#include "common/net/Request.h"
#include "service/files/FileService.h"

using testsupport::FakeReply;
using testsupport::FakeServer;
using testsupport::waitUntil;

// Certificates are always verified: a server whose certificate nobody vouches for gets no
// request body, no token, no answer through.
TEST_F(NetTest, EveryClientRefusesAnUntrustedCertificate)
{
    FakeServer tls(FakeServer::Transport::SelfSignedTls);
    tls.on("*", "/api/a", FakeReply::json(QVariantMap { { "result_code", 1 } }));
    tls.on("GET", "/f.bin", FakeReply::bytes("x", "application/octet-stream"));
    tls.on("POST", "/api/paas/v4/chat/completions", FakeReply::stream({ "data: [DONE]\n\n" }));
    pointAt(tls.baseUrl());
    ASSERT_TRUE(tls.baseUrl().startsWith("https://"));

    QObject context;
    int successes = 0, errors = 0;
    const auto success = [&](auto&&...) { ++successes; };
    const auto error = [&] { ++errors; };
    getRequestResponse(&context, "api/a", {}, success, error);
    postRequestResponse(&context, "api/a", { { "captcha", "1" } }, success, error);
    download(&context, tls.url("f.bin"), FileService::getUserBasePath() + "/f.bin", nullptr, success, error);
    subscribe2(&context, {}, {}, success, error);
    // Waits for all four calls to end either way, then for queued events, so a late success would
    // still be counted.
    ASSERT_TRUE(waitUntil([&] { return errors + successes == 4; }, 10000));
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(successes, 0);
    // A count of zero shows that no HTTP request, body or token got past the handshake.
    EXPECT_EQ(tls.requestCount(), 0);
}
