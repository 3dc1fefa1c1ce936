/*
 * Cuts a text into trimmed tokens in one scanning loop, SplitTokens, whose result both Split
 * overloads copy into the caller's container.
 */
#include "krshared/spectrum/Split.h"

std::vector<CString> SplitTokens(const char* text, const char* delimiters, bool skipEmpty) {
  std::vector<CString> tokens;
  CString rest(text);
  for (int p; (p = rest.FindOneOf(delimiters)) >= 0;) {
    CString token = rest.Left(p).Trim();
    if (!(skipEmpty && token.IsEmpty())) tokens.push_back(token);
    // With "," as the delimiter, "1,,2" gives "1", an empty token unless skipEmpty is set, and
    // "2".
    rest = rest.Mid(p + 1).Trim();
    if (rest.IsEmpty()) return tokens;  // the text ended with a delimiter
  }
  rest.Trim();
  // An empty text without skipEmpty yields one empty token, so Split returns true for it.
  if (!(skipEmpty && rest.IsEmpty())) tokens.push_back(rest);
  return tokens;
}

bool Split(const char* text, const char* delimiters, CStringArray& tokens, bool skipEmpty) {
  tokens.RemoveAll();
  for (const CString& token : SplitTokens(text, delimiters, skipEmpty)) tokens.Add(token);
  return !tokens.IsEmpty();
}

bool Split(const char* text, const char* delimiters, CStringList& tokens, bool skipEmpty) {
  tokens.RemoveAll();
  for (const CString& token : SplitTokens(text, delimiters, skipEmpty)) tokens.AddTail(token);
  return !tokens.IsEmpty();
}
