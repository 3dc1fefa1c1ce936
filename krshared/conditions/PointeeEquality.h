// Equality of two pointed-to objects where a null pointer stands for "none": equal when both are
// null or both point to equal objects.
#pragma once

template <class T>
bool PointeesEqual(const T* a, const T* b) {
  return a ? b && *a == *b : !b;
}
