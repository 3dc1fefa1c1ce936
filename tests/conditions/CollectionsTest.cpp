/*
 * Checks the condition containers and the helpers that free, map or swap their elements. The
 * containers hold plain pointers, so each test settles ownership itself: conditions kept by a
 * unique_ptr are only lent to a container, while objects made with new or read from an archive are
 * freed through DeallocateAndRemoveAll or RemoveAndDelete. The archive tests write entries with
 * fixtures::Store and read the bytes back with fixtures::Load. CCounted makes destruction
 * countable, and deleting twice or not at all is left to the sanitizer run.
 */
#include <memory>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "krshared/conditions/CollectionHelpers.h"
#include "krshared/conditions/ConditionArray.h"
#include "krshared/conditions/ConditionMap.h"

namespace {

std::vector<std::string> AsVector(const CStringArray& names) {
  std::vector<std::string> v;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) v.push_back(names[i].str());
  return v;
}

// Without a regular filter name the condition is listed as "No Filter". The caller owns the result
// and must outlive any container that is given get().
std::unique_ptr<CCondition> Named(const char* name, const char* regular = nullptr) {
  auto c = std::make_unique<CCondition>(regular);
  c->m_strName = name;
  return c;
}

// An object that counts how many of its kind are alive.
class CCounted : public CObject {
public:
  CCounted() { ++s_nAlive; }
  ~CCounted() override { --s_nAlive; }
  static int s_nAlive;
};
// Shared by the tests of this process. They compare it with absolute numbers such as 4 and 1, so a
// test has to bring it back to 0 before it ends.
int CCounted::s_nAlive = 0;

} // namespace

TEST(ConditionArrayNames, InArrayOrderWithoutTheExcludedName) {
  const auto a = Named("Low Za"), b = Named("Low Zb", "Cellulose"), c = Named("Mid Za", "Pd Thin");
  CConditionArray array;
  // Added out of alphabetical order, so that the expected lists tell array order from sorted
  // order.
  array.Add(b.get());
  array.Add(a.get());
  array.Add(c.get());

  CStringArray names;
  // An entry left from before must vanish: the call empties the list before it fills it.
  names.Add("stale");
  array.GetConditionNames(names, nullptr);
  EXPECT_EQ(AsVector(names), (std::vector<std::string>{"Low Zb", "Low Za", "Mid Za"}));
  array.GetConditionNames(names, "Low Za");
  EXPECT_EQ(AsVector(names), (std::vector<std::string>{"Low Zb", "Mid Za"}));
  array.GetConditionNames(names, "low za");  // case-sensitive
  EXPECT_EQ(names.GetSize(), 3);
  array.GetFilterNames(names, nullptr);
  EXPECT_EQ(AsVector(names), (std::vector<std::string>{"Cellulose", "No Filter", "Pd Thin"}));
  // The placeholder for a missing filter can be excluded like a real filter name.
  array.GetFilterNames(names, "No Filter");
  EXPECT_EQ(AsVector(names), (std::vector<std::string>{"Cellulose", "Pd Thin"}));

  struct Bare : CFilterNameInterface {};  // the interface alone lists nothing
  names.Add("stale");
  Bare().GetFilterNames(names, nullptr);
  EXPECT_EQ(names.GetSize(), 0);
}

TEST(ConditionMapNames, InIterationOrderFromTheConditionsNotTheKeys) {
  const auto a = Named("Low Za"), b = Named("Low Zb", "Cellulose"), c = Named("High Za", "Cu Thin");
  CConditionMap map;
  map.SetAt("No Filter", a.get());
  map.SetAt("Cellulose", b.get());
  map.SetAt("Cu Thin", c.get());

  // The order of a hash map is not specified, so the expected list is taken from a walk over the
  // same map instead of being written out.
  std::vector<std::string> byIteration;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    CCondition* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    byIteration.push_back(value->m_strName.str());
  }
  CStringArray names;
  map.GetConditionNames(names, nullptr);
  EXPECT_EQ(AsVector(names), byIteration);
  map.GetConditionNames(names, "Low Zb");
  EXPECT_EQ(names.GetSize(), 2);
  map.GetFilterNames(names, "Cu Thin");
  EXPECT_EQ(names.GetSize(), 2);
  map.GetConditionNames(names, "Cellulose");  // a key, not a condition name: nothing excluded
  EXPECT_EQ(names.GetSize(), 3);

  EXPECT_EQ(map.GetCondition("Cellulose"), b.get());
  EXPECT_EQ(map.GetCondition("cellulose"), nullptr);
}

TEST(ConditionCollections, Equality) {
  const auto a = Named("A", "Al"), a2 = Named("A", "Al"), b = Named("B");
  CConditionArray x, y;
  x.Add(a.get());
  x.Add(nullptr);
  y.Add(a2.get());
  y.Add(nullptr);
  EXPECT_TRUE(x == y);  // equal conditions, not the same objects
  // A null element equals only another null, so putting a condition in its place makes the arrays
  // differ. After the RemoveAt below it is the sizes, 2 and 1, that differ.
  y[1] = b.get();
  EXPECT_FALSE(x == y);
  y.RemoveAt(1);
  EXPECT_FALSE(x == y);

  CConditionMap m, n;
  m.SetAt("A", a.get());
  m.SetAt("None", nullptr);
  // Filled in the opposite order to m: equality must not depend on the order of insertion.
  n.SetAt("None", nullptr);
  n.SetAt("A", a2.get());
  EXPECT_TRUE(m == n);
  n.SetAt("A", b.get());
  EXPECT_FALSE(m == n);
  n.RemoveKey("A");
  n.SetAt("a", a2.get());  // keys are case-sensitive
  EXPECT_FALSE(m == n);
  n.RemoveKey("a");
  EXPECT_FALSE(m == n);
}

TEST(ConditionCollections, RemoveAndDelete) {
  CConditionMap map;
  // release() leaves the map entry as the only holder, so RemoveAndDelete has to destroy this
  // condition.
  map.SetAt("Gone", Named("Gone").release());
  auto kept = Named("Kept");
  map.SetAt("Kept", kept.get());
  EXPECT_EQ(map.RemoveAndDelete("Absent"), nullptr);
  EXPECT_EQ(map.GetCount(), 2);
  // The returned pointer only tells that the key was found. Its object is gone by now, so it may
  // be compared with null but not dereferenced.
  EXPECT_NE(map.RemoveAndDelete("Gone"), nullptr);  // destroyed; the leak check sees it otherwise
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.GetCondition("Gone"), nullptr);
  EXPECT_EQ(map.GetCondition("Kept")->m_strName, "Kept");
  // Drops the entry without deleting, because `kept` still owns the condition.
  map.RemoveAll();
}

TEST(CollectionHelpers, DeallocateAndRemoveAllOverNestedMaps) {
  auto* inner = new CMapStringToOb;
  inner->SetAt("one", new CCounted);
  // A null value has to be passed over, both in the recursion and in the delete.
  inner->SetAt("none", nullptr);
  auto* byWord = new CMapWordToOb;
  byWord->SetAt(7, new CCounted);
  byWord->SetAt(8, new CCounted);
  inner->SetAt("by word", byWord);

  CMapStringToOb outer;
  outer.SetAt("inner", inner);
  outer.SetAt("top", new CCounted);
  // "one", the words 7 and 8, and "top" make 4; the maps themselves are not counted.
  ASSERT_EQ(CCounted::s_nAlive, 4);
  DeallocateAndRemoveAll(outer);
  EXPECT_EQ(CCounted::s_nAlive, 0);
  EXPECT_EQ(outer.GetCount(), 0);

  // The same with the kinds of map exchanged: word keys outside, string keys inside.
  CMapWordToOb words;
  words.SetAt(1, new CCounted);
  auto* nested = new CMapStringToOb;
  nested->SetAt("x", new CCounted);
  words.SetAt(2, nested);
  DeallocateAndRemoveAll(words);
  EXPECT_EQ(CCounted::s_nAlive, 0);
  EXPECT_EQ(words.GetCount(), 0);
}

TEST(CollectionHelpers, MappedObjectsAreStoredAsReferences) {
  const auto a = Named("A"), b = Named("B");
  CMapStringToOb map;
  map.SetAt("a", a.get());
  map.SetAt("b", b.get());
  const auto bytes = fixtures::Store([&](CArchive& ar) {
    // Gives both objects an index without writing anything, so the two insertions below find them
    // already known and store references only.
    MapObjects(map, ar);
    ar << static_cast<const CObject*>(a.get()) << static_cast<const CObject*>(b.get());
  });
  ASSERT_EQ(bytes.size(), 4u);  // two object indexes, no class tag, no bodies
  // Indexes are stored low byte first: the bytes 01 00 make 1.
  const WORD first = static_cast<WORD>(bytes[0] | bytes[1] << 8), second = static_cast<WORD>(bytes[2] | bytes[3] << 8);
  // The map's iteration order decides which condition gets index 1, so both orders are accepted.
  EXPECT_TRUE((first == 1 && second == 2) || (first == 2 && second == 1));
}

TEST(CollectionHelpers, SwapExchangesOrRefusesABadIndex) {
  CObArray array;
  // Made-up addresses serve as marks. They are compared but never dereferenced, and the array does
  // not own them.
  CObject* p[3] = {reinterpret_cast<CObject*>(0x10), reinterpret_cast<CObject*>(0x20), reinterpret_cast<CObject*>(0x30)};
  for (CObject* o : p) array.Add(o);
  Swap(array, 0, 2);
  EXPECT_EQ(array[0], p[2]);
  EXPECT_EQ(array[2], p[0]);
  // With three elements the valid indexes are 0 to 2. The pair 3,3 is refused too, although
  // exchanging an element with itself would change nothing.
  for (const auto& [first, second] : {std::pair{0, 3}, std::pair{-1, 0}, std::pair{3, 3}}) {
    // Plain copies, because a lambda cannot capture structured bindings before C++20.
    const int i = first, j = second;
    EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { Swap(array, i, j); })) << i << "," << j;
    EXPECT_EQ(array[0], p[2]);
    EXPECT_EQ(array[2], p[0]);
  }
}

namespace {

// Writes a map's archive by hand, a count followed by key and object pairs, since a real map could
// not hold the repeated key that one test needs.
std::vector<BYTE> StoreEntries(const std::vector<std::pair<const char*, const CCondition*>>& entries) {
  return fixtures::Store([&](CArchive& ar) {
    ar.WriteCount(entries.size());
    for (const auto& [key, condition] : entries) ar << CString(key) << static_cast<const CObject*>(condition);
  });
}

} // namespace

// A key read twice would orphan a condition: the archive is refused, and what was read before
// stays in the map, owned once.
TEST(ConditionMapArchive, RefusesARepeatedKey) {
  const auto a = Named("A"), b = Named("B");
  const auto bytes = StoreEntries({{"k1", a.get()}, {"k1", b.get()}});
  CConditionMap map;
  fixtures::Load(bytes, [&](CArchive& ar) {
    const auto e = testkit::Catch<CArchiveException>([&] { map.Serialize(ar); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
  });
  ASSERT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.GetCondition("k1")->m_strName, "A");
  DeallocateAndRemoveAll(map);
}

// One condition stored under two keys reads back as one condition under both; the helpers then
// destroy it once (the sanitizer build sees a second delete), and RemoveAndDelete keeps it while
// the other key holds it.
TEST(ConditionMapArchive, OneConditionUnderTwoKeysReadsBackShared) {
  const auto a = Named("A"), b = Named("B");
  const auto bytes = StoreEntries({{"k1", a.get()}, {"k2", a.get()}, {"k3", b.get()}});
  // Runs once with the condition still under both keys when the map is freed, and once after k1
  // has been taken out.
  for (const bool bRemoveFirst : {false, true}) {
    CConditionMap map;
    fixtures::Load(bytes, [&](CArchive& ar) { map.Serialize(ar); });
    ASSERT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.GetCondition("k1"), map.GetCondition("k2"));
    EXPECT_NE(map.GetCondition("k1"), map.GetCondition("k3"));
    EXPECT_EQ(map.GetCondition("k1")->m_strName, "A");
    if (bRemoveFirst) {
      EXPECT_NE(map.RemoveAndDelete("k1"), nullptr);
      EXPECT_EQ(map.GetCondition("k2")->m_strName, "A");  // still alive
    }
    DeallocateAndRemoveAll(map);
    EXPECT_EQ(map.GetCount(), 0);
  }
}

TEST(CollectionHelpers, DeallocateAndRemoveAllDestroysASharedObjectOnce) {
  auto* shared = new CCounted;
  auto* inner = new CMapStringToOb;
  inner->SetAt("again", shared);
  CMapStringToOb outer;
  outer.SetAt("first", shared);
  outer.SetAt("second", shared);
  outer.SetAt("inner", inner);
  outer.SetAt("inner too", inner);
  // One object, reached by four paths: "first", "second", and "again" through the inner map, which
  // itself sits under two keys.
  ASSERT_EQ(CCounted::s_nAlive, 1);
  DeallocateAndRemoveAll(outer);
  EXPECT_EQ(CCounted::s_nAlive, 0);
  EXPECT_EQ(outer.GetCount(), 0);
}
