/*
 * Runs a real backend on loopback and checks over HTTP what it accepts, what it refuses and what
 * it stores. Each fixture test gets its own database, a started server and a client; requests go
 * out through RawClient and come back as Reply values with a status and a JSON body. Time is a
 * number the server reads through its clock option, so tests move it forward instead of sleeping.
 * The server has to start before the client is built, because the client needs its port. One
 * separate test covers the key files on disk and needs no server.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "BackendTestSupport.h"
#include "platform/backend/FileKeyStore.h"
#include "platform/backend/SecretFile.h"

using namespace platform;
using namespace backendtest;
using nlohmann::json;

namespace {

// The server is built with this key, so a token signed under a different one has to fail its
// signature check.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// One backend on loopback with its database in a temporary folder and a clock the test moves.
class BackendServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<SqliteBackendStore>(folder.path() / "backend.db");
        ASSERT_TRUE(store->IsOpen());
        BackendServerOptions options;
        options.titleId = "T1TLE";
        // The oversized case sends a value of 70 * 1024 = 71680 characters against this limit of
        // 65536 bytes.
        options.maxRequestBytes = 64 * 1024;
        options.maxKeysPerRequest = 12;
        // Higher than the limit for one request, so a player can pass it only over several
        // uploads: 12 keys and then 9 new ones make 21.
        options.maxKeysPerPlayer = 20;
        // Requests block the test's thread, so the server reads the time on another one; that is
        // why now is atomic.
        options.clock = [this] { return now.load(); };
        server = std::make_unique<BackendServer>(store, kKey, options);
        ASSERT_GT(server->Start(), 0);
        client = std::make_unique<RawClient>(server->Port());
    }
    // Also runs after a test that has already stopped the server, so a second Stop has to be
    // harmless.
    void TearDown() override { server->Stop(); }

    // Members are destroyed in reverse order: the client and server go first, then the store, and
    // the folder last, once nothing here holds the database open. The clock value also outlives
    // the server that reads it.
    TempFolder folder;
    // Counted in seconds, as the steps of 601 and 12 * 3600 in the expiry test show.
    std::atomic<int64_t> now{1'800'000'000};
    std::shared_ptr<SqliteBackendStore> store;
    std::unique_ptr<BackendServer> server;
    std::unique_ptr<RawClient> client;
};

// Issues a token with fresh, well-formed claims valid for 600 seconds, so that when the key is
// wrong the signature is the one reason left to refuse it.
std::string Forge(const std::string& key, const std::string& account, int64_t now) {
    return TokenSigner(key).Issue(TokenSigner::Claim{"google", account, now, now + 600});
}

// The cases run in table order against one server, with alice and bob signed in beforehand. Their
// lambdas capture the locals by reference, so tokens and sessions must stay alive until the loop
// is done.
TEST_F(BackendServerTest, RefusesWhatItMustWithItsStatusCode) {
    const RawClient::Session alice = client->SignIn("alice");
    const RawClient::Session bob = client->SignIn("bob");
    ASSERT_FALSE(alice.ticket.empty());
    ASSERT_NE(alice.playerId, bob.playerId);
    // Gives bob exactly one key, which the count at the end compares against after all the refused
    // requests.
    ASSERT_EQ(client->Upload(bob, json{{"UserData", "{\"stage\":5}"}}).status, 200);

    std::string tampered = client->Token("alice");
    // Picks a replacement that differs from the present character: an 'x' becomes 'y' and
    // everything else becomes 'x', so the token is changed whatever it held.
    tampered[2] = tampered[2] == 'x' ? 'y' : 'x';
    json manyKeys = json::object();
    // Thirteen keys, one more than maxKeysPerRequest allows.
    for (int i = 0; i < 13; ++i) manyKeys["k" + std::to_string(i)] = "v";

    struct Case {
        const char* name;
        std::function<Reply()> send;
        int status;
        const char* error;
    };
    const std::vector<Case> cases{
        {"token signed with another key",
         [&] { return client->Login(Forge("not the server's key", "bob", now)); }, 401,
         "InvalidIdentityToken"},
        {"token with a changed claim", [&] { return client->Login(tampered); }, 401, "InvalidIdentityToken"},
        {"token of another provider",
         [&] { return client->Login(client->Token("bob", "facebook"), "google"); }, 401,
         "InvalidIdentityToken"},
        {"not a token", [&] { return client->Login("garbage"); }, 401, "InvalidIdentityToken"},
        {"another title", [&] { return client->Login(client->Token("bob"), "google", true, "OTHER"); }, 400,
         "InvalidTitleId"},
        {"unknown account without create",
         [&] { return client->Login(client->Token("carol"), "google", false); }, 404, "AccountNotFound"},
        {"account name with markup",
         [&] {
             return client->Post("/identity/token", json{{"provider", "google"}, {"account", "<b>"}});
         },
         400, "InvalidRequest"},
        {"upload without a session",
         [&] {
             // An empty ticket makes the client leave out the header altogether, which the server
             // reports differently from a ticket it does not know.
             return client->Upload(RawClient::Session{}, json{{"a", "1"}});
         },
         401, "NotAuthenticated"},
        {"upload with an unknown session",
         [&] {
             // This ticket is sent but belongs to no session, hence SessionExpired instead of
             // NotAuthenticated.
             return client->Upload(RawClient::Session{"feed", ""}, json{{"a", "1"}});
         },
         401, "SessionExpired"},
        {"read of another player's data", [&] { return client->Download(alice, bob.playerId); }, 403,
         "NotAuthorized"},
        {"oversized request",
         [&] {
             return client->Upload(alice, json{{"UserData", std::string(70 * 1024, 'x')}});
         },
         413, "RequestTooLarge"},
        {"too many keys in one upload", [&] { return client->Upload(alice, manyKeys); }, 400, "TooManyKeys"},
        {"a value that is not text",
         [&] {
             // The JSON is valid and the key is fine; only the type of the value is wrong.
             return client->Upload(alice, json{{"UserData", 5}});
         },
         400, "InvalidRequest"},
        {"not JSON",
         [&] { return client->Post("/client/user-data/update", std::string("{data"), alice.ticket); }, 400,
         "InvalidRequest"},
    };
    // EXPECT instead of ASSERT lets the remaining cases run after a mismatch, and the name in the
    // message tells which one failed.
    for (const Case& c : cases) {
        const Reply reply = c.send();
        EXPECT_EQ(reply.status, c.status) << c.name;
        // A reply without an error field reads as an empty string and so fails the comparison.
        EXPECT_EQ(reply.body.value("error", std::string()), c.error) << c.name;
    }
    const Reply bobsData = client->Download(bob, bob.playerId);
    ASSERT_EQ(bobsData.status, 200);
    EXPECT_EQ(bobsData.body["data"].size(), 1u) << "nothing refused reached bob's data";
}

TEST_F(BackendServerTest, TokensAndSessionsExpire) {
    const std::string token = client->Token("alice");
    // The token was issued for 600 seconds, so this is one second past its end.
    now += 601;
    EXPECT_EQ(client->Login(token).status, 401) << "an identity token lasts ten minutes";
    const RawClient::Session session = client->SignIn("alice");
    EXPECT_EQ(client->Download(session, session.playerId).status, 200);
    // The clock stood still since the sign-in, so the session is now exactly 43200 seconds old: it
    // must already be refused at the limit, not one second later.
    now += 12 * 3600;
    EXPECT_EQ(client->Download(session, session.playerId).status, 401) << "a session lasts twelve hours";
    const RawClient::Session again = client->SignIn("alice");
    // A new session leads back to the same player; expiry ends the ticket, not the account.
    EXPECT_EQ(again.playerId, session.playerId);
    EXPECT_EQ(client->Post("/client/logout", json::object(), again.ticket).status, 200);
    EXPECT_EQ(client->Download(again, again.playerId).status, 401) << "a logout ends the session";
}

TEST_F(BackendServerTest, LoginCreatesThePlayerOnceAndTheStoreKeepsNoTicket) {
    const Reply first = client->Login(client->Token("alice"));
    const Reply second = client->Login(client->Token("alice"));
    // The provider is named twice, in the token and in the login, because a login whose provider
    // differs from its token's is refused.
    const Reply other = client->Login(client->Token("alice", "facebook"), "facebook");
    ASSERT_EQ(first.status, 200);
    EXPECT_TRUE(first.body["newlyCreated"].get<bool>());
    EXPECT_FALSE(second.body["newlyCreated"].get<bool>());
    EXPECT_EQ(first.body["playFabId"], second.body["playFabId"]);
    EXPECT_NE(first.body["playFabId"], other.body["playFabId"])
        << "each provider's identity is its own player";
    EXPECT_NE(first.body["sessionTicket"], second.body["sessionTicket"]);
    // Stopped before the files are read, so no request is writing to them meanwhile.
    server->Stop();
    std::ifstream db(folder.path() / "backend.db", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(db)), std::istreambuf_iterator<char>());
    // SQLite may keep recent writes in this write-ahead log while the store is open, so the main
    // file alone would prove too little. If there is no log, the text is empty and the search
    // finds nothing.
    std::ifstream wal(folder.path() / "backend.db-wal", std::ios::binary);
    const std::string walBytes((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    for (const auto& ticket :
         {first.body["sessionTicket"].get<std::string>(), second.body["sessionTicket"].get<std::string>()}) {
        EXPECT_EQ(bytes.find(ticket), std::string::npos);
        EXPECT_EQ(walBytes.find(ticket), std::string::npos);
    }
}

TEST_F(BackendServerTest, UploadsCreateOrReplaceAndNeverRemove) {
    const RawClient::Session alice = client->SignIn("alice");
    ASSERT_EQ(client->Upload(alice, json{{"UserData", "one"}, {"ShelfManager", "shelf"}}).status, 200);
    const Reply second = client->Upload(alice, json{{"UserData", "two"}});
    ASSERT_EQ(second.status, 200);
    // The version counts uploads, not keys: the first wrote two keys and this one a single key,
    // which gives 2.
    EXPECT_EQ(second.body["dataVersion"], 2);
    const Reply read = client->Download(alice, alice.playerId);
    ASSERT_EQ(read.status, 200);
    // Comparing the whole object shows both that ShelfManager survived an upload that did not
    // mention it and that no other key appeared.
    EXPECT_EQ(read.body["data"],
              (json{{"ShelfManager", {{"value", "shelf"}}}, {"UserData", {{"value", "two"}}}}));
    EXPECT_EQ(client->Upload(alice, json::object()).status, 200) << "an empty upload is still answered";
}

// The second upload has 10 keys, within the limit of 12 for one request, but 12 stored plus 9 new
// ones would be 21 against the player's limit of 20.
TEST_F(BackendServerTest, AnUploadOverThePlayersKeyLimitStoresNoneOfItsKeys) {
    const RawClient::Session alice = client->SignIn("alice");
    json first = json::object();
    json second = json::object();
    for (int i = 0; i < 12; ++i) first["a" + std::to_string(i)] = "old";
    for (int i = 0; i < 9; ++i) second["b" + std::to_string(i)] = "new";
    // A key that already exists adds nothing to the count, but it would show the value "new" if
    // part of the refused upload had been kept.
    second["a0"] = "new";
    ASSERT_EQ(client->Upload(alice, first).status, 200);
    const Reply refused = client->Upload(alice, second);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["error"], "TooManyKeys");
    const Reply read = client->Download(alice, alice.playerId);
    EXPECT_EQ(read.body["data"].size(), 12u);
    EXPECT_EQ(read.body["data"]["a0"]["value"], "old") << "the refused upload was rolled back whole";
}

TEST(SecretFileTest, KeysAreMadeOnceAndReadableOnlyByTheUser) {
    TempFolder folder;
    FileKeyStore keys(folder.path() / "keys");
    const auto key = keys.GetOrCreateKey("credentials", 32);
    ASSERT_TRUE(key.has_value());
    // The second call must return the stored key; a fresh one would make data protected under the
    // first unreadable.
    EXPECT_EQ(keys.GetOrCreateKey("credentials", 32), key);
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "keys" / "credentials.key").c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A name that would lead out of the key folder yields no key.
    EXPECT_FALSE(keys.GetOrCreateKey("../escape", 32).has_value());
    ::chmod((folder.path() / "keys" / "credentials.key").c_str(), 0644);
    EXPECT_FALSE(keys.GetOrCreateKey("credentials", 32).has_value()) << "a key others can read is refused";
}

}  // namespace

namespace {

TEST_F(BackendServerTest, ParallelUploadsLoseNoWrite) {
    constexpr int kDevices = 12;
    constexpr int kUploads = 6;
    std::vector<std::thread> devices;
    // Each thread writes only the slot of its own index, and both vectors have their full size
    // before the threads start, so no lock is needed.
    std::vector<int> failures(kDevices, 0);
    std::vector<RawClient::Session> sessions(kDevices);
    for (int d = 0; d < kDevices; ++d) {
        // The index is captured by value because the loop changes it while the threads run.
        devices.emplace_back([&, d] {
            // A client of its own for each thread lets the uploads overlap at the server.
            RawClient device(server->Port());
            sessions[d] = device.SignIn("device" + std::to_string(d));
            for (int i = 0; i < kUploads; ++i) {
                // Every upload replaces Shared and adds one new key, so a lost write shows up
                // either as a wrong last value or as a missing key.
                const json data{{"Shared", std::to_string(i)}, {"Upload" + std::to_string(i), "x"}};
                if (device.Upload(sessions[d], data).status != 200) ++failures[d];
            }
        });
    }
    // Joining makes the threads' results visible here before they are read.
    for (auto& device : devices) device.join();
    for (int d = 0; d < kDevices; ++d) {
        EXPECT_EQ(failures[d], 0) << d;
        const Reply read = client->Download(sessions[d], sessions[d].playerId);
        ASSERT_EQ(read.status, 200) << d;
        // Six Upload keys plus Shared make 7, well below the player's limit of 20.
        EXPECT_EQ(read.body["data"].size(), static_cast<size_t>(kUploads + 1)) << d;
        // A device sends its uploads one after another, so the last one, "5", has to win.
        EXPECT_EQ(read.body["data"]["Shared"]["value"], std::to_string(kUploads - 1)) << d;
        EXPECT_EQ(read.body["dataVersion"], kUploads) << d;
    }
}

}  // namespace
