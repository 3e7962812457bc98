#include "platform/bridge/SecretText.h"

#include <string.h>

namespace bridge {

void wipe(std::string& secret) {
    // explicit_bzero is not optimised away as a store to memory about to be freed would be.
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

} // namespace bridge
