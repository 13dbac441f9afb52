// The play-by-e-mail passwords. A side's password travels inside the game
// files that both players exchange, so it is never kept in clear: the nine
// password places of the side's TPlayer hold three random salt bytes and the
// first six bytes of a deliberately slow, salted hash (Argon2id) of the text.
#pragma once

#include <string>

#include "engine/globals.h"

namespace talvar {

// Only the first nine characters of a typed password count.
inline constexpr std::size_t kPasswordChars = 9;

// Stores the hash of the first nine characters of `text` in the side's
// record under a fresh salt. False (the record unchanged) when the hash
// could not be computed.
bool StorePassword(TPlayer& player, const std::string& text);

// True when the first nine characters of `text` are the stored password.
bool PasswordMatches(const TPlayer& player, const std::string& text);

// Has side's player choose a password with confirmation, stores it and makes
// the side the viewing side. False when the player cancelled (nothing is
// stored and the viewing side stays).
bool SetPassword(Word side);

// Asks side's player for the password; on a match the side becomes the
// viewing side. False for a wrong password or a cancelled dialog.
bool CheckPassword(Word side);

}  // namespace talvar
