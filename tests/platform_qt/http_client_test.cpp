#include <QByteArray>

#include "platform/qt/qt_http_client.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/testing.h"

namespace vantrace {
namespace {

using namespace std::chrono_literals;
using Connection = LoopbackServer::Connection;

/// As "deflate" means it in HTTP: Qt puts the length in front.
std::string packed(const std::string& text) {
    return qCompress(QByteArray::fromStdString(text), 9).mid(4).toStdString();
}

class HttpClientTest : public ::testing::Test {
  protected:
    /// What the server says depends on what is asked.
    static void answer(const HttpServer::Request& request, Connection& connection) {
        const std::string ok = "HTTP/1.1 200 OK\r\n";
        const std::string deflated = "Content-Encoding: deflate\r\n";
        const std::map<std::string, std::string> answers{
            {"/file", httpAnswer("200 OK", "content")},
            {"/packed", httpAnswer("200 OK", packed("content"), deflated)},
            {"/proxy-redirect", httpAnswer("305 Use Proxy", "", "Location: /file\r\n")},
            {"/silent", ""},
            {"/nothing", ""},
            {"/reset-at-once", ""},
            {"/cut-status", "HTTP/1.1 20"},
            {"/garbage", "this is no HTTP\r\n\r\n"},
            {"/stops", ok + "Content-Length: 1000\r\n\r\nbegins"},
            {"/half", ok + "Content-Length: 1000\r\n\r\nonly this"},
            {"/reset", ok + "Content-Length: 1000\r\n\r\nonly this"},
            {"/half-chunked", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n"},
            {"/drips", ok + "Content-Length: 100000\r\n\r\n"},
            {"/large", ok + "\r\n"},
            {"/said-large", ok + "Content-Length: 99999999999\r\n\r\nx"}};
        const std::string& target = request.target;
        if (const auto known = answers.find(target); known != answers.end()) {
            if (!known->second.empty()) connection.write(known->second);
        } else if (target.starts_with("/status/")) {
            connection.write(httpAnswer(target.substr(8) + " Some Words", "an error page"));
        } else if (target.starts_with("/to/")) {
            const std::string location = "Location: " + target.substr(4) + "\r\n";
            connection.write(httpAnswer("301 Moved Permanently", "moved", location));
        } else if (target == "/bomb") {
            connection.write(httpAnswer("200 OK", packed(std::string(20'000'000, '0')), deflated));
        } else {
            connection.write(httpAnswer("200 OK", request.head));
        }
        // And what it does then.
        if (target == "/silent" || target == "/stops" || target == "/said-large") connection.hang();
        if (target.starts_with("/reset")) connection.reset();
        while (target == "/drips" && connection.write(".")) connection.pause(50ms);
        while (target == "/large" && connection.write(std::string(65536, 'x'))) continue;
    }

    HttpAnswer get(const std::string& url, std::optional<HttpProxy> proxy = std::nullopt) {
        return client.get({url, folder.path() / "body", std::move(proxy)});
    }
    HttpAnswer getHere(const std::string& target) { return get(server.url(target)); }
    std::string body() const { return folder.read("body"); }

    TemporaryFolder folder;
    HttpServer server{answer};
    QtHttpClient client{"Vantrace/1.2.3", {1000ms, 3000ms, 1'000'000}};
};

TEST_F(HttpClientTest, ABodyLandsInTheFileWhole) {
    const HttpAnswer answer = getHere("/file");
    EXPECT_EQ(answer.failure, HttpFailure::none) << answer.text;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.text, "OK");
    EXPECT_TRUE(answer.mayHaveArrived);
    EXPECT_EQ(body(), "content");
    EXPECT_EQ(getHere("/packed").failure, HttpFailure::none);
    EXPECT_EQ(body(), "content");
    getHere("/echo");
    EXPECT_NE(body().find("User-Agent: Vantrace/1.2.3\r\n"), std::string::npos) << body();
}

TEST_F(HttpClientTest, AnyStatusIsAnAnswerWithItsWordsAndBody) {
    for (const int status : {403, 404, 407, 410, 418, 429, 500, 503, 599}) {
        const HttpAnswer answer = getHere("/status/" + std::to_string(status));
        EXPECT_EQ(answer.failure, HttpFailure::none) << status << answer.text;
        EXPECT_EQ(answer.status, status);
        EXPECT_TRUE(answer.mayHaveArrived);
        EXPECT_EQ(answer.text, "Some Words");
        EXPECT_EQ(body(), "an error page");
    }
    EXPECT_EQ(getHere("/status/304").status, 304);
    EXPECT_EQ(getHere("/status/204").status, 204);
}

TEST_F(HttpClientTest, RedirectsAreToldAndNotFollowed) {
    const HttpAnswer within = getHere("/to//file?x");
    EXPECT_EQ(within.failure, HttpFailure::none);
    EXPECT_EQ(within.status, 301);
    EXPECT_EQ(within.location, server.url("/file?x"));
    EXPECT_EQ(body(), "moved");
    EXPECT_EQ(getHere("/to/ftp://else.example/x").location, "ftp://else.example/x");
    EXPECT_EQ(getHere("/to/http://me:secret@else.example/x").location, "http://else.example/x");
    EXPECT_EQ(getHere("/proxy-redirect").location, "") << "305";
    EXPECT_EQ(getHere("/file").location, "");
    EXPECT_EQ(server.requests().size(), 5U);
}

TEST_F(HttpClientTest, AnAddressIsAskedOnceHoweverTheServerBreaksOff) {
    // Over a new connection and over one that served before.
    for (const bool isUsed : {false, true}) {
        for (const std::string target : {"/nothing", "/reset", "/cut-status", "/reset-at-once", "/half"}) {
            QtHttpClient fresh("Vantrace/1", {1000ms, 3000ms, 1'000'000});
            if (isUsed) fresh.get({server.url("/file"), folder.path() / "body", {}});
            const std::size_t before = server.requests().size();
            const HttpAnswer answer = fresh.get({server.url(target), folder.path() / "body", {}});
            EXPECT_EQ(answer.failure, HttpFailure::closed) << target << ": " << answer.text;
            EXPECT_TRUE(answer.mayHaveArrived) << target;
            EXPECT_NE(answer.text, "") << target;
            EXPECT_EQ(server.requests().size() - before, 1U) << target;
        }
    }
    for (const std::string target : {"/half-chunked", "/garbage"}) {
        const HttpAnswer answer = getHere(target);
        EXPECT_NE(answer.failure, HttpFailure::none) << target;
        EXPECT_NE(answer.text, "") << target;
    }
    EXPECT_EQ(getHere("/file").failure, HttpFailure::none) << "the next one is well";
}

TEST_F(HttpClientTest, AProxyIsToldWhoAsksWhenItWantsToKnow) {
    // "me:secret" in base 64.
    const HttpServer guarded([](const HttpServer::Request& request, Connection& connection) {
        const bool isKnown = request.head.find("Basic bWU6c2VjcmV0") != std::string::npos;
        connection.write(isKnown ? httpAnswer("200 OK", "content")
                                 : httpAnswer("407 Proxy Authentication Required", "",
                                              "Proxy-Authenticate: Basic realm=\"x\"\r\n"));
    });
    const HttpAnswer answer =
        get("http://nobody.invalid/page", HttpProxy{"127.0.0.1", guarded.port(), "me", "secret"});
    EXPECT_EQ(answer.failure, HttpFailure::none) << answer.text;
    EXPECT_EQ(body(), "content");
    EXPECT_EQ(get("http://nobody.invalid/", HttpProxy{"127.0.0.1", guarded.port(), "me", "wrong"}).failure,
              HttpFailure::proxy);
    EXPECT_FALSE(
        get("http://nobody.invalid/", HttpProxy{"127.0.0.1", guarded.port(), "", ""}).mayHaveArrived);
}

TEST_F(HttpClientTest, AServerThatKeepsWaitingIsLeft) {
    for (const std::string target : {"/silent", "/stops", "/drips"}) {
        const auto start = std::chrono::steady_clock::now();
        const HttpAnswer answer = getHere(target);
        EXPECT_EQ(answer.failure, HttpFailure::tooSlow) << target;
        EXPECT_TRUE(answer.mayHaveArrived) << target;
        EXPECT_GE(answer.took, 900ms) << target;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << target;
    }
}

TEST_F(HttpClientTest, ABodyBeyondTheLimitIsLeftEarly) {
    // On a busy machine unpacking takes its time.
    QtHttpClient patient("Vantrace/1", {20s, 30s, 1'000'000});
    for (const std::string target : {"/large", "/said-large", "/bomb"}) {
        const HttpAnswer answer = patient.get({server.url(target), folder.path() / "body", {}});
        EXPECT_EQ(answer.failure, HttpFailure::tooLarge) << target << ": " << answer.text;
        EXPECT_LE(body().size(), 1'000'000U) << target;
    }
}

TEST_F(HttpClientTest, WhatCantBeAskedNeverArrives) {
    for (const std::string url :
         {"", "x", "ftp://127.0.0.1/x", "http://", "http:///x", "file:///etc/passwd"}) {
        const HttpAnswer answer = get(url);
        EXPECT_EQ(answer.failure, HttpFailure::address) << url;
        EXPECT_FALSE(answer.mayHaveArrived);
    }
    EXPECT_EQ(get("http://nobody.invalid/").failure, HttpFailure::hostName);
    std::uint16_t closed = 0;
    {
        const LoopbackServer gone([](Connection&) {});
        closed = gone.port();
    }
    const HttpAnswer refused = get("http://127.0.0.1:" + std::to_string(closed) + "/x");
    EXPECT_EQ(refused.failure, HttpFailure::refused);
    EXPECT_FALSE(refused.mayHaveArrived);
    EXPECT_NE(refused.text, "");
    EXPECT_EQ(client.get({server.url("/file"), folder.path() / "no" / "body", {}}).failure,
              HttpFailure::file);
}

TEST_F(HttpClientTest, AProxyIsAskedInTheServersPlace) {
    const HttpProxy proxy{"127.0.0.1", server.port(), "", ""};
    const HttpServer silent([](const HttpServer::Request&, Connection&) {});
    const HttpAnswer answer = get("http://nobody.invalid/page", proxy);
    EXPECT_EQ(answer.failure, HttpFailure::none) << answer.text;
    EXPECT_EQ(server.requests().back().target, "http://nobody.invalid/page");
    EXPECT_EQ(server.requests().back().head.find("Proxy-Authorization"), std::string::npos);
    const HttpAnswer gone = get(server.url("/file"), HttpProxy{"127.0.0.1", 1, "", ""});
    EXPECT_EQ(gone.failure, HttpFailure::proxy) << gone.text;
    EXPECT_EQ(gone.text, "The proxy 127.0.0.1 takes no connection");
    EXPECT_FALSE(gone.mayHaveArrived);
    EXPECT_EQ(get(server.url("/file"), HttpProxy{"nobody.invalid", 1, "", ""}).text,
              "The proxy nobody.invalid wasn't found");
    // One that breaks off may have passed the request on.
    EXPECT_TRUE(
        get("http://nobody.invalid/page", HttpProxy{"127.0.0.1", silent.port(), "", ""}).mayHaveArrived);
    EXPECT_EQ(getHere("/file").failure, HttpFailure::none) << "and the next one goes without";
}

}  // namespace
}  // namespace vantrace
