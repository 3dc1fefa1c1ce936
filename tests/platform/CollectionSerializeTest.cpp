#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/Array.h"
#include "platform/MemFile.h"
#include "platform/List.h"
#include "platform/Map.h"
#include "testkit/Testkit.h"

namespace {

// A serializable element for the object collections.
class CSample : public CObject {
  DECLARE_SERIAL(CSample)
public:
  CSample() = default;
  explicit CSample(LONG nValue) : m_nValue(nValue) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_nValue;
    else
      ar >> m_nValue;
  }
  LONG m_nValue = 0;
};

// Stores an object's contents (without class tag) and returns the bytes.
std::string Stored(CObject& ob) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ob.Serialize(ar);
    ar.Close();
  }
  std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Loads an object's contents from bytes.
void Load(CObject& ob, const std::string& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  ob.Serialize(ar);
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

} // namespace

IMPLEMENT_SERIAL(CSample, CObject, 1)

TEST(CollectionArchive, PlainArraysAreCountThenLittleEndianValues) {
  CDWordArray dwords;
  dwords.Add(0x01020304);
  dwords.Add(0xFFFFFFFF);
  EXPECT_EQ(Stored(dwords), Bytes({2, 0, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
  CWordArray words;
  words.Add(0xABCD);
  EXPECT_EQ(Stored(words), Bytes({1, 0, 0xCD, 0xAB}));

  CArray<double, double> values;
  values.Add(1.5);
  values.Add(-0.25);
  CArray<double, double> back;
  back.Add(99);  // loading replaces
  Load(back, Stored(values));
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0], 1.5);
  EXPECT_EQ(back[1], -0.25);
}

TEST(CollectionArchive, StringArraysAndListsAreCountThenStrings) {
  CStringArray strings;
  strings.Add("Fe");
  strings.Add("");
  EXPECT_EQ(Stored(strings), Bytes({2, 0, 2, 'F', 'e', 0}));
  CStringList list;
  list.AddTail("x");
  list.AddTail("yz");
  std::string bytes = Stored(list);
  EXPECT_EQ(bytes, Bytes({2, 0, 1, 'x', 2, 'y', 'z'}));
  CStringList back;
  Load(back, bytes);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetTail(), "yz");
}

// Loading adds the entries in the stored order, as MFC does, so the buckets come back in the same
// order and keys sharing a bucket in reverse (the newest, last read, first).
TEST(CollectionArchive, MapsAreStoredInIterationOrderAndReloadedEntryByEntry) {
  // Buckets: "ab" 1; "a" and "r" 12 ("r" newer); "b" 13.
  CMapStringToString map;
  for (const char* key : {"a", "r", "b", "ab"}) map.SetAt(key, CString(key).MakeUpper());
  std::string bytes = Stored(map);
  EXPECT_EQ(bytes, Bytes({4, 0, 2, 'a', 'b', 2, 'A', 'B', 1, 'r', 1, 'R', 1, 'a', 1, 'A', 1, 'b', 1, 'B'}));
  CMapStringToString back;
  Load(back, bytes);
  EXPECT_EQ(Stored(back), Bytes({4, 0, 2, 'a', 'b', 2, 'A', 'B', 1, 'a', 1, 'A', 1, 'r', 1, 'R', 1, 'b', 1, 'B'}));

  // Buckets: 5 in 0; 0x10 and 0x120 in 1 (0x120 newer); 0x20 in 2.
  CTypedPtrMap<CMapWordToOb, WORD, CSample*> objects;
  for (WORD key : {0x10, 0x20, 0x120, 5}) objects.SetAt(key, new CSample(key));
  CTypedPtrMap<CMapWordToOb, WORD, CSample*> loaded;
  Load(loaded, Stored(objects));
  std::vector<WORD> keys;
  for (auto* pMap : {&objects, &loaded})
    for (POSITION pos = pMap->GetStartPosition(); pos;) {
      WORD key = 0;
      CSample* sample = nullptr;
      pMap->GetNextAssoc(pos, key, sample);
      keys.push_back(key);
      EXPECT_EQ(sample->m_nValue, key);
      delete sample;
    }
  EXPECT_EQ(keys, (std::vector<WORD>{5, 0x120, 0x10, 0x20, 5, 0x10, 0x120, 0x20}));
}

TEST(CollectionArchive, AnObjectStoredTwiceIsAReferenceTheSecondTime) {
  CSample sample(7);
  CObArray array;
  array.Add(&sample);
  array.Add(&sample);
  array.Add(nullptr);
  std::string bytes = Stored(array);
  // Count 3; new class tag (0xFFFF, schema 1, name), the body; then a reference to object 2; null.
  std::string expected = Bytes({3, 0, 0xFF, 0xFF, 1, 0, 7, 0}) + "CSample" + Bytes({7, 0, 0, 0, 2, 0, 0, 0});
  EXPECT_EQ(bytes, expected);

  CObArray back;
  Load(back, bytes);
  ASSERT_EQ(back.GetSize(), 3);
  ASSERT_NE(back[0], nullptr);
  EXPECT_EQ(back[0], back[1]);
  EXPECT_EQ(back[2], nullptr);
  EXPECT_EQ(static_cast<CSample*>(back[0])->m_nValue, 7);
  delete back[0];
}

TEST(CollectionArchive, ShortArchivesFailWithoutGrowingToTheirCount) {
  struct Case {
    const char* name;
    std::string bytes;
    int cause;
  };
  const std::vector<Case> cases = {
      // Count 0x7FFFFFFF (WORD 0xFFFF, then DWORD) over four bytes: refused by the archive itself.
      {"count beyond the file", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}), CArchiveException::endOfFile},
      // Count 4 over four bytes (two short strings, or one DWORD): the elements run out.
      {"elements beyond the file", Bytes({4, 0, 1, 'a', 1, 'b'}), CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDWordArray dwords;
    CStringList strings;
    CMapStringToString map;
    for (CObject* pOb : std::initializer_list<CObject*>{&dwords, &strings, &map}) {
      SCOPED_TRACE(pOb->GetRuntimeClass()->m_lpszClassName);
      auto e = testkit::Catch<CArchiveException>([&] { Load(*pOb, c.bytes); });
      ASSERT_TRUE(e);
      EXPECT_EQ(e->m_cause, c.cause);
    }
    EXPECT_LE(dwords.GetSize(), 2);  // grown only as far as the elements came
  }
}

TEST(CollectionArchive, ElementsWithoutAnArchiveFormAreRefused) {
  // Neither plain values nor given an archive form: written as bytes they could not be read back.
  CArray<std::vector<int>> vectors;
  vectors.SetSize(1);
  EXPECT_TRUE(testkit::Catch<CNotSupportedException>([&] { Stored(vectors); }));
  CPtrArray pointers;
  pointers.Add(&pointers);
  EXPECT_TRUE(testkit::Catch<CNotSupportedException>([&] { Stored(pointers); }));
}
