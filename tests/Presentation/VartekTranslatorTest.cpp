/*
 * Runs VartekTranslator against an HTTP server on the loopback address, whose handler chooses each
 * reply and which records the targets it was asked for. A test first points the translator at the
 * server with UseServer, then starts a translation whose callback writes into an Outcome.
 * Asynchronous calls need RunUntil to step frames before that result appears, while blocking calls
 * have it on return. The recorded targets then show what was sent, in which order, and that
 * refused input sent nothing.
 */
#include "Game/Presentation/VartekTranslator.h"
#include "Engine/Platform/Http.h"
#include "Game/Presentation/LocalizeText.h"
#include "LocalisationFixture.h"
#include "LoopbackHttpServer.h"
#include <chrono>
#include <thread>

using nlohmann::json;
using Reply = LoopbackHttpServer::Reply;

namespace {

// The first element lists the segments, and each segment begins with its translated piece. "Hola "
// and "mundo" join to "Hola mundo"; the third segment has null in that place and must add nothing.
const char* kGoodReply =
    R"([[["Hola ","Hello ",null,null,10],["mundo","world",null,null,10],[null,null,"o-la"]],null,"en"])";

// Value of one query key of a request target ("" when absent).
std::string QueryValue(const std::string& target, const std::string& key) {
    const size_t q = target.find('?');
    if (q == std::string::npos) return "";
    // Walks the pairs between '&' signs and returns the first whose key matches. For
    // "/t?sl=en&tl=es" and key "tl" it skips "sl=en" and returns "es". The value stays
    // percent-encoded, so tests can check the escaping itself.
    size_t pos = q + 1;
    while (pos <= target.size()) {
        // The last pair has no '&' after it; find then gives npos, which is cut to the end of the
        // target. The next pos lies past the end and stops the loop.
        const size_t amp = std::min(target.find('&', pos), target.size());
        const std::string pair = target.substr(pos, amp - pos);
        // Matching from position 0 with the '=' included keeps key "t" from matching "tl=es".
        if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
        pos = amp + 1;
    }
    return "";
}

class VartekTranslatorTest : public LocalisationTest {
protected:
    // Call this before translating. The overall timeout is a parameter so that the case of a
    // silent server can fail in 300 ms instead of 3 seconds.
    void UseServer(const LoopbackHttpServer& server, long timeoutMs = 3000) {
        VartekTranslator::Settings s;
        s.scheme = "http";
        s.host = "127.0.0.1";
        s.port = server.port();
        s.connectTimeoutMs = 1000;
        s.timeoutMs = timeoutMs;
        VartekTranslator::UseSettings(s);
    }

    // Keeps "never called back" apart from "called back with a failure", which success alone could
    // not show.
    struct Outcome {
        bool called = false;
        bool success = false;
        std::string text;
        std::thread::id thread;
    };
    // The callback holds a reference, so the Outcome must live until the callback has run. Each
    // call overwrites all four fields, including the thread it ran on.
    VartekTranslator::Callback Into(Outcome& out) {
        return [&out](bool ok, const std::string& text) {
            out = {true, ok, text, std::this_thread::get_id()};
        };
    }
    // Steps frames until `done` or a few seconds pass.
    static bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            RunFrames(1);
            // The short pause leaves time for the request and the server to make progress between
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a result that came in the last frame still counts when the time has
        // run out.
        return done();
    }
};

TEST_F(VartekTranslatorTest, AsyncTranslationCallsBackOnTheMainThreadFromTheFrameLoop) {
    LoopbackHttpServer server([](const std::string&) { return Reply{200, kGoodReply}; });
    UseServer(server);
    Outcome out;
    VartekTranslator::TranslateText(Language::en, Language::es, "Hello world", Into(out));
    EXPECT_FALSE(out.called); // not before a frame hands it back
    ASSERT_TRUE(RunUntil([&] { return out.called; }));
    EXPECT_TRUE(out.success);
    EXPECT_EQ(out.text, "Hola mundo");
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    EXPECT_EQ(engine::Http::Pending(), 0);

    // One call makes one request, and the space in the text is sent as %20.
    ASSERT_EQ(server.targets().size(), 1u);
    EXPECT_EQ(server.targets()[0], "/translate_a/single?client=gtx&sl=en&tl=es&dt=t&q=Hello%20world");
}

TEST_F(VartekTranslatorTest, FailedRequestsReportFailureAndLogTheError) {
    struct Case {
        const char* name;
        Reply reply;
        long timeoutMs;
    };
    // Four of the cases answer with status 200 and a body of the wrong shape, so a good status
    // alone must not count as success. The last one sets the reply's hang flag and shortens the
    // timeout.
    const Case cases[] = {
        {"server error", {500, R"({"error":"busy"})"}, 3000},
        {"not found", {404, ""}, 3000},
        {"malformed body", {200, "[[[\"Hola\""}, 3000},
        {"not an array", {200, R"({"sentences":[]})"}, 3000},
        {"no segments", {200, "[[]]"}, 3000},
        {"segment not a list", {200, R"([["Hola"]])"}, 3000},
        {"no answer", {200, "", true}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const std::string&) { return c.reply; });
        UseServer(server, c.timeoutMs);
        // The log keeps growing across the cases, so each one compares with its own starting
        // count: one failure, exactly one more error.
        const int errorsBefore = log.Count(engine::Debug::Level::Error);
        Outcome out;
        VartekTranslator::TranslateText(Language::en, Language::fr, "Hello", Into(out),
                                        VartekTranslator::Mode::Blocking);
        EXPECT_TRUE(out.called);
        EXPECT_FALSE(out.success);
        EXPECT_EQ(out.text, "");
        EXPECT_EQ(log.Count(engine::Debug::Level::Error), errorsBefore + 1);
        // A server that never answers is left by the request's own timeout, not by the server.
        if (c.reply.hang) {
            // The two counters are read only after the hang is over; they tell which side ended
            // it.
            server.WaitForHangToEnd();
            EXPECT_EQ(server.clientGaveUp(), 1);
            EXPECT_EQ(server.serverEndedHang(), 0);
        }
    }
}

TEST_F(VartekTranslatorTest, NoServerOrNoHostFailsCleanly) {
    int port = 0;
    {
        LoopbackHttpServer gone([](const std::string&) { return Reply{}; });
        // Keeps only the port number. The server is destroyed at the end of the block, so the
        // request below finds no listener there.
        port = gone.port();
    }
    VartekTranslator::Settings s;
    s.scheme = "http";
    s.host = "127.0.0.1";
    s.port = port;
    VartekTranslator::UseSettings(s);
    Outcome out;
    VartekTranslator::TranslateText(Language::en, Language::de, "Hello", Into(out));
    ASSERT_TRUE(RunUntil([&] { return out.called; }));
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(log.Has(engine::Debug::Level::Error, "Translation request failed"));

    VartekTranslator::UseSettings(VartekTranslator::Settings{}); // shipped default: no host
    // Clears the earlier result; otherwise the old called flag would satisfy the check below. With
    // no host the callback runs inside the call, so no frames are stepped.
    out = {};
    VartekTranslator::TranslateText(Language::en, Language::de, "Hello", Into(out));
    EXPECT_TRUE(out.called);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(log.Has(engine::Debug::Level::Error, "Translation is off"));
}

TEST_F(VartekTranslatorTest, HostileTextIsEscapedAndHostileCodesOrHostsAreRefused) {
    LoopbackHttpServer server([](const std::string&) { return Reply{200, kGoodReply}; });
    UseServer(server);
    Outcome out;
    // The text ends in "&tl=ru", which would add a second target language if it were sent
    // unescaped.
    VartekTranslator::TranslateTextAsync("en", "ja", "Tom & Jerry=1#x?/+%\n\xC3\xA9&tl=ru", Into(out),
                                         VartekTranslator::Mode::Blocking);
    EXPECT_TRUE(out.success);
    ASSERT_EQ(server.targets().size(), 1u);
    const std::string target = server.targets()[0];
    // Every reserved character becomes a percent code, and é becomes its two UTF-8 bytes, %C3%A9.
    // The trailing "&tl=ru" therefore stays inside q.
    EXPECT_EQ(QueryValue(target, "q"), "Tom%20%26%20Jerry%3D1%23x%3F%2F%2B%25%0A%C3%A9%26tl%3Dru");
    EXPECT_EQ(QueryValue(target, "tl"), "ja");

    // Each code is tried as source and then as target. Upper case, empty and unknown codes are
    // refused like those carrying extra URL or header text, and the callback reports it before the
    // call returns.
    for (const char* code : {"en&tl=ru", "es#", "../x", "EN", "", "xx", "ja\r\nHost: evil"}) {
        out = {};
        VartekTranslator::TranslateTextAsync(code, "es", "Hello", Into(out));
        EXPECT_TRUE(out.called && !out.success) << code;
        out = {};
        VartekTranslator::TranslateTextAsync("en", code, "Hello", Into(out));
        EXPECT_TRUE(out.called && !out.success) << code;
    }
    // A host must be a bare name: a path, a user part or a port inside it gives no URL.
    // "example.com" is well formed but is refused with plain http.
    for (const char* host :
         {"127.0.0.1/evil?x=", "user@127.0.0.1", "127.0.0.1:80", "example.com", ".local"}) {
        VartekTranslator::Settings s;
        s.scheme = "http";
        s.host = host;
        s.port = server.port();
        EXPECT_FALSE(VartekTranslator::BuildRequestUrl(s, "en", "es", "Hello")) << host;
    }
    EXPECT_EQ(server.targets().size(), 1u); // nothing refused ever reached the network
}

TEST_F(VartekTranslatorTest, HttpAllowsPlainHttpOnlyToLoopback) {
    EXPECT_TRUE(engine::Http::IsLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(engine::Http::IsLoopbackHost("LOCALHOST"));
    EXPECT_TRUE(engine::Http::IsLoopbackHost("[::1]"));
    // Beginning with a loopback address is not enough, as this is an ordinary host name.
    EXPECT_FALSE(engine::Http::IsLoopbackHost("127.0.0.1.example.com"));
    EXPECT_FALSE(engine::Http::IsLoopbackHost("128.0.0.1"));
    for (const char* url :
         {"http://example.invalid/", "ftp://127.0.0.1/", "file:///etc/passwd", "not a url"}) {
        const engine::HttpResponse res = engine::Http::Get({url});
        EXPECT_FALSE(res.completed) << url;
        EXPECT_FALSE(res.error.empty()) << url;
    }
}

TEST_F(VartekTranslatorTest, TranslateAllFillsEveryLanguageOneRequestAfterTheOther) {
    // Answers "<target>:<text>" so each entry shows which request filled it; Russian fails.
    LoopbackHttpServer server([](const std::string& target) {
        const std::string tl = QueryValue(target, "tl");
        if (tl == "ru") return Reply{503, ""};
        // Builds the smallest reply with the expected nesting, such as [[["es:Hi"]]] for Spanish.
        return Reply{200, json::array({json::array({json::array({tl + ":Hi"})})}).dump()};
    });
    UseServer(server);
    engine::GameObject* label = engine::BuildObject(
        EmptyScene(),
        {{"name", "Label"}, {"components", {{{"type", "Text"}, {"text", "Hi"}}, {{"type", "LocalizeText"}}}}},
        nullptr);
    auto* loc = label->GetComponent<LocalizeText>();
    bool done = false;
    loc->TranslateAll([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));

    ASSERT_EQ(loc->LocalSettings.size(), static_cast<size_t>(kLanguageCount));
    // Entries stand in enum order, and the failed language keeps its place with an empty text
    // instead of being left out.
    for (int i = 0; i < kLanguageCount; ++i) {
        const LocalizeString& s = loc->LocalSettings[static_cast<size_t>(i)];
        EXPECT_EQ(static_cast<int>(s.Language), i);
        const std::string code = LanguageCode(s.Language);
        EXPECT_EQ(s.Text, code == "ru" ? "" : code + ":Hi");
    }
    const auto targets = server.targets();
    // There is one request per language, English included, and their order matches the enum.
    ASSERT_EQ(targets.size(), static_cast<size_t>(kLanguageCount));
    for (int i = 0; i < kLanguageCount; ++i)
        EXPECT_EQ(QueryValue(targets[static_cast<size_t>(i)], "tl"), LanguageCode(static_cast<Language>(i)));

    // The failed language shows the base text; a translated one shows its entry.
    ChangeLanguage(Language::ru);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Hi");
    ChangeLanguage(Language::tr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "tr:Hi");
    // Index 8 is Turkish because the table keeps the enum order.
    EXPECT_EQ(loc->ToTableJson()["LocalSettings"][8]["Text"], "tr:Hi");
}

} // namespace
