#include "data/messages.h"

#include <string>

#include "data/message_text.h"

namespace {

// Every text followed by a NUL; a message number is 1 + where its text
// starts.  Grows only: a text that an entry gave up stays until the release.
std::string Store;

} // namespace

std::string_view MessageOf(const ReminderEntry& entry)
{
    if (entry.Message == 0 || entry.Message > Store.size())
        return std::string_view();
    const char* text = Store.data() + entry.Message - 1;
    return std::string_view(text);
}

void SetMessage(ReminderEntry& entry, std::string_view text)
{
    // Kept apart first: text may lie in the store, which appending moves.
    const std::string message = MessageFrom(text);
    if (message == MessageOf(entry))
        return;
    if (message.empty()) {
        entry.Message = 0;
        return;
    }
    entry.Message = uint32_t(Store.size() + 1);
    Store.append(message);
    Store += '\0';
}

void ReleaseMessages()
{
    std::string().swap(Store);
}
