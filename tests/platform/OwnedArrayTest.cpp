/*
 * Checks that loading an owned array accepts newly created objects of the expected class and
 * nothing else, and that removing part of it deletes exactly the chosen elements. Hand-built
 * archive bytes drive the loads, and a live-object counter in the element class shows leaks and
 * early deletes. The counter is shared by both tests, so each one empties its array and ends with
 * the count at zero.
 */
#include <vector>

#include "platform/OwnedArray.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/Testkit.h"

using testkit::ArchiveBytes;

// A serializable element that counts the objects alive.
class COwnedItem : public CObject {
  DECLARE_SERIAL(COwnedItem)
public:
  COwnedItem() { ++s_nAlive; }
  ~COwnedItem() override { --s_nAlive; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_dwValue;
    else ar >> m_dwValue;
  }
  DWORD m_dwValue = 0;
  static inline int s_nAlive = 0;
};
IMPLEMENT_SERIAL(COwnedItem, CObject, 1)

namespace {

// The class is described once, before the first object, and takes archive index 1; later objects
// point back to it. Objects take indexes too, so the first one is number 2.
ArchiveBytes Items(std::initializer_list<DWORD> values) {
  ArchiveBytes b;
  b.Count(static_cast<DWORD>(values.size()));
  bool first = true;
  for (DWORD v : values) {
    if (first) b.NewClass("COwnedItem", 1);
    else b.ClassRef(1);
    b.D(v);
    first = false;
  }
  return b;
}

} // namespace

TEST(OwnedArray, LoadsNewObjectsOfTheClassOnly) {
  CObArray array;
  testkit::LoadArchive(Items({7, 8, 9}).get(), [&](CArchive& ar) { LoadOwnedObjects(ar, array, RUNTIME_CLASS(COwnedItem)); });
  ASSERT_EQ(array.GetSize(), 3);
  EXPECT_EQ(static_cast<COwnedItem*>(array[2])->m_dwValue, 9u);
  GXDeleteAllObjects(array);
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(COwnedItem::s_nAlive, 0);

  // What was read before the fault stays in the array, which owns it; nothing else is alive.
  const struct {
    const char* what;
    ArchiveBytes bytes;
    int cause;
    INT_PTR kept;
  } cases[] = {
      {"a reference", ArchiveBytes().Count(2).NewClass("COwnedItem", 1).D(1).ObjectRef(2), CArchiveException::badIndex, 1},
      {"a null", ArchiveBytes().Count(2).NewClass("COwnedItem", 1).D(1).Null(), CArchiveException::badIndex, 1},
      {"another class", ArchiveBytes().Count(1).NewClass("CObArray", 0).Count(0), CArchiveException::badClass, 0},
      {"short", ArchiveBytes().Count(2).NewClass("COwnedItem", 1).D(1).ClassRef(1), CArchiveException::endOfFile, 1},
  };
  // The array is reused, so it must be emptied at the end of each pass or the next counts would be
  // off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto e = testkit::Catch<CArchiveException>([&] {
      testkit::LoadArchive(c.bytes.get(), [&](CArchive& ar) { LoadOwnedObjects(ar, array, RUNTIME_CLASS(COwnedItem)); });
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, c.cause);
    EXPECT_EQ(array.GetSize(), c.kept);
    // In the short case the second object already exists when its value is missing, so a count of
    // 1 shows it was deleted.
    EXPECT_EQ(COwnedItem::s_nAlive, c.kept);
    GXDeleteAllObjects(array);
  }
}

TEST(OwnedArray, RemovingChecksTheWholeRangeFirst) {
  CObArray array;
  for (int i = 0; i < 5; ++i) array.Add(new COwnedItem);
  // With five elements, {4, 2} starts inside the array but would end at 6; the size stays 5, so
  // not even element 4 is removed.
  for (const auto& [first, count] : std::vector<std::pair<INT_PTR, INT_PTR>>{{-1, 2}, {4, 2}, {5, 1}, {0, 6}}) {
    EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { RemoveAndDeleteObjects(array, first, count); }));
    EXPECT_EQ(array.GetSize(), 5);
  }
  // A count of zero or less does nothing, even when the index, here 9, is past the end.
  RemoveAndDeleteObjects(array, 0, 0);
  RemoveAndDeleteObjects(array, 9, -1);
  EXPECT_EQ(COwnedItem::s_nAlive, 5);
  CObject* last = array[4];
  // Elements 1 to 3 go, and the old element 4 moves down to index 1.
  RemoveAndDeleteObjects(array, 1, 3);
  ASSERT_EQ(array.GetSize(), 2);
  EXPECT_EQ(array[1], last);
  EXPECT_EQ(COwnedItem::s_nAlive, 2);
  GXDeleteAllObjects(array);
  EXPECT_EQ(COwnedItem::s_nAlive, 0);
}
