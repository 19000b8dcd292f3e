#pragma once

#include <string>

// The claims of the collection screens. Each checks again that its item or chest is still
// claimable before it pays, so a second tap (or a stale view) pays nothing: the rewards go to the
// player with the source "collection", the claim is recorded, the badges are checked again and the
// reward popup shows what was paid.
namespace CollectionClaims {

inline constexpr const char* SOURCE = "collection";

// An item whose count is reached and whose reward is not claimed; false (nothing done) otherwise.
bool ClaimItem(const std::string& itemId);
// A set whose items are all ready and whose chest is not claimed; false (nothing done) otherwise.
bool ClaimChest(const std::string& setId);

}  // namespace CollectionClaims
