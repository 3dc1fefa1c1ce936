/*
 * Takes documents, frames and views through what a user does with them: new, save, close, reopen,
 * print and edit in a form. The fixture installs a document manager, string resources and a
 * temporary folder for each test. Dialogs and message boxes are answered by scripts, which have to
 * be queued before the command that opens them, because the command returns only when the dialog
 * is done. The document class counts its live objects, so a test can tell that a close or a failed
 * open left none behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ctrl/Edit.h"
#include "platform/dlg/DataExchange.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/FileDialog.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/Document.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/View.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"
#include "testkit/Testkit.h"

namespace {

constexpr UINT IDR_NOTE = 31001;
constexpr UINT IDR_FORM = 31002;
constexpr UINT IDD_FORM = 31003;
constexpr int IDC_TEXT = 1301;
constexpr int IDC_COUNT = 1302;

// A document of one text and one number.
class CNoteDoc : public CDocument {
  DECLARE_DYNCREATE(CNoteDoc)
public:
  CString m_strText;
  int m_nCount = 0;
  // When set, storing throws after the text has gone out and before the count, so a save breaks
  // off with a half-written archive.
  bool m_bFailStore = false;
  // Raised by the constructor and lowered by the destructor; 0 after a close shows that the
  // document object itself is gone, not just its window.
  static inline int s_nAlive = 0;
  CNoteDoc() { ++s_nAlive; }
  ~CNoteDoc() override { --s_nAlive; }
  // Empties the document without destroying it, which matters when a single document template uses
  // the same object again for new contents.
  void DeleteContents() override {
    m_strText.Empty();
    m_nCount = 0;
  }
  // Text first and count second in both directions. The two orders have to match, and the bytes
  // written by hand in the form view test depend on them too.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_strText;
      if (m_bFailStore) AfxThrowArchiveException(CArchiveException::genericException);
      ar << m_nCount;
    } else {
      ar >> m_strText >> m_nCount;
    }
  }
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

class CNoteView : public CView {
  DECLARE_DYNCREATE(CNoteView)
public:
  int m_nUpdates = 0;
  int m_nDraws = 0;
  // Hides the base accessor to give the document its own type. The cast is unchecked, so a
  // template must pair this view with a CNoteDoc.
  CNoteDoc* GetDocument() const { return static_cast<CNoteDoc*>(CView::GetDocument()); }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    ++m_nUpdates;
    CView::OnUpdate(pSender, lHint, pHint);
  }
  void OnDraw(CDC* pDC) override {
    ++m_nDraws;
    pDC->TextOut(10, 10, GetDocument() ? GetDocument()->m_strText : CString());
  }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    // Two pages whatever the text is; the preview test counts on this number. It is set before
    // DoPreparePrinting gets the print info.
    pInfo->SetMaxPage(2);
    return DoPreparePrinting(pInfo);
  }
};
IMPLEMENT_DYNCREATE(CNoteView, CView)

// A form over the same document.
class CNoteForm : public CFormView {
  DECLARE_DYNCREATE(CNoteForm)
public:
  CNoteForm() : CFormView(IDD_FORM) {}
  // The controls are tied straight to the document's fields, so the view holds no copy that could
  // go stale. UpdateData(TRUE) therefore changes the document itself. A document must be attached
  // by the time this runs.
  void DoDataExchange(CDataExchange* pDX) override {
    auto* doc = static_cast<CNoteDoc*>(GetDocument());
    DDX_Text(pDX, IDC_TEXT, doc->m_strText);
    DDX_Text(pDX, IDC_COUNT, doc->m_nCount);
  }
};
IMPLEMENT_DYNCREATE(CNoteForm, CFormView)

DLGTEMPLATE FormTemplate() {
  DLGTEMPLATE t;
  t.dwStyle = WS_CHILD | DS_SETFONT;
  t.rect = CRect(0, 0, 200, 60);
  // The order of the items is the tab order: in the form view test the Tab key goes from the text
  // to the count because of it.
  t.items.push_back(DLGITEM{IDC_TEXT, "Edit", "", CRect(7, 7, 150, 19), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP});
  t.items.push_back(DLGITEM{IDC_COUNT, "Edit", "", CRect(7, 25, 60, 37), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP});
  return t;
}

class DocumentTest : public ::testing::Test {
protected:
  CResourceModule m_module{"document tests"};
  testkit::TempDir m_dir;
  CDocManager m_manager;
  // The manager that was current before SetUp, put back by TearDown.
  CDocManager* m_previous = nullptr;

  void SetUp() override {
    // The parts are separated by line feeds and their order matters. The tests meet "Notes" in the
    // frame's title, "Note" as the title of a new document and ".note" as the extension added on
    // saving.
    m_module.AddString(IDR_NOTE, "Notes\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote Document");
    m_module.AddString(IDR_FORM, "Forms\nForm\nForm\nForm Files (*.form)\n.form\nForm.Document\nForm Document");
    m_module.AddResource(RT_DIALOG, IDD_FORM, FormTemplate().Encode());
    AfxAddResourceModule(&m_module);
    m_previous = AfxSetDocManager(&m_manager);
    m_manager.AddDocTemplate(new CMultiDocTemplate(IDR_NOTE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd),
                                                   RUNTIME_CLASS(CNoteView)));
    // Clears scripts and recorded boxes, so that the counts in a test are its own.
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  void TearDown() override {
    // Documents are closed while their manager and resources are still installed; the next two
    // steps take both away.
    m_manager.CloseAllDocuments(TRUE);
    AfxSetDocManager(m_previous);
    AfxRemoveResourceModule(&m_module);
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  // Only builds a path inside the temporary folder; the file need not exist.
  CString Path(const char* name) const { return (m_dir.path() / name).c_str(); }
  // The first document of the manager's first template.
  static CNoteDoc* FirstDoc(const CDocManager& manager) {
    // The manager must have a template, as the result of GetNextDocTemplate is used unchecked. A
    // template without documents gives null.
    POSITION tpos = manager.GetFirstDocTemplatePosition();
    CDocTemplate* t = manager.GetNextDocTemplate(tpos);
    POSITION dpos = t->GetFirstDocPosition();
    return dpos ? static_cast<CNoteDoc*>(t->GetNextDoc(dpos)) : nullptr;
  }
  // Meant for documents shown in a CNoteView, since the cast is unchecked; the form view test
  // fetches its view itself.
  static CNoteView* ViewOf(CDocument* doc) {
    POSITION pos = doc->GetFirstViewPosition();
    return pos ? static_cast<CNoteView*>(doc->GetNextView(pos)) : nullptr;
  }
};

} // namespace

TEST_F(DocumentTest, NewChangeSaveCloseAndReopenThroughTheManager) {
  m_manager.OnFileNew();
  ASSERT_EQ(m_manager.GetOpenDocumentCount(), 1);
  CNoteDoc* doc = FirstDoc(m_manager);
  EXPECT_EQ(doc->GetTitle(), "Note");
  CNoteView* view = ViewOf(doc);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->m_nUpdates, 1);  // the initial update
  CFrameWnd* frame = view->GetParentFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->IsWindowVisible());
  CString title;
  frame->GetWindowText(title);
  // The document's title comes first, then the window title from the string resource.
  EXPECT_EQ(title, "Note - Notes");

  doc->m_strText = "copper";
  doc->m_nCount = 29;
  doc->SetModifiedFlag();
  // A null sender leaves no view out, so the count goes from 1 to 2.
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(view->m_nUpdates, 2);
  // Save As through the file dialog: the default extension is added.
  DialogService::WhenOpens("Save As", CDialogScript().Type(IDC_FILEDLG_NAME, Path("first")).Press(IDOK));
  // SendMessage returns after the scripted dialog has closed, so the new path can be checked at
  // once.
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
  EXPECT_EQ(doc->GetPathName(), Path("first.note"));
  EXPECT_EQ(doc->GetTitle(), "first.note");
  EXPECT_FALSE(doc->IsModified());
  ASSERT_TRUE(std::filesystem::exists(Path("first.note").GetString()));

  // Changed again and closed: the answer No loses the change.
  doc->m_strText = "zinc";
  doc->SetModifiedFlag();
  // Queued ahead of the close, since the question is asked inside SendMessage.
  MessageBoxService::ScriptAnswer(IDNO);
  frame->SendMessage(WM_CLOSE);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "Save changes to first.note?");
  EXPECT_EQ(CNoteDoc::s_nAlive, 0);
  EXPECT_EQ(m_manager.GetOpenDocumentCount(), 0);

  // Reopened through File Open.
  DialogService::WhenOpens("Open", CDialogScript().Type(IDC_FILEDLG_NAME, Path("first.note")).Press(IDOK));
  m_manager.OnFileOpen();
  ASSERT_EQ(m_manager.GetOpenDocumentCount(), 1);
  // The earlier pointer belonged to the closed document, so it has to be fetched again.
  doc = FirstDoc(m_manager);
  // The saved text, not "zinc", which was given up with the answer No.
  EXPECT_EQ(doc->m_strText, "copper");
  EXPECT_EQ(doc->m_nCount, 29);
  EXPECT_FALSE(doc->IsModified());
  // The same file again: the open document, not a second one.
  EXPECT_EQ(m_manager.OpenDocumentFile(Path("first.note")), doc);
  EXPECT_EQ(m_manager.GetOpenDocumentCount(), 1);
}

TEST_F(DocumentTest, AFailedSaveLeavesTheFileAsItWasAndAnUnreadableFileOpensNothing) {
  CNoteDoc* doc = static_cast<CNoteDoc*>(m_manager.OpenDocumentFile(Path("absent.note")));
  EXPECT_FALSE(doc);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(CNoteDoc::s_nAlive, 0);
  // Drops the box of the failed open, so that the count of 1 further down is the failed save's
  // alone.
  MessageBoxService::Reset();

  m_manager.OnFileNew();
  doc = FirstDoc(m_manager);
  doc->m_strText = "kept";
  ASSERT_TRUE(doc->DoSave(Path("kept.note")));
  // The file's bytes after the good save, to compare with after the failed one.
  const std::string before = testkit::ReadFile(Path("kept.note").GetString());
  doc->m_strText = "lost";
  // The next save puts "lost" into the archive and then throws, so writing straight over the old
  // file would have spoiled it.
  doc->m_bFailStore = true;
  doc->SetModifiedFlag();
  EXPECT_FALSE(doc->DoFileSave());
  EXPECT_EQ(testkit::ReadFile(Path("kept.note").GetString()), before);
  // The partly written file beside the target must not stay behind after the failure.
  EXPECT_FALSE(std::filesystem::exists(Path("kept.note.saving").GetString()));
  // The failed save keeps the document modified, which is why the close below still asks.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(MessageBoxService::Shown().size(), 1u);
  // Cancel when asked keeps the frame open.
  MessageBoxService::ScriptAnswer(IDCANCEL);
  CFrameWnd* frame = ViewOf(doc)->GetParentFrame();
  frame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(CWnd::IsWindow(frame->m_hWnd));
  EXPECT_EQ(CNoteDoc::s_nAlive, 1);

  // The first byte announces five characters but two follow, so loading runs out of data.
  testkit::WriteFile(Path("bad.note").GetString(), "\x05no");
  EXPECT_FALSE(m_manager.OpenDocumentFile(Path("bad.note")));
  // The one left is the document that Cancel kept open; the failed open added none.
  EXPECT_EQ(CNoteDoc::s_nAlive, 1);
}

TEST_F(DocumentTest, ASingleDocumentTemplateReusesItsDocument) {
  CDocManager single;
  // The local manager stands in for the fixture's. The last line of the test has to undo this, or
  // the current manager would be an object that no longer exists.
  AfxSetDocManager(&single);
  single.AddDocTemplate(new CSingleDocTemplate(IDR_NOTE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd),
                                               RUNTIME_CLASS(CNoteView)));
  single.OnFileNew();
  CNoteDoc* doc = FirstDoc(single);
  doc->m_strText = "first";
  ASSERT_TRUE(doc->DoSave(Path("one.note")));
  single.OnFileNew();
  EXPECT_EQ(single.GetOpenDocumentCount(), 1);
  EXPECT_EQ(FirstDoc(single), doc);
  EXPECT_TRUE(doc->m_strText.IsEmpty());  // new contents in the same document
  doc->SetModifiedFlag();
  // The document is modified again, so opening a file in its place asks first. Cancel makes the
  // open give null and leaves the document as it is.
  MessageBoxService::ScriptAnswer(IDCANCEL);
  EXPECT_FALSE(single.OpenDocumentFile(Path("one.note")));
  EXPECT_TRUE(doc->IsModified());
  // Closed here because TearDown closes the documents of m_manager and knows nothing of this
  // manager.
  single.CloseAllDocuments(TRUE);
  AfxSetDocManager(&m_manager);
}

TEST_F(DocumentTest, TheViewPrintsToAPdfFileAndToPreviewPages) {
  m_manager.OnFileNew();
  CNoteDoc* doc = FirstDoc(m_manager);
  doc->m_strText = "printed";
  CNoteView* view = ViewOf(doc);
  const CString pdf = Path("note.pdf");
  ASSERT_TRUE(view->PrintToFile(pdf));
  // A PDF file begins with these five characters.
  EXPECT_EQ(testkit::ReadFile(pdf.GetString()).substr(0, 5), "%PDF-");
  CPreviewDC preview;
  ASSERT_TRUE(view->PrintPreview(preview));
  // The two pages set in OnPreparePrinting.
  EXPECT_EQ(preview.GetPageCount(), 2);
  // Pages are counted from 0 here, while the file name counts from 1.
  EXPECT_TRUE(preview.WritePagePng(0, (testkit::OutputDir() / "view_preview_page1.png").c_str()));
  // The direct print command goes to the print folder, named after the document.
  AfxSetPrintFolder(m_dir.path().c_str());
  view->GetParentFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  // The document was not saved, so its title is still "Note" and gives the file its name.
  EXPECT_TRUE(std::filesystem::exists(Path("Note.pdf").GetString()));
  AfxSetPrintFolder("");
}

TEST_F(DocumentTest, AFormViewExchangesItsControlsWithTheDocument) {
  // Both templates use the same document class, so it is the extension that leads to the form.
  m_manager.AddDocTemplate(new CMultiDocTemplate(IDR_FORM, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd),
                                                 RUNTIME_CLASS(CNoteForm)));
  // One length byte of 4, the four letters, then 7 as a little-endian number of four bytes: 1 + 4
  // + 4 = 9. The size is passed because the zero bytes would otherwise end the string early.
  testkit::WriteFile(Path("one.form").GetString(), std::string("\x04" "iron" "\x07\x00\x00\x00", 9));
  auto* doc = static_cast<CNoteDoc*>(m_manager.OpenDocumentFile(Path("one.form")));
  ASSERT_TRUE(doc);  // the .form template matched natively
  EXPECT_EQ(doc->GetDocTemplate()->GetResourceID(), IDR_FORM);
  POSITION pos = doc->GetFirstViewPosition();
  auto* form = static_cast<CNoteForm*>(doc->GetNextView(pos));
  CString text;
  form->GetDlgItemText(IDC_TEXT, text);
  EXPECT_EQ(text, "iron");
  form->GetDlgItemText(IDC_COUNT, text);
  EXPECT_EQ(text, "7");
  form->GetDlgItem(IDC_TEXT)->SetFocus();
  // The key is posted, not sent, so the focus moves only once PumpMessages has run the queue.
  AfxPostKeyInput(form->GetTopLevelParent()->m_hWnd, WM_KEYDOWN, VK_TAB, MakeKeyData(1, 0, false, false));
  testkit::PumpMessages();
  EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(IDC_COUNT));
  form->SetDlgItemText(IDC_COUNT, "8");
  // Runs DoDataExchange in the saving direction, which turns the text "8" into the document's
  // number 8.
  EXPECT_TRUE(form->UpdateData(TRUE));
  EXPECT_EQ(doc->m_nCount, 8);
}
