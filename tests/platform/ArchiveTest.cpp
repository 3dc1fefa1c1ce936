/*
 * Checks the exact bytes CArchive writes, and what it makes of bytes it reads, damaged ones
 * included. Most tests spell out the expected bytes, compare them with what Store returns and pass
 * the same bytes to Load, so both directions are held to one format. Three small serializable
 * classes supply the objects. Classes and objects draw their indexes from one sequence that starts
 * at 1, with 0 for null, so the tags in the expected bytes follow from counting both in the order
 * they are met. Failures are compared by the cause in the CArchiveException.
 */
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "testkit/Testkit.h"

namespace {

using Bytes = std::vector<BYTE>;

// The left side is taken by value, so appending changes only a copy, and a shared prefix such as
// item can be used in several cases.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Runs f on a storing archive over a memory file and returns what it wrote.
template <class F>
Bytes Store(F&& f) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    f(ar);
    // Close writes out what the archive still buffers. It has to come before Detach, which takes
    // the buffer from the file.
    ar.Close();
  }
  return file.Detach();
}

// Runs f on a loading archive over the bytes.
template <class F>
void Load(const Bytes& bytes, F&& f) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  f(ar);
}

// Gives -1 when no CArchiveException was caught, so a load that succeeds shows up as a mismatch
// with the expected cause.
int CauseOfLoad(const Bytes& bytes, const std::function<void(CArchive&)>& f) {
  auto e = testkit::Catch<CArchiveException>([&] { Load(bytes, f); });
  return e ? e->m_cause : -1;
}

} // namespace

// A plain serializable class, schema 1, not versionable.
class CArcItem : public CObject {
  DECLARE_SERIAL(CArcItem)
public:
  DWORD m_dwValue = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_dwValue;
    else ar >> m_dwValue;
  }
};
// Without VERSIONABLE_SCHEMA the schema in the archive must be exactly 1. Any other number is
// refused with badSchema.
IMPLEMENT_SERIAL(CArcItem, CObject, 1)

// A versionable class at schema 3; schema 1 lacked m_wExtra.
class CArcVersioned : public CObject {
  DECLARE_SERIAL(CArcVersioned)
public:
  DWORD m_dwValue = 0;
  WORD m_wExtra = 0;
  // These two are not stored. They keep the results of two successive GetObjectSchema calls for
  // the tests to look at.
  UINT m_nSchemaSeen = 0;
  UINT m_nSchemaAfter = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_dwValue << m_wExtra;
      return;
    }
    // The first call hands over the schema and resets it, so it must be kept before anything
    // depends on it. The second call is there to record that reset, kNoSchema.
    m_nSchemaSeen = ar.GetObjectSchema();
    m_nSchemaAfter = ar.GetObjectSchema();
    ar >> m_dwValue;
    // For schema 1 the member keeps its 0. Reading it anyway would take two bytes of whatever
    // follows, for example the class reference 0x8001 that starts the second object in
    // VersionableClassReadsAnOlderSchema.
    if (m_nSchemaSeen >= 2) ar >> m_wExtra;
  }
};
IMPLEMENT_SERIAL(CArcVersioned, CObject, VERSIONABLE_SCHEMA | 3)

// An object that holds others, owning them.
class CArcNode : public CObject {
  DECLARE_SERIAL(CArcNode)
public:
  // Both members may point to one object, which must be deleted only once. The second is therefore
  // deleted only when it differs from the first, and the comparison comes before either delete.
  ~CArcNode() override {
    if (m_pFirst != m_pSecond) delete m_pSecond;
    delete m_pFirst;
  }
  CObject* m_pFirst = nullptr;
  CObject* m_pSecond = nullptr;
  void Serialize(CArchive& ar) override {
    // The members go through the object operators, not through their own Serialize, so they get
    // tags and indexes in the same map as the node.
    if (ar.IsStoring()) ar << m_pFirst << m_pSecond;
    else ar >> m_pFirst >> m_pSecond;
  }
};
IMPLEMENT_SERIAL(CArcNode, CObject, 1)

TEST(CArchiveEncoding, NumbersAreLittleEndianWithWindowsSizes) {
  const Bytes expected = {0x12,                                            // BYTE
                          0x56, 0x34,                                      // WORD
                          0x78, 0x56, 0x34, 0x12,                          // DWORD
                          0xFE, 0xFF, 0xFF, 0xFF,                          // int / LONG / BOOL -2
                          0xFD, 0xFF,                                      // short -3
                          'A',                                             // char
                          0x01,                                            // bool
                          0x00, 0x00, 0xC0, 0x3F,                          // float 1.5
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // double 1.0
                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // LONGLONG -1
                          0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}; // ULONGLONG
  const Bytes written = Store([](CArchive& ar) {
    // The type of each operand picks the operator and with it the number of bytes, hence the
    // explicit BYTE, WORD and short. The stream holds no type marks.
    ar << BYTE{0x12} << WORD{0x3456} << DWORD{0x12345678} << LONG{-2} << short{-3} << 'A' << true << 1.5f << 1.0
       << LONGLONG{-1} << ULONGLONG{0x0102030405060708};
  });
  EXPECT_EQ(written, expected);

  Load(expected, [](CArchive& ar) {
    BYTE by; WORD w; DWORD dw; int i; short s; char ch; bool b; float f; double d; LONGLONG q; ULONGLONG uq;
    // The values must be taken out in the order and widths they were put in. The -2 was stored as
    // a LONG and is read into an int, which has the same four bytes.
    ar >> by >> w >> dw >> i >> s >> ch >> b >> f >> d >> q >> uq;
    EXPECT_EQ(by, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(dw, 0x12345678u);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(ch, 'A');
    EXPECT_TRUE(b);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(q, -1);
    EXPECT_EQ(uq, 0x0102030405060708u);
  });
}

TEST(CArchiveEncoding, StringLengthPrefixes) {
  struct Case {
    int length;
    Bytes prefix;
  };
  // One byte holds lengths up to 254, and 0xFF announces a WORD. In that WORD 0xFFFE is the mark
  // of UTF-16 and 0xFFFF announces a DWORD, so 65533 (0xFFFD) is the last length that fits and
  // 65534 is written as FF, FF FF, FE FF 00 00.
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(static_cast<size_t>(c.length), 'x');
    // A different last character shows a text that is shifted or cut at its end. The empty string
    // is left out because it has no back().
    if (c.length) text.back() = 'y';
    const Bytes expected = c.prefix + Text(text);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << CString(text); }), expected);
    Load(expected, [&](CArchive& ar) {
      CString s;
      ar >> s;
      EXPECT_EQ(s.str(), text);
    });
  }
}

TEST(CArchiveEncoding, UnicodeStringsAreReadIntoTheCodePage) {
  // 0xFF 0xFFFE marks UTF-16; then "a", "é" and "€" (0x80 in Windows-1252).
  const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x07};
  Load(bytes, [](CArchive& ar) {
    CString s;
    BYTE after = 0;
    // The length 3 counts UTF-16 units, so six bytes belong to the string. Reading 0x07 next shows
    // that exactly those were consumed.
    ar >> s >> after;
    EXPECT_EQ(s.str(), "a\xE9\x80");
    EXPECT_EQ(after, 0x07);
  });
}

TEST(CArchiveEncoding, Counts) {
  struct Case {
    DWORD count;
    Bytes bytes;
  };
  // A WORD holds counts up to 0xFFFE. 0xFFFF is the mark for a DWORD that follows, so the count
  // 0xFFFF itself already needs the long form.
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
    // A count is only believed when that many elements can follow.
    Load(c.bytes + Bytes(c.count, 0), [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
  }
}

TEST(CArchiveObjects, ClassAndObjectWrittenTwiceBecomeReferences) {
  CArcItem a, b;
  a.m_dwValue = 0x11223344;
  b.m_dwValue = 0x55667788;
  // A new class is written as 0xFFFF, then its schema, the length of its name as a WORD and the
  // name without a terminator. A later object of that class has only the class index with the top
  // bit set, 0x8001 for class 1.
  const Bytes expected = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcItem") +  // new class, index 1
                         Bytes{0x44, 0x33, 0x22, 0x11} +                               // a, index 2
                         Bytes{0x01, 0x80, 0x88, 0x77, 0x66, 0x55} +                   // class 1 again, b is 3
                         Bytes{0x02, 0x00} +                                           // a again
                         Bytes{0x00, 0x00};                                            // null
  EXPECT_EQ(Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); }), expected);

  Load(expected, [](CArchive& ar) {
    CObject* p1 = ar.ReadObject(RUNTIME_CLASS(CArcItem));
    // The first two objects are owned here. The third read returns the first object again, so p3
    // must stay a plain pointer or the object would be deleted twice.
    std::unique_ptr<CObject> own1(p1);
    std::unique_ptr<CObject> own2(ar.ReadObject(RUNTIME_CLASS(CArcItem)));
    // Passing nullptr accepts an object of any class.
    CObject* p3 = ar.ReadObject(nullptr);
    CObject* p4 = ar.ReadObject(RUNTIME_CLASS(CArcItem));
    ASSERT_TRUE(p1 && own2);
    EXPECT_EQ(static_cast<CArcItem*>(p1)->m_dwValue, 0x11223344u);
    EXPECT_EQ(static_cast<CArcItem*>(own2.get())->m_dwValue, 0x55667788u);
    EXPECT_EQ(p3, p1);
    EXPECT_EQ(p4, nullptr);
  });
}

TEST(CArchiveObjects, ObjectsInsideObjectsShareTheIndexMap) {
  CArcNode node;
  // The item comes from the heap because the node's destructor deletes it, while the node itself
  // lives on the stack.
  auto* item = new CArcItem;
  item->m_dwValue = 7;
  node.m_pFirst = item;
  node.m_pSecond = item;
  const Bytes written = Store([&](CArchive& ar) { ar << &node; });
  const Bytes expected = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcNode") +  // class 1, node 2
                         Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcItem") +  // class 3, item 4
                         Bytes{0x07, 0x00, 0x00, 0x00} + Bytes{0x04, 0x00};
  EXPECT_EQ(written, expected);
  Load(written, [](CArchive& ar) {
    std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CArcNode)));
    auto* n = static_cast<CArcNode*>(p.get());
    ASSERT_TRUE(n && n->m_pFirst);
    // The second member was stored as the reference 0x0004 alone, so loading has to give the same
    // pointer and not a second item.
    EXPECT_EQ(n->m_pFirst, n->m_pSecond);
    EXPECT_EQ(static_cast<CArcItem*>(n->m_pFirst)->m_dwValue, 7u);
  });
}

TEST(CArchiveObjects, BigIndexesUseTheBigObjectTag) {
  std::vector<CArcItem> many(0x7FFF);
  CArcItem& last = many.back();  // index 0x7FFF: too big for a WORD tag
  const Bytes written = Store([&](CArchive& ar) {
    // MapObject assigns the next index without writing anything, so the elements get 1 to 0x7FFF
    // and the output holds only the tag of the last one.
    for (const CArcItem& m : many) ar.MapObject(&m);
    ar << &last;
  });
  // The WORD 0x7FFF is the mark for a big index, and the index follows as a DWORD. Both happen to
  // be 0x7FFF here.
  EXPECT_EQ(written, (Bytes{0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}));
  Load(written, [&](CArchive& ar) {
    // The loading side must map the same objects in the same order for the index to lead to the
    // same element. ReadObject then returns a pointer into the vector, which must not be deleted.
    for (const CArcItem& m : many) ar.MapObject(&m);
    EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CArcItem)), &last);
  });
}

TEST(CArchiveSchemas, SchemaIsReadBackAndTakenOnce) {
  // The schema is written as 3, without the VERSIONABLE_SCHEMA bit given in IMPLEMENT_SERIAL. 0x0D
  // is the length of the name, 13.
  const Bytes tag = Bytes{0xFF, 0xFF, 0x03, 0x00, 0x0D, 0x00} + Text("CArcVersioned");
  EXPECT_EQ(Store([](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CArcVersioned)); }), tag);
  Load(tag, [](CArchive& ar) {
    // There is no schema before a class is read. SerializeClass sets it, the next call takes it,
    // and the one after that finds none again.
    EXPECT_EQ(ar.GetObjectSchema(), CArchive::kNoSchema);
    ar.SerializeClass(RUNTIME_CLASS(CArcVersioned));
    EXPECT_EQ(ar.GetObjectSchema(), 3u);
    EXPECT_EQ(ar.GetObjectSchema(), CArchive::kNoSchema);
  });
}

TEST(CArchiveSchemas, VersionableClassReadsAnOlderSchema) {
  // Schema 1 has no m_wExtra; the second object refers to the class and still sees schema 1.
  const Bytes older = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x0D, 0x00} + Text("CArcVersioned") + Bytes{0x05, 0, 0, 0} +
                      Bytes{0x01, 0x80, 0x06, 0, 0, 0};
  Load(older, [](CArchive& ar) {
    for (DWORD expected : {5u, 6u}) {
      std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CArcVersioned)));
      auto* v = static_cast<CArcVersioned*>(p.get());
      ASSERT_TRUE(v);
      EXPECT_EQ(v->m_nSchemaSeen, 1u);
      EXPECT_EQ(v->m_nSchemaAfter, CArchive::kNoSchema);
      // The 6 of the second object comes out right only if the first one read exactly its four
      // bytes.
      EXPECT_EQ(v->m_dwValue, expected);
    }
  });
}

TEST(CArchiveErrors, BadInputGivesTheArchiveCause) {
  // One complete object: the class has index 1 and the object index 2. In the two-object cases it
  // comes first, so 0x8002 names an object as a class and 0x0001 names a class as an object.
  const Bytes item = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcItem") + Bytes{1, 0, 0, 0};
  // The result is deleted so that a read which succeeds leaks nothing.
  const auto readItem = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArcItem)); };
  const auto readVersioned = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArcVersioned)); };
  // Any class is accepted, so that a case fails on its index and not on its class. The first
  // object is held by a unique_ptr because the second read throws.
  const auto readTwo = [](CArchive& ar) {
    std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
    delete ar.ReadObject(nullptr);
  };
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(CArchive&)> read;
    int cause;
  };
  // In the last case the length is 0x8000000000000001 units. Doubled to bytes it wraps to 2 in 64
  // bits, and two bytes do follow, so a check on the product alone would let it through. The
  // length has to be compared before it is doubled.
  const Case cases[] = {
      {"non-versionable class with another schema",
       Bytes{0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00} + Text("CArcItem") + Bytes{1, 0, 0, 0}, readItem,
       CArchiveException::badSchema},
      {"unknown class name", Bytes{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00} + Text("CNoSuch"), readItem,
       CArchiveException::badClass},
      {"class of another kind than requested", item, readVersioned, CArchiveException::badClass},
      {"class that is not serializable", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00} + Text("CObject"), readItem,
       CArchiveException::badClass},
      {"object index never given", Bytes{0x05, 0x00}, readItem, CArchiveException::badIndex},
      {"class index never given", Bytes{0x05, 0x80}, readItem, CArchiveException::badIndex},
      {"class reference to an object", item + Bytes{0x02, 0x80, 1, 0, 0, 0}, readTwo, CArchiveException::badIndex},
      {"object reference to a class", item + Bytes{0x01, 0x00}, readTwo, CArchiveException::badIndex},
      {"truncated class name", Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcIt"), readItem,
       CArchiveException::endOfFile},
      {"truncated object body", Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcItem") + Bytes{1, 0}, readItem,
       CArchiveException::endOfFile},
      {"truncated number", Bytes{0x01, 0x02, 0x03}, [](CArchive& ar) { DWORD dw; ar >> dw; },
       CArchiveException::endOfFile},
      {"count larger than the file", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}, [](CArchive& ar) { ar.ReadCount(); },
       CArchiveException::endOfFile},
      {"string longer than the file", Bytes{0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'},
       [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::endOfFile},
      {"UTF-16 string longer than the file", Bytes{0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'},
       [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::endOfFile},
      {"UTF-16 length whose byte count wraps past 64 bits",
       Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0x80, 'a', 0},
       [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CauseOfLoad(c.bytes, c.read), c.cause);
  }
}

TEST(CArchiveErrors, ObjectsOfAFailedReadAreReleased) {
  // A node whose second member is cut short: the node and its first member must not leak.
  const Bytes bytes = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcNode") +
                      Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArcItem") + Bytes{1, 0, 0, 0} +
                      Bytes{0x03, 0x80, 1};
  // The node has index 2 and the item's class index 3, so 0x8003 starts a second item, of whose
  // four bytes only one is there. ReadObject throws before it returns, so the delete is not
  // reached and the caller has no pointer to release.
  EXPECT_EQ(CauseOfLoad(bytes, [](CArchive& ar) { delete ar.ReadObject(nullptr); }), CArchiveException::endOfFile);
}

TEST(CArchiveErrors, WrongDirectionAndTheFileNameInTheException) {
  testkit::TempDir dir;
  const std::string path = dir.file("short.bin");
  // A single byte, so the WORD read below runs into the end of the file.
  testkit::WriteFile(path, "\x01");
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  CArchive ar(&file, CArchive::load);
  auto e = testkit::Catch<CArchiveException>([&] { WORD w; ar >> w; });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
  // The exception carries the path of the file the archive was opened on.
  EXPECT_EQ(e->m_strFileName, file.GetFilePath());
  // Writing to a loading archive is refused with readOnly, even after the failed read.
  EXPECT_EQ(testkit::Catch<CArchiveException>([&] { ar << WORD{1}; })->m_cause, CArchiveException::readOnly);
}

TEST(CArchiveText, LinesWithEitherEnd) {
  const Bytes bytes = Store([](CArchive& ar) {
    ar.WriteString("one\r\ntwo\n");
    ar.WriteString("three");
  });
  // WriteString stores the characters as they are: no length prefix, no line end added and none
  // converted.
  EXPECT_EQ(bytes, Text("one\r\ntwo\nthree"));
  Load(bytes, [](CArchive& ar) {
    CString line;
    std::vector<std::string> lines;
    while (ar.ReadString(line)) lines.push_back(line.str());
    // ReadString drops either line end and still returns the last line, which has none. It gives
    // false only once nothing is left.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  });
}

TEST(CArchiveFile, LoadingFlushLeavesTheFileAtTheNextUnreadByte) {
  const Bytes bytes = {0x01, 0x02, 0x03, 0x04, 0x05};
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  {
    CArchive ar(&file, CArchive::load);
    BYTE by;
    ar >> by;
    // Closing must give back whatever the archive read ahead. One byte of the five was taken, so
    // the file has to stand at position 1 for the next reader.
    ar.Close();
  }
  EXPECT_EQ(file.GetPosition(), 1u);
}

TEST(CArchiveTime, CTimeAndCOleDateTimeForms) {
  const Bytes expected = Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01} +  // CTime, 8 bytes
                         Bytes{0x02, 0x00, 0x00, 0x00} +                          // status null
                         Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F};   // 0.5
  COleDateTime date(0.5);
  // SetStatus leaves the date value alone, so the status and 0.5 are both written, and both must
  // come back although the date counts as null.
  date.SetStatus(COleDateTime::null);
  EXPECT_EQ(Store([&](CArchive& ar) { ar << CTime(0x0102030405060708) << date; }), expected);
  Load(expected, [](CArchive& ar) {
    CTime t;
    COleDateTime d;
    ar >> t >> d;
    EXPECT_EQ(t.GetTime(), 0x0102030405060708);
    EXPECT_EQ(d.GetStatus(), COleDateTime::null);
    EXPECT_EQ(d.m_dt, 0.5);
  });
}
