/*
 * Tests arrays, lists and maps with MFC's interface through their public calls: contents, order,
 * positions, growth, run-time class data and the exceptions raised for bad arguments. Helpers walk
 * a list or map with a POSITION and turn it into a plain vector or string, so that one comparison
 * checks both content and order. Collections of pointers share a fixture whose two objects count
 * their own destruction. Tables of failing calls go through one helper that names the case in a
 * failure.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Array.h"
#include "platform/List.h"
#include "platform/Map.h"
#include "testkit/Testkit.h"

namespace {

// An object that counts its destructions, to show which collections delete their elements.
class CCounted : public CObject {
public:
  // The counter belongs to the caller and must outlive the object, because the destructor writes
  // through this pointer.
  CCounted(int nId, int* pnDestroyed) : m_nId(nId), m_pnDestroyed(pnDestroyed) {}
  ~CCounted() override {
    ++*m_pnDestroyed;
  }
  int m_nId;
  int* m_pnDestroyed;
};

// KEY and VALUE have to be named by the caller, since they can't be deduced from the argument.
// GetNextAssoc sets pos to null after the last entry, which ends the walk; an empty map has a null
// start position and gives an empty vector.
template <class MAP, class KEY, class VALUE>
std::vector<KEY> KeysInOrder(const MAP& map) {
  std::vector<KEY> keys;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    KEY key{};
    VALUE value{};
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

std::vector<std::string> StringKeys(const CMapStringToString& map) {
  std::vector<std::string> keys;
  for (const CString& key : KeysInOrder<CMapStringToString, CString, CString>(map)) keys.push_back(key.str());
  return keys;
}

using Cases = std::vector<std::pair<const char*, std::function<void()>>>;

// Every case raises the invalid-argument exception.
void ExpectInvalidArgument(const Cases& cases) {
  // EXPECT lets the remaining entries run after a failure, and the trace tells which entry it was.
  for (const auto& [name, f] : cases) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(testkit::Catch<CInvalidArgException>(f));
  }
}

// Collections of pointers to two objects; none of them may destroy the objects.
class PointerCollections : public ::testing::Test {
protected:
  // Runs after the test body, whose local collections are gone by then, but before the members
  // below are destroyed. A count above 0 therefore means that a collection deleted an object.
  void TearDown() override { EXPECT_EQ(m_nDestroyed, 0); }
  // Must stay declared before the objects: members are destroyed in reverse order, so the counter
  // is still alive when the two destructors increment it.
  int m_nDestroyed = 0;
  CCounted one{1, &m_nDestroyed};
  CCounted two{2, &m_nDestroyed};
};

template <class LIST>
std::string Joined(const LIST& list) {
  std::string s;
  for (POSITION pos = list.GetHeadPosition(); pos;) s += list.GetNext(pos).str();
  return s;
}

} // namespace

TEST(CArray, SizeGrowthInsertionAndRemoval) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetUpperBound(), -1);
  a.SetSize(3, 16);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[0] + a[1] + a[2], 0);  // new elements are zero
  a[1] = 7;
  a.SetAt(2, 9);
  EXPECT_EQ(a.Add(11), 3);
  a.InsertAt(0, 5, 2);     // 5 5 0 7 9 11
  a.InsertAt(8, 1);        // beyond the end: grows, 0 at 6 and 7
  ASSERT_EQ(a.GetSize(), 9);
  EXPECT_EQ(a[8], 1);
  EXPECT_EQ(a[6], 0);
  a.RemoveAt(1, 2);        // 5 7 9 11 0 0 1
  std::vector<int> got(a.GetData(), a.GetData() + a.GetSize());
  EXPECT_EQ(got, (std::vector<int>{5, 7, 9, 11, 0, 0, 1}));
  a.ElementAt(0) = 4;
  EXPECT_EQ(a.GetAt(0), 4);
  a.SetSize(2);
  a.FreeExtra();
  EXPECT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a[1], 7);

  CArray<int, int> b;
  b.Add(1);
  EXPECT_EQ(b.Append(a), 1);
  EXPECT_EQ(b.GetSize(), 3);
  EXPECT_EQ(b[2], 7);
  // The source must be read as it was before the insertion. The whole 1 4 7 goes in after the
  // first 1, and the old 4 7 moves from indexes 1 and 2 to 4 and 5.
  b.InsertAt(1, &b);       // an array into itself: 1 1 4 7 4 7
  EXPECT_EQ(b.GetSize(), 6);
  EXPECT_EQ(b[3], 7);
  EXPECT_EQ(b[5], 7);
  a.Copy(b);
  EXPECT_EQ(a.GetSize(), 6);
  a.RemoveAll();
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, AddingItsOwnElementSurvivesReallocation) {
  CStringArray a;
  a.Add("first element, long enough to live on the heap");
  // The string must be copied before the old buffer is freed, or the new element would be read
  // from released memory.
  for (int i = 0; i < 100; ++i) a.Add(a[0]);  // the argument lives in the buffer that moves
  EXPECT_EQ(a.GetSize(), 101);
  EXPECT_EQ(a[100], a[0]);
  // Insertion has a second hazard: moving the elements up by three can disturb the one the
  // argument refers to. Index 2 is the last copy inserted, index 3 the former first element.
  a.InsertAt(0, a[50], 3);
  EXPECT_EQ(a[2], a[3]);
}

TEST(CArray, HoldsValuesOfAnyTypeAndCopiesThem) {
  // GetData must point at separate bool objects, which storage packed into bits, as in
  // std::vector<bool>, can't provide.
  CArray<bool, bool> flags;
  flags.SetSize(10);
  flags[3] = true;
  EXPECT_TRUE(flags.GetData()[3]);
  EXPECT_FALSE(flags[4]);

  CStringArray a;
  CString s("abc");
  a.Add(s);
  s = "changed";
  EXPECT_EQ(a[0], "abc");
  CStringArray b;
  b.Copy(a);
  b[0] = "other";
  EXPECT_EQ(a[0], "abc");
}

TEST(CArray, BadIndexesRaiseInvalidArgument) {
  CDWordArray a;
  a.SetSize(3);
  const CDWordArray& ca = a;
  // With size 3 the valid indexes are 0 to 2. Removing two elements from index 2 would end at 4,
  // past the size. Append refuses its own array, although InsertAt accepts it.
  ExpectInvalidArgument({
      {"GetAt -1", [&] { ca.GetAt(-1); }},
      {"GetAt size", [&] { ca.GetAt(3); }},
      {"SetAt size", [&] { a.SetAt(3, 1); }},
      {"ElementAt -1", [&] { a.ElementAt(-1); }},
      {"operator[] size", [&] { a[3]; }},
      {"const operator[] -1", [&] { ca[-1]; }},
      {"RemoveAt size", [&] { a.RemoveAt(3); }},
      {"RemoveAt -1", [&] { a.RemoveAt(-1); }},
      {"RemoveAt past the end", [&] { a.RemoveAt(2, 2); }},
      {"InsertAt -1", [&] { a.InsertAt(-1, 1); }},
      {"SetSize -1", [&] { a.SetSize(-1); }},
      {"SetAtGrow -1", [&] { a.SetAtGrow(-1, 1); }},
      {"Append itself", [&] { a.Append(a); }},
  });
  EXPECT_EQ(a.GetSize(), 3);
}

TEST_F(PointerCollections, CObArrayHoldsPointersAndNeverDeletesThem) {
  CTypedPtrArray<CObArray, CCounted*> a;
  a.Add(&one);
  a.Add(&two);
  a.Add(&one);
  EXPECT_EQ(a.GetAt(2), &one);
  EXPECT_EQ(a[1]->m_nId, 2);
  a[1] = &one;  // the reference is the stored pointer
  EXPECT_EQ(a.GetAt(1), &one);
  a.RemoveAt(0);
  a.RemoveAll();
}

TEST(Collections, RunTimeClassesAndSchemas) {
  const std::vector<std::pair<CRuntimeClass*, bool>> classes = {
      {RUNTIME_CLASS(CObArray), true},       {RUNTIME_CLASS(CStringArray), true},
      {RUNTIME_CLASS(CDWordArray), true},    {RUNTIME_CLASS(CWordArray), true},
      {RUNTIME_CLASS(CByteArray), true},     {RUNTIME_CLASS(CObList), true},
      {RUNTIME_CLASS(CStringList), true},    {RUNTIME_CLASS(CMapStringToOb), true},
      {RUNTIME_CLASS(CMapWordToOb), true},   {RUNTIME_CLASS(CMapStringToString), true},
      {RUNTIME_CLASS(CPtrArray), false},     {RUNTIME_CLASS(CUIntArray), false},
      {RUNTIME_CLASS(CPtrList), false},      {RUNTIME_CLASS(CMapPtrToPtr), false},
      {RUNTIME_CLASS(CMapStringToPtr), false}, {RUNTIME_CLASS(CMapWordToPtr), false},
      {RUNTIME_CLASS(CMapPtrToWord), false},
  };
  for (const auto& [rc, bSerial] : classes) {
    SCOPED_TRACE(rc->m_lpszClassName);
    EXPECT_EQ(rc->GetBaseClass(), RUNTIME_CLASS(CObject));
    EXPECT_EQ(rc->IsSerializable(), bSerial);
    // The unique_ptr owns what CreateObject returns. It is null for classes with run-time
    // information only, so the object is used just in the serialisable branch.
    std::unique_ptr<CObject> created(CRuntimeClass::CreateObject(rc->m_lpszClassName));
    EXPECT_EQ(created != nullptr, bSerial);
    if (bSerial) {
      EXPECT_EQ(rc->m_wSchema, 0u);
      EXPECT_EQ(created->GetRuntimeClass(), rc);
    }
  }
}

TEST(CList, OrderAndPositions) {
  CStringList list;
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail("b");
  list.AddTail("c");
  list.AddHead("a");
  // The position belongs to the element c and not to an index: insertions on both sides leave it
  // valid, and FindIndex(3) gives it back below.
  POSITION posC = list.Find("c");
  ASSERT_NE(posC, nullptr);
  list.InsertBefore(posC, "x");
  list.InsertAfter(posC, "d");
  list.InsertAfter(nullptr, "e");  // null: at the tail
  EXPECT_EQ(Joined(list), "abxcde");
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.GetHead(), "a");
  EXPECT_EQ(list.GetTail(), "e");

  std::string backwards;
  for (POSITION pos = list.GetTailPosition(); pos;) backwards += list.GetPrev(pos).str();
  EXPECT_EQ(backwards, "edcxba");

  EXPECT_EQ(list.FindIndex(3), posC);
  EXPECT_EQ(list.FindIndex(6), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  EXPECT_EQ(list.Find("a", list.GetHeadPosition()), nullptr);  // searches after the start

  // Removing the current element while iterating, the MFC way.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // GetNext has to move pos on before the removal, since RemoveAt makes the position it is given
    // unusable. By then pos already refers to the next element, or is null at the tail.
    POSITION cur = pos;
    if (list.GetNext(pos) == "x") list.RemoveAt(cur);
  }
  list.SetAt(list.FindIndex(0), "A");
  EXPECT_EQ(list.RemoveHead(), "A");
  EXPECT_EQ(list.RemoveTail(), "e");
  EXPECT_EQ(Joined(list), "bcd");

  // Only the elements present at the start may be copied; a walk until the tail would keep meeting
  // its own additions. The count goes from 3 to 6, then to 12.
  list.AddTail(&list);  // a list onto itself doubles once
  EXPECT_EQ(Joined(list), "bcdbcd");
  list.AddHead(&list);
  EXPECT_EQ(list.GetCount(), 12);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(CList, NullPositionsAndEmptyListsRaiseInvalidArgument) {
  // The list stays empty throughout, so the head and tail calls have nothing to work on. Null is
  // refused here, whereas InsertAfter takes it to mean the tail.
  CList<int, int> list;
  ExpectInvalidArgument({
      {"GetHead", [&] { list.GetHead(); }},
      {"GetTail", [&] { list.GetTail(); }},
      {"RemoveHead", [&] { list.RemoveHead(); }},
      {"RemoveTail", [&] { list.RemoveTail(); }},
      {"GetNext null", [&] { POSITION pos = nullptr; list.GetNext(pos); }},
      {"GetPrev null", [&] { POSITION pos = nullptr; list.GetPrev(pos); }},
      {"GetAt null", [&] { list.GetAt(nullptr); }},
      {"SetAt null", [&] { list.SetAt(nullptr, 1); }},
      {"RemoveAt null", [&] { list.RemoveAt(nullptr); }},
  });
}

TEST_F(PointerCollections, CObListHoldsPointersAndNeverDeletesThem) {
  CTypedPtrList<CObList, CCounted*> list;
  list.AddTail(&one);
  list.AddHead(&two);
  EXPECT_EQ(list.GetHead()->m_nId, 2);
  POSITION pos = list.GetHeadPosition();
  list.GetNext(pos);
  EXPECT_EQ(list.GetAt(pos), &one);
  EXPECT_EQ(list.Find(&one), pos);
}

// Expected orders follow MFC's rule: bucket = hash % 17, buckets in order, newest first in a bucket.
TEST(CMap, StringKeysComeInMfcOrder) {
  // Hashes: "a" 97 and "r" 114 share bucket 12; "b" 98 and "s" 115 share bucket 13;
  // "ab" = 97*33 + 98 = 3299 lies in bucket 1.
  CMapStringToString map;
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  for (const char* key : {"a", "r", "b", "s", "ab"}) map.SetAt(key, CString(key) + "!");
  EXPECT_EQ(StringKeys(map), (std::vector<std::string>{"ab", "r", "a", "s", "b"}));

  map.RemoveKey("r");
  map["r"] = "again";  // back to the head of bucket 12
  EXPECT_EQ(StringKeys(map), (std::vector<std::string>{"ab", "r", "a", "s", "b"}));
  map.RemoveKey("a");
  // Using a missing key with operator[] inserts it with an empty value, so bucket 12 changes from
  // r, a to a, r.
  map["a"];
  EXPECT_EQ(StringKeys(map), (std::vector<std::string>{"ab", "a", "r", "s", "b"}));

  // Seven buckets: "a" 97 % 7 = 6, "r" 114 % 7 = 2, "b" 0, "s" 3, "ab" 3299 % 7 = 2.
  map.InitHashTable(7);  // rehashes what is there
  // After the rehash only count and content are checked; the order in seven buckets is checked on
  // a map filled from empty.
  EXPECT_EQ(map.GetCount(), 5);
  CString value;
  ASSERT_TRUE(map.Lookup("s", value));
  EXPECT_EQ(value, "s!");
  CMapStringToString fresh;
  fresh.InitHashTable(7);
  for (const char* key : {"a", "r", "b", "s", "ab"}) fresh.SetAt(key, key);
  EXPECT_EQ(StringKeys(fresh), (std::vector<std::string>{"b", "ab", "r", "s", "a"}));
}

TEST(CMap, StringHashTakesCharactersAsSigned) {
  // 0xE9 is -23 as a signed char: (-23)*33 + 't' (116) = -643, that is 2^32 - 643.
  EXPECT_EQ(HashString("\xE9t"), 4294966653u);
  // Both forms of key must hash alike, or an entry stored through one could not be found through
  // the other.
  EXPECT_EQ(HashKey<LPCSTR>("ab"), 3299u);
  EXPECT_EQ(HashKey<const CString&>(CString("ab")), 3299u);
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([] { HashString(nullptr); }));
}

TEST(CMap, WordAndPointerKeysHashByTheirValueShiftedRightByFour) {
  // 0x10 >> 4 = 1, 0x20 >> 4 = 2, 0x120 >> 4 = 18 (bucket 1), 5 >> 4 = 0, 0x11 >> 4 = 1.
  CMapWordToPtr map;
  // Bucket 1 receives 0x10, 0x120 and 0x11 in this order and lists them backwards, after 5 in
  // bucket 0 and before 0x20 in bucket 2.
  for (WORD key : {0x10, 0x20, 0x120, 5, 0x11}) map.SetAt(key, nullptr);
  EXPECT_EQ((KeysInOrder<CMapWordToPtr, WORD, void*>(map)), (std::vector<WORD>{5, 0x11, 0x120, 0x10, 0x20}));

  // The made-up address is only hashed, not dereferenced. The DWORD below needs an unsigned shift,
  // which brings in zeros at the top.
  EXPECT_EQ(HashKey<void*>(reinterpret_cast<void*>(0x1230)), 0x123u);
  EXPECT_EQ(HashKey<DWORD>(0xFFFFFFF0u), 0x0FFFFFFFu);
}

TEST(CMap, LookupSetRemoveAndCount) {
  CMap<CString, LPCSTR, DWORD, DWORD> ids;
  EXPECT_TRUE(ids.IsEmpty());
  EXPECT_EQ(ids.GetStartPosition(), nullptr);
  DWORD id = 0;
  EXPECT_FALSE(ids.Lookup("Al", id));
  EXPECT_FALSE(ids.RemoveKey("Al"));  // before any table exists
  ids.SetAt("Al", 101);
  ids.SetAt("Cu", 102);
  ids["Al"] = 103;  // replaces
  EXPECT_EQ(ids.GetCount(), 2);
  ASSERT_TRUE(ids.Lookup("Al", id));
  EXPECT_EQ(id, 103u);
  EXPECT_FALSE(ids.Lookup("al", id));  // case-sensitive
  EXPECT_EQ(ids["Ti"], 0u);  // added, value-initialised
  EXPECT_EQ(ids.GetCount(), 3);
  EXPECT_TRUE(ids.RemoveKey("Cu"));
  EXPECT_FALSE(ids.RemoveKey("Cu"));
  EXPECT_EQ(ids.GetCount(), 2);
  ids.RemoveAll();
  EXPECT_TRUE(ids.IsEmpty());
  EXPECT_EQ(ids.GetHashTableSize(), 17u);

  POSITION pos = nullptr;
  CString key;
  // A null position means that a walk has ended, so it can't be advanced again.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { ids.GetNextAssoc(pos, key, id); }));
  pos = BEFORE_START_POSITION;  // on an empty map
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { ids.GetNextAssoc(pos, key, id); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { ids.InitHashTable(0); }));
}

TEST_F(PointerCollections, CTypedPtrMapTypedAccessAndNoDeletion) {
  CTypedPtrMap<CMapStringToOb, CString, CCounted*> map(10);
  map.SetAt("one", &one);
  map["two"] = &two;
  CCounted* found = nullptr;
  ASSERT_TRUE(map.Lookup("two", found));
  EXPECT_EQ(found->m_nId, 2);
  EXPECT_FALSE(map.Lookup("three", found));
  EXPECT_EQ(found, &two);  // untouched when missing
  int nSum = 0;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    CCounted* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    nSum += value->m_nId;
  }
  EXPECT_EQ(nSum, 3);
  // Removes the entry but must leave the object alive, which the fixture checks in TearDown.
  EXPECT_TRUE(map.RemoveKey("one"));

  CTypedPtrMap<CMapPtrToPtr, CObject*, CObject*> objects;
  objects.SetAt(&one, &two);
  CObject* value = nullptr;
  ASSERT_TRUE(objects.Lookup(&one, value));
  EXPECT_EQ(value, &two);
}
