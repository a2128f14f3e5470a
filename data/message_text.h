// A message's line breaks, in memory and in the settings file.  In memory
// every line break is CR LF; the file keeps each message on its one line,
// every line break written as backslash and "n".
#ifndef TQ_DATA_MESSAGE_TEXT_H
#define TQ_DATA_MESSAGE_TEXT_H

// The form for the file: a line break (CR LF, or a CR or an LF on its own)
// becomes backslash and "n".  Writes at most size - 1 characters; a message
// in which every break is CR LF keeps its length.
void EscapeMessage(const char* message, char* out, int size);

// The form in memory: every backslash and "n" becomes CR LF.
void UnescapeMessage(char* message);

// Makes every line break of a message typed or pasted into a dialog CR LF,
// as the file gives it back, within the message's size - 1 characters (a
// break that does not fit whole is left out with what follows).
void NormalizeLineBreaks(char* message, int size);

#endif
