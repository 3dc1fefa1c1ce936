/*
 * Runs one table of cases through Split() for an array and for a list, so both overloads must
 * agree on trimming, runs of blanks, empty tokens and a null text. The overloaded helpers hide how
 * the two collections differ, which lets a single template check both.
 */
#include <string>
#include <vector>

#include "krshared/spectrum/Split.h"
#include "testkit/Testkit.h"

namespace {

struct SplitCase {
  const char* text;
  const char* delimiters;
  bool skipEmpty;
  std::vector<const char*> tokens;
};

const SplitCase kCases[] = {
    {"a, b,,c", ",", false, {"a", "b", "", "c"}},
    {"a, b,,c", ",", true, {"a", "b", "c"}},
    {"a,b,", ",", false, {"a", "b"}},           // a trailing delimiter gives no last token
    {"", ",", false, {""}},
    {"", ",", true, {}},
    {"  single  ", ",", false, {"single"}},
    {"1   2 \t3", " ", false, {"1", "2", "3"}},  // runs of blanks separate like one
    {" ,x", ",", false, {"", "x"}},
    {" ,x", ",", true, {"x"}},
    {"1;2,3", ";,", false, {"1", "2", "3"}},    // any of the delimiter characters
    {"a,b", "", false, {"a,b"}},
    {nullptr, ",", false, {""}},
};

std::vector<std::string> Tokens(const CStringArray& a) {
  std::vector<std::string> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i].str());
  return v;
}

std::vector<std::string> Tokens(const CStringList& l) {
  std::vector<std::string> v;
  // GetNext() returns the current string and moves pos on; pos becomes null after the last one.
  for (POSITION pos = l.GetHeadPosition(); pos;) v.push_back(l.GetNext(pos).str());
  return v;
}

void AddStale(CStringArray& a) { a.Add("stale"); }
void AddStale(CStringList& l) { l.AddTail("stale"); }

template <class Collection>
void CheckAll() {
  for (const SplitCase& c : kCases) {
    Collection out;
    AddStale(out);  // the output is emptied first
    const bool any = Split(c.text, c.delimiters, out, c.skipEmpty);
    const std::vector<std::string> expected(c.tokens.begin(), c.tokens.end());
    EXPECT_EQ(Tokens(out), expected) << '"' << (c.text ? c.text : "(null)") << "\" skip " << c.skipEmpty;
    // The result tells whether there is any token: an empty text gives one empty token and true,
    // but false when empty tokens are skipped.
    EXPECT_EQ(any, !expected.empty());
  }
}

} // namespace

TEST(Split, IntoAnArray) { CheckAll<CStringArray>(); }
TEST(Split, IntoAList) { CheckAll<CStringList>(); }
