/*
 * Keeps one process-wide list of registered modules and answers lookups by walking it from the
 * newest module to the oldest, so a module registered later overrides the strings and resources of
 * earlier ones. The list holds bare pointers and is guarded by its lock, while searches walk a
 * copy of it. The formatting functions load a text through the same search and then replace its
 * numbered insertion marks.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cstdarg>
#include <mutex>

namespace {

struct Chain {
  std::mutex lock;
  std::vector<CResourceModule*> modules;  // oldest first
};

// Built on the first call, so modules may register from static initialisers of other source files.
Chain& TheChain() {
  static Chain chain;
  return chain;
}

} // namespace

void CResourceModule::AddStrings(std::span<const std::pair<UINT, const char*>> table) {
  for (const auto& [id, text] : table) AddString(id, text);
}

void CResourceModule::AddResource(const ResourceType& type, UINT nID, std::vector<BYTE> data) {
  m_resources[{type, nID}] = std::move(data);
}

const CString* CResourceModule::FindString(UINT nID) const {
  const auto it = m_strings.find(nID);
  return it == m_strings.end() ? nullptr : &it->second;
}

const std::vector<BYTE>* CResourceModule::FindResource(const ResourceType& type, UINT nID) const {
  const auto it = m_resources.find({type, nID});
  return it == m_resources.end() ? nullptr : &it->second;
}

bool AfxAddResourceModule(CResourceModule* pModule) {
  auto& c = TheChain();
  std::lock_guard guard(c.lock);
  // A null or already listed module is refused, which keeps a module from being searched twice.
  if (!pModule || std::find(c.modules.begin(), c.modules.end(), pModule) != c.modules.end()) return false;
  c.modules.push_back(pModule);
  return true;
}

void AfxRemoveResourceModule(CResourceModule* pModule) {
  auto& c = TheChain();
  std::lock_guard guard(c.lock);
  std::erase(c.modules, pModule);
}

std::vector<CResourceModule*> AfxResourceChain() {
  auto& c = TheChain();
  std::lock_guard guard(c.lock);
  // The copy lets callers search without holding the lock.
  return {c.modules.rbegin(), c.modules.rend()};
}

CString AfxLoadString(UINT nID) {
  CString text;
  AfxLoadString(nID, text);
  return text;
}

bool AfxLoadString(UINT nID, CString& rString) {
  for (const CResourceModule* m : AfxResourceChain())
    if (const CString* s = m->FindString(nID)) {
      rString = *s;
      return true;
    }
  return false;
}

std::span<const BYTE> AfxFindResource(const CResourceModule& module, const ResourceType& type, UINT nID) {
  const auto* data = module.FindResource(type, nID);
  return data ? std::span<const BYTE>(*data) : std::span<const BYTE>();
}

std::span<const BYTE> AfxFindResource(const ResourceType& type, UINT nID) {
  for (const CResourceModule* m : AfxResourceChain())
    if (const auto* data = m->FindResource(type, nID)) return *data;
  return {};
}

// Builds the result aside, so rString may also supply the format or an argument. With the
// arguments "9" and "3", "%2 of %1" gives "3 of 9"; a mark without an argument vanishes, and
// inserted text is not scanned again.
void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, const LPCTSTR* rglpsz, int nString) {
  CString out;
  for (const char* p = lpszFormat ? lpszFormat : ""; *p; ++p) {
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      const int i = p[1] - '1';
      if (i < nString && rglpsz[i]) out += rglpsz[i];
      ++p;
    } else {
      out += *p;
    }
  }
  rString = out;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1) {
  CString format;
  AfxLoadString(nIDS, format);
  AfxFormatStrings(rString, format, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2) {
  CString format;
  AfxLoadString(nIDS, format);
  const LPCTSTR args[2] = {lpsz1, lpsz2};
  AfxFormatStrings(rString, format, args, 2);
}

bool CString::LoadString(UINT nID) { return AfxLoadString(nID, *this); }

void CString::FormatMessage(UINT nFormatID, ...) {
  CString format;
  AfxLoadString(nFormatID, format);
  va_list args;
  va_start(args, nFormatID);
  LPCTSTR strings[9];
  for (auto& s : strings) s = nullptr;
  // Arguments are taken up to the highest insertion number that the text names.
  int highest = 0;
  for (int i = 0; i + 1 < format.GetLength(); ++i)
    if (format[i] == '%' && format[i + 1] >= '1' && format[i + 1] <= '9') highest = std::max(highest, format[i + 1] - '0');
  // A text with only "%3" still reads three pointers, so the caller must pass all three.
  for (int i = 0; i < highest; ++i) strings[i] = va_arg(args, LPCTSTR);
  va_end(args);
  AfxFormatStrings(*this, format, strings, highest);
}
