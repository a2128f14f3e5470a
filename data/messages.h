// The messages of the entry table.  Each entry holds the number of its
// message's text in one store beside the table: a record stays 40 bytes
// whatever script its message is in, and 100,000 messages take only the room
// their texts need.  A text is never changed once stored; an entry given new
// text gets a new number (the same text keeps its number), and copies of an
// entry share its text.  The store is emptied with the table
// (ReleaseEntryTable).
#ifndef TQ_DATA_MESSAGES_H
#define TQ_DATA_MESSAGES_H

#include <string_view>

#include "data/entry.h"

// The entry's message (UTF-8, CR LF line breaks), "" for none.  Valid until
// the next SetMessage or the table's release.
std::string_view MessageOf(const ReminderEntry& entry);

// Gives the entry the message text keeps (MessageFrom, data/message_text.h).
void SetMessage(ReminderEntry& entry, std::string_view text);

// Gives the entry the message a value of the file holds (MessageFromFile).
void SetFileMessage(ReminderEntry& entry, std::string_view escaped);

// Empties the store; every entry's message number is void afterwards.
void ReleaseMessages();

#endif
