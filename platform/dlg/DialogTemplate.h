// Dialog templates: a dialog's caption, style, font and size, and its controls (control id, window
// class, rectangle in dialog units, style and text), as the resource data RT_DIALOG holds them:
// the Win32 dialog template (DLGTEMPLATE with DS_SETFONT, then the items, each on a DWORD
// boundary; the standard control classes by atom, texts in UTF-16, an ordinal text as "#n").
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/String.h"
#include "platform/wnd/WindowDefs.h"

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CONTROL = 0x0400;   // a dialog inside another one (a property page)
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;  // tabbing goes into the window's children

struct DLGITEM {
  int nID = -1;       // control id; -1 (0xFFFF) for controls the code does not address
  CString strClass;   // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" or a registered name
  CString strText;    // the window text, or "#n" for a resource id (an icon or bitmap of a static)
  CRect rect;         // dialog units, in the dialog's client area
  DWORD dwStyle = WS_CHILD | WS_VISIBLE;
  DWORD dwExStyle = 0;
};

struct DLGTEMPLATE {
  DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  DWORD dwExStyle = 0;
  CRect rect;         // dialog units; the size is that of the client area
  CString strCaption;
  CString strFont = "MS Sans Serif";
  WORD nPointSize = 8;
  std::vector<DLGITEM> items;

  std::vector<BYTE> Encode() const;
  // The template in the data, or nothing when the data are not a well-formed template.
  static std::optional<DLGTEMPLATE> Decode(std::span<const BYTE> data);
  // The template RT_DIALOG nID of the resource chain, or nothing.
  static std::optional<DLGTEMPLATE> Load(UINT nID);
};
