// The document reload manager: opening files that are open already (with and without unsaved
// changes), quoted and linked paths, the folder of the file dialog kept in the application
// profile across a restart, the dialog's filters, and the shell's open and print commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "krshared/support/ReloadDocManager.h"
#include "krshared/support/SupportResources.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/FrameworkStrings.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/doc/Document.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/View.h"
#include "platform/doc/WinApp.h"
#include "platform/gdi/DC.h"
#include "testkit/Testkit.h"

namespace {

constexpr UINT IDR_NOTE = 31101;
constexpr UINT IDR_STANDARD = 31102;
constexpr UINT IDR_SPECTRUM = 31103;

// A document of one text. It notes the shell command and pending show command of the application
// while it opens a file.
class CTextDoc : public CDocument {
  DECLARE_DYNCREATE(CTextDoc)
public:
  CString m_strText;
  // Static, so the values can be read without a document, even after it has closed. The start
  // value is -2 because -1 is a value m_nCmdShow really takes.
  static inline int s_nShellCommand = -2;
  static inline int s_nCmdShow = -2;
  void DeleteContents() override { m_strText.Empty(); }
  // The values are noted before the base class reads the file, so they are recorded even when the
  // reading fails.
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override {
    const CWinApp* app = AfxGetApp();
    s_nShellCommand = app && app->m_pCmdInfo ? app->m_pCmdInfo->m_nShellCommand : -2;
    s_nCmdShow = app ? app->m_nCmdShow : -2;
    return CDocument::OnOpenDocument(lpszPathName);
  }
  // The stored file is nothing but this one string. That lets a test make a damaged file with a
  // few bytes.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_strText;
    else ar >> m_strText;
  }
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)

class CTextView : public CView {
  DECLARE_DYNCREATE(CTextView)
public:
  // Printing goes through this drawing too, and that is how the print test can look for the text
  // in the PDF.
  void OnDraw(CDC* pDC) override { pDC->TextOut(100, 100, static_cast<CTextDoc*>(GetDocument())->m_strText); }
};
IMPLEMENT_DYNCREATE(CTextView, CView)

// The main window, which notes a close message.
class CMainWnd : public CFrameWnd {
public:
  int m_nCloses = 0;
  // Counts the message and does not call the base class, so the window stays open and the test
  // must destroy it itself.
  void OnClose() { ++m_nCloses; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainWnd, CFrameWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

class ReloadDocManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The parts of a template string are separated by line feeds. The fourth is the text in the
    // file dialog's filter list and the fifth the extension, here "Note Files (*.note)" and
    // ".note". The strings must be in place before Install creates the templates that use them.
    m_module.AddString(IDR_NOTE, "Notes\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote Document");
    m_module.AddString(IDR_STANDARD, "Standards\nStandard\nStandard\nStandards (*.std)\n.std\nStd.Document\nStandards");
    m_module.AddString(IDR_SPECTRUM, "Spectra\nSpectrum\nSpectrum\nSpectra (*.spc)\n.spc\nSpc.Document\nSpectra");
    AfxAddResourceModule(&m_module);
    std::filesystem::create_directories(m_dir.path() / "data");
    MessageBoxService::Reset();
    DialogService::Reset();
    m_app = std::make_unique<CWinApp>("Analyzer");
    Install();
  }
  void TearDown() override {
    // The application goes first, while the module with the strings of its templates is still
    // registered.
    m_app.reset();
    AfxRemoveResourceModule(&m_module);
    MessageBoxService::Reset();
    DialogService::Reset();
  }
  // A new manager for the application, with the three templates.
  CReloadDocManager* Install() {
    // Removes the manager of an earlier call or of the application itself, which would otherwise
    // leak when the pointer is replaced.
    delete m_app->m_pDocManager;
    auto* manager = new CReloadDocManager;
    m_app->m_pDocManager = manager;
    // The order counts: the filter list follows it, and the first template supplies the default
    // extension.
    for (UINT id : {IDR_NOTE, IDR_STANDARD, IDR_SPECTRUM})
      m_app->AddDocTemplate(new CMultiDocTemplate(id, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CTextView)));
    return manager;
  }
  // The cast holds because Install is what puts the manager there, and it runs in SetUp and again
  // after the restart.
  CReloadDocManager& Manager() const { return *static_cast<CReloadDocManager*>(m_app->m_pDocManager); }
  CString Path(const char* name) const { return (m_dir.path() / "data" / name).c_str(); }
  // Saves through a document that belongs to no template, so the manager does not count it as
  // open. The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  CString Write(const char* name, const char* text) const {
    CTextDoc doc;
    doc.m_strText = text;
    EXPECT_TRUE(doc.OnSaveDocument(Path(name)));
    return Path(name);
  }
  // The cast fits because the three templates all create CTextDoc. A null from a failed open stays
  // null.
  CTextDoc* Open(LPCTSTR path, bool bAsk = true) const {
    return static_cast<CTextDoc*>(Manager().OpenDocumentFile(path, bAsk));
  }

  CResourceModule m_module{"reload tests"};
  // Must stay declared before the two environment settings below, whose initial values are built
  // from it.
  testkit::TempDir m_dir;
  // Places the application profile under the test's own folder, so the remembered dialog folder
  // neither comes from the user's settings nor ends up in them.
  testkit::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_dir.path() / "config").string()};
  // The manager's first data folder is built from this variable, so it too lies in the temporary
  // folder.
  testkit::ScopedEnv m_drive{"SystemDrive", m_dir.path().string()};
  std::unique_ptr<CWinApp> m_app;
};

TEST_F(ReloadDocManagerTest, AnOpenFileIsActivatedOrReloadedAsTheUserSays) {
  const CString path = Write("a.note", "on disk");
  CTextDoc* doc = Open(path);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->m_strText, "on disk");

  // Unchanged: the same document, no question.
  EXPECT_EQ(Open(path), doc);
  EXPECT_TRUE(MessageBoxService::Shown().empty());

  // Changed, and the user keeps the changes.
  doc->m_strText = "edited";
  // Changing the text alone does not mark the document as changed; the question about reloading
  // depends on this flag.
  doc->SetModifiedFlag();
  // The answer must be waiting before the open call, because the question comes up inside it.
  MessageBoxService::ScriptAnswer(IDNO);
  EXPECT_EQ(Open(path), doc);
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "Re-load from disk?");
  EXPECT_EQ(MessageBoxService::Shown()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(doc->m_strText, "edited");
  EXPECT_TRUE(doc->IsModified());

  // Never asked without the flag.
  EXPECT_EQ(Open(path, false), doc);
  EXPECT_EQ(MessageBoxService::Shown().size(), 1u);

  // Yes: the file as stored, in a new document; the old one goes without a question.
  MessageBoxService::ScriptAnswer(IDYES);
  // From here on doc points to a document that has been closed, so the rest of the test uses
  // reloaded.
  CTextDoc* reloaded = Open(path);
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->m_strText, "on disk");
  EXPECT_FALSE(reloaded->IsModified());
  // The second box is the question about reloading itself. A third would mean that closing the old
  // document had asked about saving.
  EXPECT_EQ(MessageBoxService::Shown().size(), 2u);
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 1);
  EXPECT_EQ(Open(path, false), reloaded);
}

TEST_F(ReloadDocManagerTest, AReloadThatCannotReadTheFileKeepsTheChanges) {
  const CString path = Write("a.note", "on disk");
  CTextDoc* doc = Open(path);
  ASSERT_TRUE(doc);
  doc->m_strText = "unsaved work";
  doc->SetModifiedFlag();
  // Both rounds use the same document, so the second also relies on the first having left it open
  // with its changes.
  for (const char* damage : {"damaged", "removed"}) {
    // The damaged file starts with a length of 5 but has two characters after it, so reading the
    // string runs out of data.
    if (std::string(damage) == "damaged") testkit::WriteFile(path.GetString(), "\x05no");
    else std::filesystem::remove(path.GetString());
    MessageBoxService::ScriptAnswer(IDYES);
    EXPECT_EQ(Open(path), nullptr) << damage;
    // One document means two things: the old one is still there, and the failed attempt left no
    // half-loaded one behind.
    EXPECT_EQ(Manager().GetOpenDocumentCount(), 1) << damage;
    EXPECT_EQ(doc->m_strText, "unsaved work") << damage;
    EXPECT_TRUE(doc->IsModified()) << damage;
    // Follows the document to its view and frame, because a document that survives without its
    // window would be of no use to the user.
    POSITION pos = doc->GetFirstViewPosition();
    ASSERT_TRUE(pos);
    EXPECT_TRUE(CWnd::IsWindow(doc->GetNextView(pos)->GetParentFrame()->m_hWnd)) << damage;
  }
}

TEST_F(ReloadDocManagerTest, QuotedLongAndLinkedPathsOpenTheSameFile) {
  const CString path = Write("a.note", "text");
  CTextDoc* doc = Open(path);
  ASSERT_TRUE(doc);
  EXPECT_EQ(Open("\"" + path + "\""), doc);
  EXPECT_EQ(Manager().OpenDocumentFile("\"" + path + "\" trailing"), doc);  // cut at the last quote
  // The link has another name than the file, so comparing the path texts would not find the open
  // document.
  std::filesystem::create_symlink(path.GetString(), Path("link.note").GetString());
  EXPECT_EQ(Open(Path("link.note")), doc);
  // The working folder belongs to the whole process. It is put back right after the check, which
  // is an EXPECT so that a failure does not skip the way back.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(m_dir.path() / "data");
  EXPECT_EQ(Open("./a.note"), doc);  // relative to the working folder
  std::filesystem::current_path(here);

  // A path far longer than the 259 characters a fixed buffer would have kept.
  std::filesystem::path deep = m_dir.path() / "data";
  // Six folders of 50 letters, each with a separator, add 306 characters to the base path. The
  // ASSERT below confirms that the path is as long as the test needs.
  for (int i = 0; i < 6; ++i) deep /= std::string(50, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::string longPath = (deep / "deep.std").string();
  ASSERT_GT(longPath.size(), 300u);
  CTextDoc stored;
  stored.m_strText = "far down";
  ASSERT_TRUE(stored.OnSaveDocument(longPath.c_str()));
  // Quoted as well, so removing the quotes must also work at this length.
  CTextDoc* deepDoc = Open(("\"" + longPath + "\"").c_str());
  ASSERT_TRUE(deepDoc);
  EXPECT_EQ(deepDoc->m_strText, "far down");
  EXPECT_EQ(deepDoc->GetPathName().str(), longPath);
}

TEST_F(ReloadDocManagerTest, TheFilterListHasAnEntryPerTemplateAndAllFiles) {
  CString filter;
  OPENFILENAME ofn;
  // __AppendFilterSuffix uses this field as a running count of entries, so it must start at 0.
  ofn.nMaxCustFilter = 0;
  CString defaultExt;
  bool first = true;
  // The default extension is passed with the first template alone. That call sets nFilterIndex to
  // 1, and the later ones leave it there.
  for (POSITION pos = Manager().GetFirstDocTemplatePosition(); pos; first = false)
    __AppendFilterSuffix(filter, ofn, Manager().GetNextDocTemplate(pos), first ? &defaultExt : nullptr);
  static constexpr char kExpected[] = "Note Files (*.note)\0*.note\0Standards (*.std)\0*.std\0Spectra (*.spc)\0*.spc\0";
  // The filter contains null characters, so it is compared by length. Taking 1 from the size drops
  // the terminator of the literal and keeps the null written at its end.
  EXPECT_EQ(filter.str(), std::string(kExpected, sizeof kExpected - 1));
  EXPECT_EQ(ofn.nMaxCustFilter, 3u);
  EXPECT_EQ(ofn.nFilterIndex, 1u);
  EXPECT_EQ(defaultExt, "note");
  EXPECT_STREQ(ofn.lpstrDefExt, "note");

  // A template with the default extension later in the list selects its own entry.
  CString more;
  CString ext;
  POSITION pos = Manager().GetFirstDocTemplatePosition();
  Manager().GetNextDocTemplate(pos);
  // ofn still counts 3 entries from the loop above. This one becomes the fourth and is selected,
  // so the index is 4 although the new list holds a single entry.
  __AppendFilterSuffix(more, ofn, Manager().GetNextDocTemplate(pos), &ext);
  EXPECT_EQ(ofn.nFilterIndex, 4u);
  EXPECT_EQ(ext, "std");

  // The dialog shows the four entries, the first chosen.
  int entries = -1, chosen = -1;
  DialogService::WhenOpens("Open", CDialogScript()
                                       .Do([&](CWnd& dlg) {
                                         entries = static_cast<int>(dlg.SendDlgItemMessage(IDC_FILEDLG_TYPES, CB_GETCOUNT));
                                         chosen = static_cast<int>(dlg.SendDlgItemMessage(IDC_FILEDLG_TYPES, CB_GETCURSEL));
                                       })
                                       .Press(IDCANCEL));
  CString name;
  EXPECT_FALSE(Manager().DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
  // Three templates and the entry for all files. The list box counts from 0, so 0 is the entry
  // that nFilterIndex calls 1.
  EXPECT_EQ(entries, 4);
  EXPECT_EQ(chosen, 0);
}

TEST_F(ReloadDocManagerTest, TheDialogStartsInTheLastFolderAlsoAfterARestart) {
  EXPECT_EQ(Manager().GetOpenPath().str(), (m_dir.path() / "TAVRIN").string());  // the data folder at first
  std::filesystem::create_directories(m_dir.path() / "Data" / "Standards");
  const std::string file = (m_dir.path() / "Data" / "Standards" / "lib1.std").string();
  // The content is no valid document, which does not matter: the prompt returns a name and opens
  // nothing. The file has to exist because of OFN_FILEMUSTEXIST.
  testkit::WriteFile(file, "x");

  DialogService::WhenOpens("Open", CDialogScript().Type(IDC_FILEDLG_NAME, file.c_str()).Press(IDOK));
  CString name;
  ASSERT_TRUE(Manager().DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
  EXPECT_EQ(name.str(), file);
  const std::string folder = (m_dir.path() / "Data" / "Standards").string();
  EXPECT_EQ(Manager().GetOpenPath().str(), folder);

  // A cancelled dialog changes nothing.
  DialogService::WhenOpens("Open", CDialogScript().Press(IDCANCEL));
  EXPECT_FALSE(Manager().DoPromptFileName(name, AFX_IDS_OPENFILE, 0, TRUE, nullptr));
  EXPECT_EQ(Manager().GetOpenPath().str(), folder);

  // The next run of the program: a new application object and manager.
  m_app = std::make_unique<CWinApp>("Analyzer");
  // The new manager shares nothing in memory with the old one, so the folder it reports must have
  // come from the profile.
  Install();
  EXPECT_EQ(Manager().GetOpenPath().str(), folder);
  CString shown;
  DialogService::WhenOpens("Open", CDialogScript().Do([&](CWnd& dlg) { dlg.GetDlgItemText(IDC_FILEDLG_FOLDER, shown); }).Press(IDCANCEL));
  Manager().DoPromptFileName(name, AFX_IDS_OPENFILE, 0, TRUE, nullptr);
  // Find gives -1 when the text is absent. The control may show more than the bare folder.
  EXPECT_NE(shown.Find(folder.c_str()), -1) << shown.GetString();
}

TEST_F(ReloadDocManagerTest, MalformedShellCommandsAnswerFalseAndDoNothing) {
  // The file exists and can be read, so a refusal below comes from the form of the command and not
  // from the file.
  const std::string path = Write("a.note", "text").str();
  const std::string cases[] = {
      "",
      "[open(" + path + ")]",                                      // no quotes
      "[open(\"" + path,                                            // no closing quote
      "[open( \"" + path + "\")]",                                  // a blank
      " [open(\"" + path + "\")]",
      "[OPEN(\"" + path + "\")]",                                   // the names are as they are
      "[open(\"\")]",                                               // no file
      "[edit(\"" + path + "\")]",
      "[printto(\"" + path + "\")]",                                // no printer
      "[printto(\"" + path + "\",\"PDF\",\"winspool\")]",           // no port
      "[printto(\"" + path + "\", \"PDF\",\"winspool\",\"PORT\")]",  // a blank after a comma
      "[printto(\"" + path + "\",\"PDF\",\"winspool\",\"PORT)]",     // the port not closed
      "[printto(\"" + path + "\",\"PDF\";\"winspool\",\"PORT\")]",   // not the separator
  };
  for (const std::string& c : cases) {
    // OnDDECommand takes a writable buffer, so it gets a copy and the message on failure can still
    // print the case as it was.
    std::string text = c;
    EXPECT_FALSE(Manager().OnDDECommand(text.data())) << c;
    EXPECT_EQ(Manager().GetOpenDocumentCount(), 0) << c;
    // A refused command must not leave command information behind in the application, where a
    // later step could take it for its own.
    EXPECT_EQ(m_app->m_pCmdInfo, nullptr) << c;
  }
  EXPECT_FALSE(Manager().OnDDECommand(nullptr));
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(ReloadDocManagerTest, TheOpenCommandOpensThroughTheApplication) {
  const CString path = Write("a.note", "text");
  AfxOleSetUserCtrl(FALSE);  // started for the command
  std::string command = "[open(\"" + path.str() + "\")]";
  EXPECT_TRUE(Manager().OnDDECommand(command.data()));
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 1);
  // These are the values during the opening. The lines below check that the application has its
  // earlier state back once the command is done.
  EXPECT_EQ(CTextDoc::s_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_EQ(CTextDoc::s_nCmdShow, SW_SHOW);
  EXPECT_EQ(m_app->m_nCmdShow, -1);
  EXPECT_EQ(m_app->m_pCmdInfo, nullptr);
  // Opening a file hands the program to the user, so it must not end by itself afterwards.
  EXPECT_TRUE(AfxOleGetUserCtrl());

  // Open again with unsaved changes: the manager asks, as for File Open.
  POSITION pos = Manager().GetFirstDocTemplatePosition();
  CDocTemplate* notes = Manager().GetNextDocTemplate(pos);
  POSITION dpos = notes->GetFirstDocPosition();
  // The first template is the one for notes, and its first document is the file opened above.
  notes->GetNextDoc(dpos)->SetModifiedFlag();
  MessageBoxService::ScriptAnswer(IDNO);
  EXPECT_TRUE(Manager().OnDDECommand(command.data()));
  EXPECT_EQ(MessageBoxService::Shown().size(), 1u);
}

TEST_F(ReloadDocManagerTest, PrintCommandsPrintOnTheNamedPrinterAndCloseAgain) {
  // This folder lies with the test output, so its PDF can be looked at after the run; the other
  // folder is temporary.
  const std::filesystem::path lab = testkit::OutputDir() / "lab-printer";
  const std::filesystem::path standard = m_dir.path() / "pdf";
  std::filesystem::remove_all(lab);
  std::filesystem::create_directories(lab);
  std::filesystem::create_directories(standard);
  AfxSetPrintFolder(standard.c_str());
  ASSERT_TRUE(AfxAddPrinter("Lab Printer", lab.c_str()));
  const std::string path = Write("report.note", "Copper 29.5 percent").str();
  auto* main = new CMainWnd;  // frames live on the heap and go with their window
  ASSERT_TRUE(main->LoadFrame(IDR_NOTE));
  // The close message after a print goes to this window, where m_nCloses records it.
  m_app->m_pMainWnd = main;

  // A printer is found by its name whatever the case of the letters, so "lab printer" means "Lab
  // Printer". A path or an unknown name prints nothing, not even on the standard printer.
  const struct {
    std::string command;
    std::filesystem::path printed;  // empty: nothing printed
  } cases[] = {
      {"[print(\"" + path + "\")]", standard / "report.pdf"},
      {"[printto(\"" + path + "\",\"" + (lab / "evil").string() + "\",\"winspool\",\"Ne00:\")]", {}},
      {"[printto(\"" + path + "\",\"Absent\",\"winspool\",\"Ne00:\")]", {}},
      {"[printto(\"" + path + "\",\"lab printer\",\"winspool\",\"Ne00:\")]", lab / "report.pdf"},  // kept to look at
  };
  for (const auto& c : cases) {
    // Emptying both folders lets the count below belong to this row alone. The row for the lab
    // printer is last, so its file is still there at the end.
    for (const auto& folder : {lab, standard})
      for (const auto& f : std::filesystem::directory_iterator(folder)) std::filesystem::remove(f.path());
    std::string text = c.command;
    // TRUE is expected even when nothing was printed: the command was well formed and counts as
    // handled.
    EXPECT_TRUE(Manager().OnDDECommand(text.data())) << c.command;
    EXPECT_EQ(Manager().GetOpenDocumentCount(), 0) << c.command;  // opened for the print only
    EXPECT_EQ(m_app->m_pCmdInfo, nullptr);
    // Counts both folders together, so output that went to the wrong one is noticed as well.
    const size_t files = std::distance(std::filesystem::directory_iterator(lab), {}) +
                         std::distance(std::filesystem::directory_iterator(standard), {});
    EXPECT_EQ(files, c.printed.empty() ? 0u : 1u) << c.command;
    if (c.printed.empty()) continue;
    ASSERT_TRUE(std::filesystem::exists(c.printed)) << c.command;
    EXPECT_EQ(testkit::ReadFile(c.printed).substr(0, 5), "%PDF-");
    // The text is checked just where pdftotext is installed; the shell returns 0 when it finds the
    // tool.
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0)
      EXPECT_NE(testkit::PdfText(c.printed).find("Copper 29.5 percent"), std::string::npos) << c.command;
  }
  EXPECT_EQ(main->m_nCloses, 0);  // the user has the program

  // A program started only to print ends when the command is done.
  AfxOleSetUserCtrl(FALSE);
  std::string text = cases[0].command;
  EXPECT_TRUE(Manager().OnDDECommand(text.data()));
  // Lets a posted close message reach the main window before the count is checked.
  testkit::PumpMessages();
  EXPECT_EQ(main->m_nCloses, 1);
  AfxOleSetUserCtrl(TRUE);
  // Cleared before the window is destroyed, so the application is not left with a pointer to a
  // window that is gone.
  m_app->m_pMainWnd = nullptr;
  main->DestroyWindow();
  // Printers and the print folder are set for the whole process, so they are undone here for the
  // tests that follow.
  AfxRemovePrinter("Lab Printer");
  AfxSetPrintFolder("");
}

} // namespace
