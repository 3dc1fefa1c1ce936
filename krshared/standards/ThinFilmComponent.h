// One element of a thin-film layer: a component with the atomic number of its element (the
// analyte; 0 when the name is no element). Class "CThinFilmComponent", schema 0; archived as the
// component's fields, then the analyte as a DWORD.
#pragma once

#include "krshared/standards/Component.h"

class CThinFilmComponent : public CComponent {
  DECLARE_SERIAL(CThinFilmComponent)
public:
  CThinFilmComponent() = default;
  // 0 in "%", certified, with that analyte and name.
  CThinFilmComponent(DWORD analyte, const char* name);
  CThinFilmComponent(const CThinFilmComponent& other);
  // The component, with the lightest element of its parsed name as analyte (0 when none).
  explicit CThinFilmComponent(const CComponent& component);
  CThinFilmComponent& operator=(const CThinFilmComponent& other);
  // Amount, name and certification; the analyte from the name's first two characters (the whole
  // name when it has two or fewer), else from its first character alone.
  CThinFilmComponent& operator=(const CComponent& component);
  ~CThinFilmComponent() override = default;

  bool operator==(const CThinFilmComponent& other) const;  // as components, and equal analytes

  DWORD GetAnalyte() const { return m_dwAnalyte; }
  void SetAnalyte(DWORD analyte) { m_dwAnalyte = analyte; }

  void Serialize(CArchive& ar) override;

private:
  DWORD m_dwAnalyte = 0;
};
