#pragma once
// What the assistant keeps for the whole program run: the key in the system
// key store and the chat client with its conversation. The panel comes and
// goes with the assistant toggle; these stay.
#include "app/assistant/ApiKeyStorage.h"
#include "app/assistant/ChatClient.h"
#include "app/assistant/widgets/KeychainSecretStore.h"

namespace hlm::app::assistant {

struct AssistantServices {
    KeychainSecretStore secrets;
    ApiKeyStorage keys{secrets};
    ChatClient client{keys};
};

}  // namespace hlm::app::assistant
