// Split: cuts a text into trimmed tokens at any of a set of delimiter characters, as the settings
// store reads lists of numbers. White space after a delimiter never starts a token, so with " " as
// the delimiter a run of blanks separates like one blank; a trailing delimiter gives no last token.
#pragma once

#include <vector>

#include "platform/Array.h"
#include "platform/List.h"
#include "platform/String.h"

// The tokens of a text; skipEmpty leaves out tokens that are empty after trimming. A null text is empty.
std::vector<CString> SplitTokens(const char* text, const char* delimiters, bool skipEmpty);

// Both empty the output, fill it with the tokens in order and return whether there is any.
bool Split(const char* text, const char* delimiters, CStringArray& tokens, bool skipEmpty);
bool Split(const char* text, const char* delimiters, CStringList& tokens, bool skipEmpty);
