// Test fixtures of the standards tests: hand-made archive pieces of components, layers and
// standards, and small standards to build on.
#pragma once

#include <memory>
#include <string>

#include "krshared/standards/Standard.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/Testkit.h"

namespace fixtures {

using testkit::ArchiveBytes;

// An amount inline: base value, text flag, text, unit name, unit factor.
inline ArchiveBytes Amount(double base, const std::string& unit, double conversion, const char* text = nullptr) {
  return ArchiveBytes().F(base).D(text ? 1 : 0).S(text ? text : "").S(unit).F(conversion);
}

// A component's fields: name, certification, amount.
inline ArchiveBytes ComponentFields(const std::string& name, const ArchiveBytes& amount,
                                    const std::string& certification = "Certified") {
  return ArchiveBytes().S(name).S(certification).Append(amount);
}

// A layer's name part as the five-argument constructor makes it: no certification, no unit.
inline ArchiveBytes LayerNamePart(const std::string& name) { return ComponentFields(name, Amount(0, "", 1), ""); }

// A component of an element given in "%".
inline CComponent Percent(const char* name, double percent, const char* certification = "Certified") {
  return CComponent(CDouble(percent, 100, "%"), name, certification);
}
inline CThinFilmComponent ElementPercent(DWORD analyte, const char* symbol, double percent) {
  CThinFilmComponent component(analyte, symbol);
  component.SetAmount(percent, 100, "%", 0);
  return component;
}

// Reads the first object of an archive as a T; the caller owns it.
template <class T>
std::unique_ptr<T> LoadObject(const std::vector<BYTE>& bytes) {
  std::unique_ptr<T> result;
  testkit::LoadArchive(bytes, [&](CArchive& ar) {
    T* object = nullptr;
    ar >> object;
    result.reset(object);
  });
  return result;
}

} // namespace fixtures
