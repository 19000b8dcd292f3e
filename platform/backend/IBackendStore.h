#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

// What the backend keeps: players with their identities, sessions, and each player's key-value
// user data. One interface, so a larger deployment can put a networked database behind it. Every
// operation is safe to call from several threads at once.
class IBackendStore {
public:
    struct PlayerLogin {
        std::string playerId;
        bool created = false;
    };
    struct UserData {
        std::map<std::string, std::string> values;
        uint32_t version = 0;
    };
    enum class WriteStatus { Written, TooManyKeys, OverQuota, Failed };
    struct WriteResult {
        WriteStatus status = WriteStatus::Failed;
        uint32_t version = 0;
    };

    virtual ~IBackendStore() = default;

    // The player of a provider identity. When there is none and `create` holds, a player with the id
    // `newPlayerId` is made for it. Nothing when there is none (and none was made) or on failure.
    virtual std::optional<PlayerLogin> FindOrCreatePlayer(const std::string& provider,
                                                          const std::string& subject, bool create,
                                                          const std::string& newPlayerId) = 0;
    // Ties a provider identity to a player; an identity of another player moves only when `force`.
    virtual bool LinkIdentity(const std::string& provider, const std::string& subject,
                              const std::string& playerId, bool force) = 0;

    virtual bool CreateSession(const std::string& ticketHash, const std::string& playerId,
                               int64_t expiresAt) = 0;
    // The player of a session that has not expired at `now`.
    virtual std::optional<std::string> SessionPlayer(const std::string& ticketHash, int64_t now) = 0;
    virtual void DeleteSession(const std::string& ticketHash) = 0;

    // Creates or replaces every given key in one transaction: all of them or none. No key is removed.
    // Refused when the player would hold more than `maxKeys` keys or more than `maxBytes` bytes of
    // keys and values.
    virtual WriteResult WriteUserData(const std::string& playerId,
                                      const std::map<std::string, std::string>& values, size_t maxKeys,
                                      size_t maxBytes) = 0;
    // Every key of the player (none for an unknown player); nothing on failure.
    virtual std::optional<UserData> ReadUserData(const std::string& playerId) = 0;
};

}  // namespace platform
