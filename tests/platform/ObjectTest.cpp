/*
 * Tests class information and creation by name, exceptions thrown by pointer, message boxes
 * answered from a script, and the chain of string resources. Three small classes are registered
 * with the macros to cover a renamed, a qualified and a dynamic-only entry. Message boxes and
 * resource modules use state that outlasts a single test, so the tests that change it put it back
 * themselves.
 */
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "testkit/Testkit.h"

namespace testns {
class CShape : public CObject {
  DECLARE_SERIAL(CShape)
public:
  int m_nSides = 0;
};
class CSquare : public CShape {
  DECLARE_SERIAL(CSquare)
};
class CAbstractish : public CObject {
  DECLARE_DYNAMIC(CAbstractish)
};
} // namespace testns

// The last argument is the name under which the class is registered, without its namespace. The
// flag shares a word with the schema number, so GetSchema returns 2 while m_wSchema still carries
// the flag.
IMPLEMENT_SERIAL_AS(testns::CShape, CObject, VERSIONABLE_SCHEMA | 2, "CShape")
IMPLEMENT_SERIAL(testns::CSquare, testns::CShape, 1)
IMPLEMENT_DYNAMIC(testns::CAbstractish, CObject)

TEST(CObject, RunTimeClassInformationAndCreationByName) {
  const CRuntimeClass* shape = CRuntimeClass::FromName("CShape");
  ASSERT_EQ(shape, RUNTIME_CLASS(testns::CShape));
  EXPECT_EQ(shape->GetSchema(), 2u);
  EXPECT_TRUE(shape->m_wSchema & VERSIONABLE_SCHEMA);
  EXPECT_EQ(CRuntimeClass::FromName("testns::CShape"), nullptr);  // registered under its own name only

  std::unique_ptr<CObject> square(CRuntimeClass::CreateObject("testns::CSquare"));
  ASSERT_TRUE(square);
  EXPECT_TRUE(square->IsKindOf(RUNTIME_CLASS(testns::CShape)));
  EXPECT_TRUE(square->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(square->IsKindOf(RUNTIME_CLASS(testns::CAbstractish)));
  EXPECT_TRUE(square->IsSerializable());

  EXPECT_EQ(CRuntimeClass::CreateObject("testns::CAbstractish"), nullptr);  // dynamic only
  EXPECT_FALSE(RUNTIME_CLASS(testns::CAbstractish)->IsSerializable());
  EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
}

TEST(CException, ThrownByPointerWithCauseAndText) {
  auto e = testkit::Catch<CArchiveException>([] { AfxThrowArchiveException(CArchiveException::badSchema, "a.spc"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
  EXPECT_EQ(e->m_strFileName, "a.spc");
  EXPECT_NE(e->GetErrorMessage().Find("a.spc"), -1);
  EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));

  auto f = testkit::Catch<CFileException>([] { CFileException::ThrowErrno(ENOENT, "x"); });
  ASSERT_TRUE(f);
  EXPECT_EQ(f->m_cause, CFileException::fileNotFound);
  // This is the Win32 code for a missing file, which has the same number as ENOENT on Linux.
  EXPECT_EQ(f->m_lOsError, 2);
}

TEST(MessageBoxService, RecordsBoxesAndAnswersFromTheScript) {
  MessageBoxService::Reset();
  // No answer is scripted yet, so the box returns its default; MB_DEFBUTTON2 makes that the second
  // button, No.
  EXPECT_EQ(AfxMessageBox("Proceed?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);  // default button
  MessageBoxService::ScriptAnswer(IDYES);
  EXPECT_EQ(AfxMessageBox("Again?", MB_YESNO), IDYES);
  const auto shown = MessageBoxService::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Proceed?");
  EXPECT_EQ(shown[0].Icon(), MB_ICONQUESTION);
  EXPECT_EQ(shown[0].Buttons(), MB_YESNO);
  MessageBoxService::Reset();
}

TEST(Resources, StringTableChainAndInsertion) {
  CResourceModule older("older"), newer("newer");
  older.AddString(90001, "old text");
  older.AddString(90002, "only in old: %1 and %2");
  newer.AddString(90001, "new text");
  ASSERT_TRUE(AfxAddResourceModule(&older));
  ASSERT_TRUE(AfxAddResourceModule(&newer));
  EXPECT_FALSE(AfxAddResourceModule(&newer));
  CString s;
  EXPECT_TRUE(s.LoadString(90001));
  EXPECT_EQ(s, "new text");  // newest module first
  AfxFormatString2(s, 90002, "A", "B");
  EXPECT_EQ(s, "only in old: A and B");
  s.FormatMessage(90002, "x", "y");
  EXPECT_EQ(s, "only in old: x and y");
  // The chain holds pointers to these local modules, so both must be taken out before they go out
  // of scope.
  AfxRemoveResourceModule(&newer);
  AfxRemoveResourceModule(&older);
  EXPECT_FALSE(s.LoadString(90001));
}

TEST(Resources, LibraryStringsAreInTheChainWhileLoaded) {
  const auto chain = AfxResourceChain();
  bool found = false;
  // The test adds no module itself, so this one must already be registered when the test starts.
  for (const CResourceModule* m : chain) found = found || m->GetName() == "KRShared";
  EXPECT_TRUE(found);
}
