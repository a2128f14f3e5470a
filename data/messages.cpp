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

namespace {

// Gives the entry message, which MessageFrom made.
void Keep(ReminderEntry& entry, const std::string& message)
{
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

} // namespace

void SetMessage(ReminderEntry& entry, std::string_view text)
{
    // Made apart first: text may lie in the store, which appending moves.
    Keep(entry, MessageFrom(text));
}

void SetFileMessage(ReminderEntry& entry, std::string_view escaped)
{
    Keep(entry, MessageFromFile(escaped));
}

void ReleaseMessages()
{
    std::string().swap(Store);
}
